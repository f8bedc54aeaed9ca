/*
 * Defines the built-in functions that write installed files and the uninstall list, plus two small
 * path queries. The handlers capture the session by reference and share its package, its uninstall
 * list and its list of standard folders made. InstallFile fills the uninstall list as it goes, and
 * SaveUninstallData writes out what has gathered by then, so entries added after the save are not
 * in the file.
 */
#include "installer/functions/CoreFunctions.h"
#include "installer/functions/FolderCreation.h"
#include "installer/functions/NativePath.h"
#include "installer/functions/StandardFolders.h"
#include "installer/functions/TextFunctions.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace installer::functions {

namespace {

[[noreturn]] void throwCannotCreate(const std::string& path) {
    throw script::ScriptRuntimeError("Die Datei " + path + " kann nicht erstellt werden.");
}

// Installed programs must stay startable (the setup's last page starts the game).
void keepProgramExecutable(QFile& file) {
    // Peeking leaves the position alone, but it reads from the current one, so the caller has to
    // go back to the start of the file first.
    const QByteArray start = file.peek(4);
    if (start != "\x7f"
                 "ELF" &&
        !start.startsWith("#!"))
        return;
    // Adds the execute bits to the permissions the file has and leaves the others as they are.
    file.setPermissions(file.permissions() | QFile::ExeOwner | QFile::ExeUser | QFile::ExeGroup |
                        QFile::ExeOther);
}

} // namespace

void defineFileFunctions(HostFunctions& host, InstallSession& session) {
    host.define(Builtin::InstallFile,
                [&session](HostCall& call) -> std::optional<script::ScriptValue> {
                    const std::string source = call.text("s1");
                    const std::string target = call.text("s2");
                    const QByteArray* bytes = session.package.findAttributeValue(
                        session.package.root(), QByteArray::fromStdString(source));
                    // A source the package does not hold is passed over without an error: no
                    // folder is made and nothing is listed.
                    if (!bytes)
                        return std::nullopt;
                    // Opening a file does not create its folders, so they come first; those made
                    // are listed for removal too.
                    createFoldersOf(target, session);
                    QFile file(nativePath(target));
                    // Opened for reading as well, because keepProgramExecutable looks at the first
                    // bytes afterwards. An existing target is overwritten.
                    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate) ||
                        file.write(*bytes) != bytes->size())
                        throwCannotCreate(target);
                    file.seek(0);
                    keepProgramExecutable(file);
                    // Reached only after the write succeeded, so a target that made the call throw
                    // gets no "dateien" entry.
                    session.uninstallList.add("dateien", target);
                    return std::nullopt;
                });
    host.define(Builtin::AddToUninstallData,
                [&session](HostCall& call) -> std::optional<script::ScriptValue> {
                    session.uninstallList.add(call.text("s1"), call.text("s2"));
                    return std::nullopt;
                });
    host.define(Builtin::SaveUninstallData,
                [&session](HostCall& call) -> std::optional<script::ScriptValue> {
                    const std::string path = call.text("s1");
                    const QFileInfo list(nativePath(path));
                    // The notes go first: the registry's folder may be made for them, and the
                    // list names it too. Without notes the standard folders merely stay when
                    // the installation is removed.
                    if (!session.madeStandardFolders.isEmpty()) {
                        createRegistryFolder(session);
                        // The folder is resolved and the name appended, since the list itself may
                        // not exist yet and would then have no canonical path. readUninstallPlan
                        // builds listFile the same way, and the two strings must be equal for the
                        // notes to be found.
                        noteMadeFolders(session.madeStandardFolders,
                                        QFileInfo(list.absolutePath()).canonicalFilePath() + u'/' +
                                            list.fileName());
                    }
                    if (!session.uninstallList.save(list.filePath()))
                        throwCannotCreate(path);
                    return std::nullopt;
                });
    host.define(Builtin::DirectoryExists, [](HostCall& call) {
        const std::string folder = call.text("dir");
        // An empty argument answers false before it is turned into a native path.
        return script::ScriptValue::ofBool(!folder.empty() &&
                                           QFileInfo(nativePath(folder)).isDir());
    });
    host.define(Builtin::ExtractFileDrive, [](HostCall& call) {
        return script::ScriptValue::ofText(extractFileDrive(call.text("name")));
    });
}

} // namespace installer::functions
