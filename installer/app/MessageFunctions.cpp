#include "installer/app/DialogFunctions.h"
#include "installer/app/FolderChooser.h"
#include "installer/script/MessageBox.h"
#include "installer/script/ScriptText.h"
#include "platform/ScriptPath.h"

#include <QPlainTextEdit>

namespace installer {

void defineMessageFunctions(HostFunctions& host, ScriptUi& ui) {
    host.define(Builtin::MessageBox, [&ui](HostCall& call) -> std::optional<ScriptValue> {
        showMessage({qStringToScriptBytes(ui.shown(call.text("s1"))), "Messagebox"});
        return std::nullopt;
    });
    host.define(Builtin::AskYesNo, [&ui](HostCall& call) {
        return ScriptValue::ofBool(
            showMessage({qStringToScriptBytes(ui.shown(call.text("text"))), "Frage",
                         MessageIcon::Question, MessageButtons::YesNo}));
    });
    host.define(Builtin::Print, [&ui](HostCall& call) -> std::optional<ScriptValue> {
        ObjectEntry* entry = ui.objects().find(call.text("textfield"));
        const std::string line = call.text("s1");
        if (!entry || !entry->object)
            return std::nullopt;
        if (entry->kind != ObjectKind::Textfield)
            throwInvalidCast();
        auto* field = static_cast<QPlainTextEdit*>(entry->object.data());
        field->appendPlainText(ui.shown(line));
        // Text printed before its window shows is read from the top (a read-me); a field on show
        // follows what is printed (a log).
        if (!field->isVisible())
            field->moveCursor(QTextCursor::Start);
        return std::nullopt;
    });
    // The chosen folder in script form: "/home/anna/" becomes "\home\anna\".
    host.define(Builtin::ShowFolderDialog, [&ui](HostCall&) {
        FolderChooser& dialog = ui.folderDialog();
        if (!dialog.execute())
            return ScriptValue::ofText({});
        const QString folder = platform::scriptPathFromNative(dialog.directory);
        ui.hostFolders().remember(folder);
        return ScriptValue::ofText(qStringToScriptBytes(folder));
    });
}

} // namespace installer
