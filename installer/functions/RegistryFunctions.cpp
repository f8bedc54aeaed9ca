/*
 * Defines the built-in function that writes a string to the emulated registry. The script's single
 * path is split into root, key and value name, the value is written, and the key is entered in the
 * uninstall list. A failed write is shown to the user and the script goes on.
 */
#include "installer/functions/CoreFunctions.h"
#include "installer/functions/FolderCreation.h"
#include "installer/script/MessageBox.h"
#include "installer/script/ScriptText.h"
#include "platform/Registry.h"

namespace installer::functions {

namespace {

constexpr const char* kCannotWriteRegistry =
    "Setup konnte keine Daten in die Windows-Registrierdatenbank schreiben.\r"
    "Wahrscheinlich haben Sie nicht die nötigen Rechte.\r"
    "Melden Sie sich als Administrator an, oder fragen Sie Ihren Systemadministrator";

struct RegistryPath {
    std::string rootName;
    std::string keyPath; // with its leading backslash
    std::string valueName;
};

// Root\Key\...\ValueName: the first part names the root, the last the value.
RegistryPath splitRegistryPath(const std::string& path) {
    RegistryPath result;
    // "HKEY_LOCAL_MACHINE\Software\Foo\Version" gives the root "HKEY_LOCAL_MACHINE", the key
    // "\Software\Foo" and the value "Version".
    const size_t first = path.find('\\');
    const size_t last = path.rfind('\\');
    result.rootName = path.substr(0, first);
    result.valueName = last == std::string::npos ? path : path.substr(last + 1);
    // With one backslash or none there is no key between root and value, so the key path is the
    // root's own "\".
    result.keyPath = (first == std::string::npos || first == last)
                         ? std::string("\\")
                         : path.substr(first, last - first);
    return result;
}

} // namespace

void defineRegistryFunctions(HostFunctions& host, InstallSession& session) {
    host.define(Builtin::WriteRegistryString,
                [&session](HostCall& call) -> std::optional<script::ScriptValue> {
                    const RegistryPath path = splitRegistryPath(call.text("s1"));
                    const std::string value = call.text("s2");
                    // Any other root name, even a misspelt one, means the current user. rootOf in
                    // the uninstaller decides the same way, and the two must agree or the key
                    // would be looked for under the wrong root.
                    const platform::RootKey root = path.rootName == "HKEY_LOCAL_MACHINE"
                                                       ? platform::RootKey::LocalMachine
                                                       : platform::RootKey::CurrentUser;
                    // Comes before the write so that missing folders are made, and thus recorded,
                    // here.
                    createRegistryFolder(session);
                    if (!platform::writeRegistryString(root,
                                                       script::scriptBytesToQString(path.keyPath),
                                                       script::scriptBytesToQString(path.valueName),
                                                       script::scriptBytesToQString(value))) {
                        script::showMessage({kCannotWriteRegistry, "Unkritischer Fehler",
                                             script::MessageIcon::Error});
                        return std::nullopt;
                    }
                    // Several values under one key need one entry. The key path brings its own
                    // backslash, so the entry has two after the root name; the uninstaller cuts at
                    // the first and gets the key path back as it was written.
                    session.uninstallList.addOnce("registry", path.rootName + "\\" + path.keyPath);
                    return std::nullopt;
                });
}

} // namespace installer::functions
