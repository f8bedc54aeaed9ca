/*
 * Lets the script talk to the user through messages, yes-no questions, lines added to a text field
 * and a folder choice. Script text passes through ui.shown on its way to the screen, and a chosen
 * path is converted to script form on its way back.
 */
#include "installer/app/DialogFunctions.h"
#include "installer/app/FolderChooser.h"
#include "installer/script/MessageBox.h"
#include "installer/script/ScriptText.h"
#include "platform/ScriptPath.h"

#include <QPlainTextEdit>

namespace installer::app {

void defineMessageFunctions(functions::HostFunctions& host, ScriptUi& ui) {
    host.define(functions::Builtin::MessageBox,
                [&ui](functions::HostCall& call) -> std::optional<script::ScriptValue> {
                    // shown yields a QString while the message takes bytes, hence the conversion
                    // back. No icon or buttons are given, so the defaults of the message structure
                    // apply.
                    script::showMessage(
                        {script::qStringToScriptBytes(ui.shown(call.text("s1"))), "Messagebox"});
                    return std::nullopt;
                });
    host.define(functions::Builtin::AskYesNo, [&ui](functions::HostCall& call) {
        return script::ScriptValue::ofBool(
            script::showMessage({script::qStringToScriptBytes(ui.shown(call.text("text"))), "Frage",
                                 script::MessageIcon::Question, script::MessageButtons::YesNo}));
    });
    host.define(functions::Builtin::Print,
                [&ui](functions::HostCall& call) -> std::optional<script::ScriptValue> {
                    ObjectEntry* entry = ui.objects().find(call.text("textfield"));
                    const std::string line = call.text("s1");
                    if (!entry || !entry->object)
                        return std::nullopt;
                    // An unknown name or a deleted widget was passed over above, but a living
                    // object of another kind is a script error. The test must come before the
                    // cast, which checks nothing itself.
                    if (entry->kind != ObjectKind::Textfield)
                        throwInvalidCast();
                    auto* field = static_cast<QPlainTextEdit*>(entry->object.data());
                    // Each call begins a new paragraph, so every printed text gets its own line.
                    field->appendPlainText(ui.shown(line));
                    // Text printed before its window shows is read from the top (a read-me); a
                    // field on show follows what is printed (a log).
                    if (!field->isVisible())
                        field->moveCursor(QTextCursor::Start);
                    return std::nullopt;
                });
    // The chosen folder in script form: "/home/anna/" becomes "\home\anna\".
    host.define(functions::Builtin::ShowFolderDialog, [&ui](functions::HostCall&) {
        FolderChooser& dialog = ui.folderChooser();
        // Cancelling gives the script an empty text and remembers nothing.
        if (!dialog.execute())
            return script::ScriptValue::ofText({});
        const QString folder = platform::scriptPathFromNative(dialog.directory);
        // GetCaption passes the text of edit fields through this same hostFolders object, so the
        // chosen folder is made known to it here.
        ui.hostFolders().remember(folder);
        return script::ScriptValue::ofText(script::qStringToScriptBytes(folder));
    });
}

} // namespace installer::app
