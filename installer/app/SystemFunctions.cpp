#include "installer/app/SystemFunctions.h"

#include "installer/functions/FolderCreation.h"
#include "installer/script/MessageBox.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"
#include "platform/ProgramFilesDir.h"
#include "platform/ScriptPath.h"
#include "platform/ShellFolders.h"
#include "platform/ShellLink.h"
#include "platform/ShellOpen.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace installer {
namespace {

using Result = std::optional<ScriptValue>;

ShellLauncher& shellLauncher() {
    static ShellLauncher launcher = platform::shellOpen;
    return launcher;
}

QString nativeOf(const std::string& scriptPath) {
    return platform::nativePathFromScript(scriptBytesToQString(scriptPath));
}

// A folder handed to the script, remembered so that texts showing it show it natively.
ScriptValue scriptFolder(InstallSession& session, const QString& folder) {
    session.hostFolders.remember(folder);
    return ScriptValue::ofText(qStringToScriptBytes(folder));
}

// The subfolders of the Programs menu, as a STRING array with room for at least 100 names.
ScriptValue startMenuItems() {
    const QStringList names = QDir(platform::applicationsMenuFolder())
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden);
    const int32_t count = int32_t(std::min<qsizetype>(names.size(), kMaxArrayCount));
    ScriptValue array;
    array.reset(ValueType::String, true);
    if (count > ScriptValue::kDeclaredArrayCount)
        array.resizeArray(count);
    for (int32_t i = 1; i <= count; ++i)
        array.textAt(i).assign(qStringToScriptBytes(names[i - 1]));
    array.count = count;
    return array;
}

} // namespace

void setShellLauncher(ShellLauncher launcher) {
    shellLauncher() = launcher ? std::move(launcher) : ShellLauncher(platform::shellOpen);
}

void defineSystemFunctions(HostFunctions& host, InstallSession& session) {
    host.define(Builtin::GetProgramFilesDir, [&session](HostCall&) {
        const std::optional<QString> folder = platform::programFilesDir();
        if (!folder) {
            showMessage({"Konnte Programm-Ordner nicht finden!", "Fehler", MessageIcon::Error});
            return ScriptValue::ofText({});
        }
        return scriptFolder(session, *folder);
    });
    host.define(Builtin::GetStartmenuDir, [&session](HostCall&) {
        return scriptFolder(session,
                            platform::scriptPathFromNative(platform::applicationsMenuFolder()));
    });
    host.define(Builtin::GetDesktopDir, [&session](HostCall&) {
        return scriptFolder(session, platform::scriptPathFromNative(platform::desktopFolder()));
    });
    host.define(Builtin::GetStartmenuItems, [](HostCall&) { return startMenuItems(); });
    host.define(Builtin::CreateLink, [&session](HostCall& call) -> Result {
        const std::string link = call.text("s1");
        const std::string target = call.text("s2");
        createFoldersOf(link, session.uninstallList);
        QString error;
        if (!platform::writeShellLink(nativeOf(link), nativeOf(target), &error))
            throw ScriptRuntimeError("Die Verknüpfung " + link +
                                     " kann nicht gespeichert werden: " + error.toStdString());
        session.uninstallList.add("dateien", link);
        return std::nullopt;
    });
    host.define(Builtin::ShellExecute, [](HostCall& call) -> Result {
        const std::string file = call.text("file");
        const std::string parameters = call.text("parameters");
        const std::string folder = call.text("directory");
        shellLauncher()(nativeOf(file), scriptBytesToQString(parameters), nativeOf(folder));
        return std::nullopt;
    });
}

} // namespace installer
