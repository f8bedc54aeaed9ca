/*
 * Gives the script its system folders, the Programs menu's entries, shortcuts and the launching of
 * files. Paths arrive in script form and are made native just before the platform calls, while
 * folders returned to the script are also remembered in the session. What a call leaves on the
 * system is noted in the session's uninstall list once it exists. Launching goes through a
 * replaceable function shared by the whole process.
 */
#include "installer/app/SystemFunctions.h"

#include "installer/functions/FolderCreation.h"
#include "installer/script/MessageBox.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"
#include "platform/ProgramFilesDir.h"
#include "platform/Registry.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"
#include "platform/ShellLink.h"
#include "platform/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace installer::app {

namespace {

using Result = std::optional<script::ScriptValue>;

ShellLauncher& shellLauncher() {
    static ShellLauncher launcher = platform::shellOpen;
    return launcher;
}

QString nativeOf(const std::string& scriptPath) {
    return platform::nativePathFromScript(script::scriptBytesToQString(scriptPath));
}

// A folder handed to the script, remembered so that texts showing it show it natively.
script::ScriptValue scriptFolder(functions::InstallSession& session, const QString& folder) {
    session.hostFolders.remember(folder);
    return script::ScriptValue::ofText(script::qStringToScriptBytes(folder));
}

// The subfolders of the Programs menu, as a STRING array with room for at least 100 names.
script::ScriptValue startMenuItems() {
    const QStringList names = QDir(platform::applicationsMenuFolder())
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    // Names beyond kMaxArrayCount are left out, so the array never exceeds the script's limit.
    const int32_t count = int32_t(std::min<qsizetype>(names.size(), script::kMaxArrayCount));
    script::ScriptValue array;
    array.reset(script::ValueType::String, true);
    if (count > script::ScriptValue::kDeclaredArrayCount)
        array.resizeArray(count);
    // Script arrays count from 1 and the Qt list from 0, so names[0] goes to element 1.
    for (int32_t i = 1; i <= count; ++i)
        array.textAt(i).assign(script::qStringToScriptBytes(names[i - 1]));
    // Tells the script how many elements are filled: with 3 names the declared room stays as it is
    // and count becomes 3.
    array.count = count;
    return array;
}

} // namespace

// An empty launcher restores platform::shellOpen, so the stored function can be called without a
// test.
void setShellLauncher(ShellLauncher launcher) {
    shellLauncher() = launcher ? std::move(launcher) : ShellLauncher(platform::shellOpen);
}

// The functions keep references to the session and the chooser, so both must outlive their use
// through host.
void defineSystemFunctions(functions::HostFunctions& host, functions::InstallSession& session,
                           FolderChooser& folderChooser) {
    host.define(functions::Builtin::GetProgramFilesDir, [&session,
                                                         &folderChooser](functions::HostCall&) {
        // The value is kept from the first use on; the key made for it goes with the
        // installation.
        const QString key = QString::fromLatin1(platform::kProgramFilesKey);
        // Must be asked before programFilesDir, which may make the key. Absent before and present
        // after means it arose here and belongs in the uninstall list; a key that was already
        // there is left out and so stays.
        const bool keyExisted = platform::keyExists(platform::RootKey::LocalMachine, key);
        if (!keyExisted)
            createRegistryFolder(session);
        const std::optional<QString> folder = platform::programFilesDir();
        if (!keyExisted && platform::keyExists(platform::RootKey::LocalMachine, key))
            session.uninstallList.addOnce("registry", "HKEY_LOCAL_MACHINE\\" + key.toStdString());
        // The script gets an empty text after the message and runs on. A key made above is already
        // listed by then.
        if (!folder) {
            script::showMessage(
                {"Konnte Programm-Ordner nicht finden!", "Fehler", script::MessageIcon::Error});
            return script::ScriptValue::ofText({});
        }
        // Fills an empty start folder only, since the chooser stores the user's choice in the same
        // field and a later call must not replace it. The chooser gets the native form, the script
        // its own.
        if (folderChooser.initialDir.isEmpty())
            folderChooser.initialDir = platform::nativePathFromScript(*folder);
        return scriptFolder(session, *folder);
    });
    host.define(functions::Builtin::GetStartmenuDir, [&session](functions::HostCall&) {
        return scriptFolder(session,
                            platform::scriptPathFromNative(platform::applicationsMenuFolder()));
    });
    host.define(functions::Builtin::GetDesktopDir, [&session](functions::HostCall&) {
        return scriptFolder(session, platform::scriptPathFromNative(platform::desktopFolder()));
    });
    host.define(functions::Builtin::GetStartmenuItems,
                [](functions::HostCall&) { return startMenuItems(); });
    host.define(functions::Builtin::CreateLink, [&session](functions::HostCall& call) -> Result {
        const std::string link = call.text("s1");
        const std::string target = call.text("s2");
        // The folders come first because the link file cannot be written into a missing one.
        createFoldersOf(link, session);
        QString error;
        if (!platform::writeShellLink(nativeOf(link), nativeOf(target), &error))
            throw script::ScriptRuntimeError(
                "Die Verknüpfung " + link +
                " kann nicht gespeichert werden: " + error.toStdString());
        // Listed after the write succeeded; a failure throws above and leaves no entry for the
        // link.
        session.uninstallList.add("dateien", link);
        return std::nullopt;
    });
    host.define(functions::Builtin::ShellExecute, [](functions::HostCall& call) -> Result {
        const std::string file = call.text("file");
        const std::string parameters = call.text("parameters");
        const std::string folder = call.text("directory");
        // File and folder become native paths, but the parameters are just decoded, as they can
        // hold text that is no path.
        shellLauncher()(nativeOf(file), script::scriptBytesToQString(parameters), nativeOf(folder));
        return std::nullopt;
    });
}

} // namespace installer::app
