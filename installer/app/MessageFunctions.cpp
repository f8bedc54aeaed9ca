#include "installer/app/DialogFunctions.h"
#include "installer/app/TKoOrdnerDialog.h"
#include "installer/script/MessageBox.h"
#include "installer/script/ScriptText.h"
#include "platform/ScriptPath.h"

#include <QPlainTextEdit>

namespace installer {

void defineMessageFunctions(HostFunctions& host, ScriptUi& ui) {
    host.define(Builtin::MessageBox, [](HostCall& call) -> std::optional<ScriptValue> {
        showMessage({call.text("s1"), "Messagebox"});
        return std::nullopt;
    });
    host.define(Builtin::AskYesNo, [](HostCall& call) {
        return ScriptValue::ofBool(showMessage(
            {call.text("text"), "Frage", MessageIcon::Question, MessageButtons::YesNo}));
    });
    host.define(Builtin::Print, [&ui](HostCall& call) -> std::optional<ScriptValue> {
        ObjectEntry* entry = ui.objects().find(call.text("textfield"));
        const std::string line = call.text("s1");
        if (!entry || !entry->object)
            return std::nullopt;
        if (entry->kind != ObjectKind::Textfield)
            throwInvalidCast();
        static_cast<QPlainTextEdit*>(entry->object.data())
            ->appendPlainText(scriptBytesToQString(line));
        return std::nullopt;
    });
    // The chosen folder in script form: "/home/anna/" becomes "\home\anna\".
    host.define(Builtin::ShowFolderDialog, [&ui](HostCall&) {
        TKoOrdnerDialog& dialog = ui.folderDialog();
        if (!dialog.Execute())
            return ScriptValue::ofText({});
        return ScriptValue::ofText(
            qStringToScriptBytes(platform::scriptPathFromNative(dialog.Directory)));
    });
}

} // namespace installer
