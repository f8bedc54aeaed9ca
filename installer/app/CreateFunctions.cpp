/*
 * Registers the script functions that create windows and controls. Each handler reads its
 * arguments from the call, builds a Qt widget and hands it to ui.adopt together with its object
 * kind. Buttons, images and input fields also have a signal routed to the script through
 * dispatchObjectEvent. The handlers return no value to the script. They hold ui by reference, so
 * it must live as long as the host can call them.
 */
#include "installer/app/DialogFunctions.h"
#include "installer/app/ScriptWidgets.h"
#include "installer/script/ScriptText.h"
#include "widgets/LinkLabel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

namespace installer::app {

namespace {

using Result = std::optional<script::ScriptValue>;

// Password fields show every character as "*".
class StarPasswordStyle : public QProxyStyle {
public:
    // Only the password character is changed; every other hint comes from the base style.
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* starPasswordStyle() {
    // One style serves all password fields, because a widget does not take ownership of the style
    // set on it. The application object owns it instead, so the first call must come after
    // QApplication has been created.
    static StarPasswordStyle* style = [] {
        auto* created = new StarPasswordStyle;
        created->setParent(qApp);
        return created;
    }();
    return style;
}

QString caption(ScriptUi& ui, functions::HostCall& call) {
    return ui.shown(call.text("c"));
}

// A label's caption: every backslash followed by the letter n is a line break.
QString labelCaption(ScriptUi& ui, functions::HostCall& call) {
    // The C++ literal "\\n" is two characters, a backslash and an n. They are replaced before
    // shown() gets the text, so a\nb in the script becomes two lines.
    QString text = script::scriptBytesToQString(call.text("c"));
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return displayText(ui.shown(text));
}

// Scroll bars whose handle stands out from its track: in the toolkit's own look a long handle is
// nearly as light as the track, and the track's two visible ends read as two handles.
void useClearScrollBars(QAbstractScrollArea* area) {
    // The zero-sized add-line and sub-line remove the arrow buttons. The 20 pixel minimum keeps
    // the handle large enough to grab when the content is very long.
    area->setStyleSheet(QStringLiteral(
        "QScrollBar { background: palette(window); border: 1px solid palette(mid); }"
        "QScrollBar:vertical { width: 14px; }"
        "QScrollBar:horizontal { height: 14px; }"
        "QScrollBar::handle { background: palette(mid); border-radius: 3px; margin: 2px; }"
        "QScrollBar::handle:vertical { min-height: 20px; }"
        "QScrollBar::handle:horizontal { min-width: 20px; }"
        "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; }"
        "QScrollBar::add-page, QScrollBar::sub-page { background: none; }"));
}

// Takes signals with different arguments, such as clicked(bool) and textChanged(QString), because
// the connected lambda ignores them.
template <typename Widget, typename Signal>
void routeEvents(ScriptUi& ui, Widget* widget, Signal signal) {
    // The widget is also the context of the connection, so the connection ends with the widget and
    // the captured pointer is not used after its deletion.
    QObject::connect(widget, signal, widget, [&ui, widget] { ui.dispatchObjectEvent(widget); });
}

// Buttons, check boxes and radio buttons: a caption, and clicks call the handler e.
template <typename Button>
void defineButtonKind(functions::HostFunctions& host, ScriptUi& ui, functions::Builtin id,
                      ObjectKind kind) {
    // The kind is copied into the handler because the parameter is gone by the time a script calls
    // it; ui is kept as a reference.
    host.define(id, [&ui, kind](functions::HostCall& call) -> Result {
        auto* button = new Button(caption(ui, call));
        ui.adopt(button, kind, call, "parent", "e");
        // Connected after adopt, so nothing the button emits while it is being set up reaches the
        // script.
        routeEvents(ui, button, &Button::clicked);
        return std::nullopt;
    });
}

} // namespace

void defineCreateFunctions(functions::HostFunctions& host, ScriptUi& ui) {
    host.define(functions::Builtin::CreateForm, [&ui](functions::HostCall& call) -> Result {
        auto* form = new ScriptForm;
        form->setWindowTitle(caption(ui, call));
        // A form is adopted without the name of a parent argument, unlike the controls below.
        ui.adopt(form, ObjectKind::Form, call, nullptr);
        // Freezes the size the form has after adopt. Done earlier, it would pin the size from
        // before.
        form->setFixedSize(form->size());
        return std::nullopt;
    });
    host.define(functions::Builtin::CreateProgressBar, [&ui](functions::HostCall& call) -> Result {
        auto* bar = new QProgressBar;
        // With this range the bar's value is a percentage.
        bar->setRange(0, 100);
        bar->setValue(0);
        // The key is "p" here and for list boxes, but "parent" for the other controls. It has to
        // match the argument name of the script function.
        ui.adopt(bar, ObjectKind::ProgressBar, call, "p");
        return std::nullopt;
    });
    host.define(functions::Builtin::CreateListBox, [&ui](functions::HostCall& call) -> Result {
        auto* list = new QListWidget;
        useClearScrollBars(list);
        ui.adopt(list, ObjectKind::ListBox, call, "p");
        return std::nullopt;
    });
    defineButtonKind<QPushButton>(host, ui, functions::Builtin::CreateButton, ObjectKind::Button);
    defineButtonKind<QCheckBox>(host, ui, functions::Builtin::CreateCheckbox, ObjectKind::CheckBox);
    defineButtonKind<QRadioButton>(host, ui, functions::Builtin::CreateRadiobutton,
                                   ObjectKind::RadioButton);
    host.define(functions::Builtin::CreateHyperLink, [&ui](functions::HostCall& call) -> Result {
        auto* link = new widgets::LinkLabel(caption(ui, call),
                                            script::scriptBytesToQString(call.text("url")));
        // Plain text keeps a caption with angle brackets from being read as rich text.
        link->setTextFormat(Qt::PlainText);
        ui.adopt(link, ObjectKind::HyperLink, call, "parent");
        return std::nullopt;
    });
    host.define(functions::Builtin::CreatePanel, [&ui](functions::HostCall& call) -> Result {
        ui.adopt(new ScriptPanel(caption(ui, call)), ObjectKind::Panel, call, "parent");
        return std::nullopt;
    });
    host.define(functions::Builtin::CreateImage, [&ui](functions::HostCall& call) -> Result {
        auto* image = new ScriptImage;
        ui.adopt(image, ObjectKind::Image, call, "parent", "e");
        // The click goes to the same dispatcher as a button's, so a picture can serve as a button.
        routeEvents(ui, image, &ScriptImage::clicked);
        return std::nullopt;
    });
    host.define(functions::Builtin::CreateLabel, [&ui](functions::HostCall& call) -> Result {
        auto* label = new QLabel(labelCaption(ui, call));
        label->setTextFormat(Qt::PlainText);
        // A QLabel centres its text vertically by default; this makes a short text start at the
        // top of a tall label.
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui.adopt(label, ObjectKind::Label, call, "parent");
        return std::nullopt;
    });
    host.define(functions::Builtin::CreateTextfield, [&ui](functions::HostCall& call) -> Result {
        auto* field = new QPlainTextEdit;
        field->setReadOnly(true);
        // The bar stays even while the text fits, so lines do not wrap anew when the text grows
        // beyond the field.
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        useClearScrollBars(field);
        ui.adopt(field, ObjectKind::Textfield, call, "parent");
        return std::nullopt;
    });
    host.define(functions::Builtin::CreateTextedit, [&ui](functions::HostCall& call) -> Result {
        auto* edit = new QLineEdit;
        if (call.flag("passwd")) {
            // In password mode the field asks its style for the character to draw, so the style is
            // needed as well as the echo mode.
            edit->setStyle(starPasswordStyle());
            edit->setEchoMode(QLineEdit::Password);
        }
        ui.adopt(edit, ObjectKind::Textedit, call, "parent", "e");
        // textChanged also fires when code sets the text, not just while the user types, so the
        // handler can run in both cases.
        routeEvents(ui, edit, &QLineEdit::textChanged);
        return std::nullopt;
    });
}

} // namespace installer::app
