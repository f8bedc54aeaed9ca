#include "installer/app/DialogFunctions.h"
#include "installer/app/ScriptWidgets.h"
#include "installer/script/ScriptText.h"
#include "ui/widgets/THyperLink.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QRadioButton>

namespace installer {
namespace {

using Result = std::optional<ScriptValue>;

// Password fields show every character as "*".
class StarPasswordStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* starPasswordStyle() {
    static StarPasswordStyle* style = [] {
        auto* created = new StarPasswordStyle;
        created->setParent(qApp);
        return created;
    }();
    return style;
}

QString caption(HostCall& call) {
    return scriptBytesToQString(call.text("c"));
}

// A label's caption: every backslash followed by the letter n is a line break.
QString labelCaption(HostCall& call) {
    QString text = caption(call);
    text.replace(QLatin1String("\\n"), QLatin1String("\n"));
    return displayText(text);
}

template <typename Widget, typename Signal>
void routeEvents(ScriptUi& ui, Widget* widget, Signal signal) {
    QObject::connect(widget, signal, widget, [&ui, widget] { ui.dispatchObjectEvent(widget); });
}

// Buttons, check boxes and radio buttons: a caption, and clicks call the handler e.
template <typename Button>
void defineButtonKind(HostFunctions& host, ScriptUi& ui, Builtin id, ObjectKind kind) {
    host.define(id, [&ui, kind](HostCall& call) -> Result {
        auto* button = new Button(caption(call));
        ui.adopt(button, kind, call, "parent", "e");
        routeEvents(ui, button, &Button::clicked);
        return std::nullopt;
    });
}

} // namespace

void defineCreateFunctions(HostFunctions& host, ScriptUi& ui) {
    host.define(Builtin::CreateForm, [&ui](HostCall& call) -> Result {
        auto* form = new ScriptForm;
        form->setWindowTitle(caption(call));
        ui.adopt(form, ObjectKind::Form, call, nullptr);
        form->setFixedSize(form->size());
        return std::nullopt;
    });
    host.define(Builtin::CreateProgressBar, [&ui](HostCall& call) -> Result {
        auto* bar = new QProgressBar;
        bar->setRange(0, 100);
        bar->setValue(0);
        ui.adopt(bar, ObjectKind::ProgressBar, call, "p");
        return std::nullopt;
    });
    host.define(Builtin::CreateListBox, [&ui](HostCall& call) -> Result {
        ui.adopt(new QListWidget, ObjectKind::ListBox, call, "p");
        return std::nullopt;
    });
    defineButtonKind<QPushButton>(host, ui, Builtin::CreateButton, ObjectKind::Button);
    defineButtonKind<QCheckBox>(host, ui, Builtin::CreateCheckbox, ObjectKind::CheckBox);
    defineButtonKind<QRadioButton>(host, ui, Builtin::CreateRadiobutton, ObjectKind::RadioButton);
    host.define(Builtin::CreateHyperLink, [&ui](HostCall& call) -> Result {
        auto* link = new THyperLink(caption(call), scriptBytesToQString(call.text("url")));
        link->setTextFormat(Qt::PlainText);
        ui.adopt(link, ObjectKind::HyperLink, call, "parent");
        return std::nullopt;
    });
    host.define(Builtin::CreatePanel, [&ui](HostCall& call) -> Result {
        ui.adopt(new ScriptPanel(caption(call)), ObjectKind::Panel, call, "parent");
        return std::nullopt;
    });
    host.define(Builtin::CreateImage, [&ui](HostCall& call) -> Result {
        auto* image = new ScriptImage;
        ui.adopt(image, ObjectKind::Image, call, "parent", "e");
        routeEvents(ui, image, &ScriptImage::clicked);
        return std::nullopt;
    });
    host.define(Builtin::CreateLabel, [&ui](HostCall& call) -> Result {
        auto* label = new QLabel(labelCaption(call));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        ui.adopt(label, ObjectKind::Label, call, "parent");
        return std::nullopt;
    });
    host.define(Builtin::CreateTextfield, [&ui](HostCall& call) -> Result {
        auto* field = new QPlainTextEdit;
        field->setReadOnly(true);
        field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        ui.adopt(field, ObjectKind::Textfield, call, "parent");
        return std::nullopt;
    });
    host.define(Builtin::CreateTextedit, [&ui](HostCall& call) -> Result {
        auto* edit = new QLineEdit;
        if (call.flag("passwd")) {
            edit->setStyle(starPasswordStyle());
            edit->setEchoMode(QLineEdit::Password);
        }
        ui.adopt(edit, ObjectKind::Textedit, call, "parent", "e");
        routeEvents(ui, edit, &QLineEdit::textChanged);
        return std::nullopt;
    });
}

} // namespace installer
