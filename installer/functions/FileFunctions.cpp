#include "installer/functions/CoreFunctions.h"
#include "installer/functions/NativePath.h"
#include "installer/functions/TextFunctions.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace installer {
namespace {

[[noreturn]] void throwCannotCreate(const std::string& path) {
    throw ScriptRuntimeError("Die Datei " + path + " kann nicht erstellt werden.");
}

// Creates every missing folder along the path, outermost first, and records each one.
// A folder that cannot be created is passed over: writing the file will report it.
void createFoldersOf(const std::string& path, UninstallList& uninstallList) {
    for (size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1)) {
        const std::string folder = path.substr(0, at + 1);
        const QString native = nativePath(folder);
        if (QFileInfo(native).isDir())
            continue;
        QDir().mkdir(native);
        uninstallList.add("ordner", folder);
    }
}

} // namespace

void defineFileFunctions(HostFunctions& host, InstallSession& session) {
    host.define(Builtin::InstallFile, [&session](HostCall& call) -> std::optional<ScriptValue> {
        const std::string source = call.text("s1");
        const std::string target = call.text("s2");
        const QByteArray* bytes = session.package.findAttributeValue(
            session.package.root(), QByteArray::fromStdString(source));
        if (!bytes)
            return std::nullopt;
        const size_t lastSeparator = target.rfind('\\');
        if (lastSeparator != std::string::npos)
            createFoldersOf(target.substr(0, lastSeparator + 1), session.uninstallList);
        QFile file(nativePath(target));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(*bytes) != bytes->size())
            throwCannotCreate(target);
        session.uninstallList.add("dateien", target);
        return std::nullopt;
    });
    host.define(Builtin::AddToUninstallData,
                [&session](HostCall& call) -> std::optional<ScriptValue> {
                    session.uninstallList.add(call.text("s1"), call.text("s2"));
                    return std::nullopt;
                });
    host.define(Builtin::SaveUninstallData,
                [&session](HostCall& call) -> std::optional<ScriptValue> {
                    const std::string path = call.text("s1");
                    if (!session.uninstallList.save(nativePath(path)))
                        throwCannotCreate(path);
                    return std::nullopt;
                });
    host.define(Builtin::DirectoryExists, [](HostCall& call) {
        const std::string folder = call.text("dir");
        return ScriptValue::ofBool(!folder.empty() && QFileInfo(nativePath(folder)).isDir());
    });
    host.define(Builtin::ExtractFileDrive, [](HostCall& call) {
        return ScriptValue::ofText(extractFileDrive(call.text("name")));
    });
}

} // namespace installer
