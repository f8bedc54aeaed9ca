/*
 * Sets and reads the properties of the script's objects, from captions and check marks to colours
 * and pictures. Each handler asks ScriptUi for the entry with the script's name, limited to the
 * kinds the call supports, and casts the widget to the class that goes with that kind. The casts
 * are unchecked, so a kind may join a handler's list only if its widget class fits the cast. An
 * unknown name or unsuitable kind is mostly ignored; SetImage treats a wrong kind as a script
 * error.
 */
#include "installer/app/DialogFunctions.h"
#include "installer/app/Docking.h"
#include "installer/app/ScriptWidgets.h"
#include "installer/package/PackageBitmap.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"
#include "platform/ScriptPath.h"

#include <QAbstractButton>
#include <QImage>
#include <QLineEdit>
#include <QProgressBar>

namespace installer::app {

namespace {

using Result = std::optional<script::ScriptValue>;

// A Windows colour value: red + 256 * green + 65536 * blue.
QColor windowsColour(int32_t value) {
    // Red sits in the lowest byte, the reverse of the common 0xRRGGBB order: 255 gives pure red
    // and 0xFF0000 pure blue. The masks drop the bits above the third byte, so negative numbers
    // work too, and -1 gives white.
    return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF);
}

void setBackground(QWidget* widget, const QColor& colour) {
    // Changing a copy of the widget's own palette keeps its other colours, such as that of the
    // text.
    QPalette colours = widget->palette();
    colours.setColor(QPalette::Window, colour);
    widget->setPalette(colours);
    // Without this a plain child widget does not fill its area, and the parent's background would
    // show instead of the colour.
    widget->setAutoFillBackground(true);
}

void showPicture(QWidget* image, const QImage& picture) {
    static_cast<ScriptImage*>(image)->setPixmap(QPixmap::fromImage(picture));
}

// The k-th packaged file whose id is exactly the name, decoded as a bitmap.
std::optional<QImage> packagedPicture(const package::PackageTree& package, const std::string& id) {
    // Elements are numbered from 1 in these paths: for k = 2 the id is read from
    // "xml.binfiles.file[2].id" and the picture from the ".bin" of the same element. The first
    // match wins, and an id that is not in the package gives no picture.
    const int count = package.countElements(package.root(), "xml.binfiles.file");
    for (int k = 1; k <= count; ++k) {
        const QByteArray element = "xml.binfiles.file[" + QByteArray::number(k) + "]";
        if (package.getAttributeText(package.root(), element + ".id") ==
            QByteArray::fromStdString(id))
            return getAttributeBitmap(package, package.root(), element + ".bin");
    }
    return std::nullopt;
}

} // namespace

void definePropertyFunctions(functions::HostFunctions& host, ScriptUi& ui) {
    host.define(functions::Builtin::SetCaption, [&ui](functions::HostCall& call) -> Result {
        ObjectEntry* entry =
            ui.entryOf(call, {ObjectKind::Button, ObjectKind::Textedit, ObjectKind::Panel,
                              ObjectKind::RadioButton, ObjectKind::CheckBox, ObjectKind::Label});
        if (!entry)
            return std::nullopt;
        const QString caption = ui.shown(call.text("caption"));
        QWidget* object = entry->object;
        switch (entry->kind) {
        case ObjectKind::Textedit:
            static_cast<QLineEdit*>(object)->setText(caption);
            break;
        case ObjectKind::Panel:
            static_cast<ScriptPanel*>(object)->setCaption(caption);
            break;
        case ObjectKind::Label:
            static_cast<QLabel*>(object)->setText(displayText(caption));
            break;
        // Button, RadioButton and CheckBox end up here, and all three are cast to QAbstractButton.
        // A kind added to the list above that is not a button needs its own case.
        default:
            static_cast<QAbstractButton*>(object)->setText(caption);
            break;
        }
        return std::nullopt;
    });
    host.define(functions::Builtin::GetCaption, [&ui](functions::HostCall& call) {
        ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Textedit});
        if (!entry)
            return script::ScriptValue::ofText({});
        const QString text = static_cast<QLineEdit*>(entry->object.data())->text();
        // The field may hold a folder path in the form shown to the user, so hostFolders gets to
        // convert the text before it becomes script bytes.
        return script::ScriptValue::ofText(
            script::qStringToScriptBytes(ui.hostFolders().scriptForm(text)));
    });
    host.define(functions::Builtin::SetChecked, [&ui](functions::HostCall& call) -> Result {
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::CheckBox, ObjectKind::RadioButton}))
            static_cast<QAbstractButton*>(entry->object.data())->setChecked(call.flag("checked"));
        return std::nullopt;
    });
    host.define(functions::Builtin::IsChecked, [&ui](functions::HostCall& call) {
        ObjectEntry* entry = ui.entryOf(call, {ObjectKind::CheckBox, ObjectKind::RadioButton});
        // A missing object reads as not checked; the && keeps the null entry from being followed.
        return script::ScriptValue::ofBool(
            entry && static_cast<QAbstractButton*>(entry->object.data())->isChecked());
    });
    host.define(functions::Builtin::SetEnabled, [&ui](functions::HostCall& call) -> Result {
        if (ObjectEntry* entry = ui.entryOf(
                call, {ObjectKind::CheckBox, ObjectKind::RadioButton, ObjectKind::Button}))
            entry->object->setEnabled(call.flag("enabled"));
        return std::nullopt;
    });
    host.define(functions::Builtin::SetProgress, [&ui](functions::HostCall& call) -> Result {
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::ProgressBar})) {
            auto* bar = static_cast<QProgressBar*>(entry->object.data());
            // QProgressBar ignores a value outside its range. Clamping makes 150 on a bar from 0
            // to 100 show 100 instead of leaving the old position.
            bar->setValue(std::clamp(call.integer("progress"), bar->minimum(), bar->maximum()));
        }
        return std::nullopt;
    });
    host.define(functions::Builtin::SetPanelBorders, [&ui](functions::HostCall& call) -> Result {
        call.flag("pb");
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Panel}))
            static_cast<ScriptPanel*>(entry->object.data())->removeBorders();
        return std::nullopt;
    });
    host.define(functions::Builtin::SetFontStyle, [&ui](functions::HostCall& call) -> Result {
        ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Label});
        const std::string style = call.text("style");
        // The spelling must match exactly: "bold" or any other text leaves the font unchanged.
        if (!entry || (style != "Bold" && style != "Normal"))
            return std::nullopt;
        // Starting from the current font keeps family and size, so only the weight changes.
        QFont font = entry->object->font();
        font.setBold(style == "Bold");
        entry->object->setFont(font);
        return std::nullopt;
    });
    host.define(functions::Builtin::SetWordWrap, [&ui](functions::HostCall& call) -> Result {
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Label}))
            static_cast<QLabel*>(entry->object.data())->setWordWrap(call.flag("ww"));
        return std::nullopt;
    });
    host.define(functions::Builtin::SetAlign, [&ui](functions::HostCall& call) -> Result {
        // The align number goes to dockWidget as the script gave it.
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Image, ObjectKind::Panel}))
            dockWidget(entry->object, call.integer("align"));
        return std::nullopt;
    });
    host.define(functions::Builtin::SetColor, [&ui](functions::HostCall& call) -> Result {
        if (ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Label, ObjectKind::Panel}))
            setBackground(entry->object, windowsColour(call.integer("color")));
        return std::nullopt;
    });
    host.define(functions::Builtin::SetImage, [&ui](functions::HostCall& call) -> Result {
        ObjectEntry* entry = ui.strictEntryOf(call, {ObjectKind::Image});
        const std::string file = call.text("file");
        if (!entry)
            return std::nullopt;
        QImage picture;
        // The format is named instead of being taken from the file's extension, and the script's
        // path is made native first. A failed load throws before the widget is touched, so the
        // earlier picture stays on show.
        if (!picture.load(platform::nativePathFromScript(script::scriptBytesToQString(file)),
                          "BMP"))
            throw script::ScriptRuntimeError("Das Bild " + file + " kann nicht geladen werden.");
        showPicture(entry->object, picture);
        return std::nullopt;
    });
    host.define(functions::Builtin::SetPictureFromXML, [&ui](functions::HostCall& call) -> Result {
        ObjectEntry* entry = ui.entryOf(call, {ObjectKind::Image});
        const std::string id = call.text("imagename");
        if (!entry)
            return std::nullopt;
        // An id that the package does not contain leaves the image as it was, whereas a file that
        // SetImage cannot load is a script error.
        if (std::optional<QImage> picture = packagedPicture(ui.package(), id))
            showPicture(entry->object, *picture);
        return std::nullopt;
    });
}

} // namespace installer::app
