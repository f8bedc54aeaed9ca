/*
 * Loads the whole hive afresh for each call, so nothing is cached and a change reaches the next
 * call only through the saved file.
 */
#include "platform/Registry.h"

namespace platform {

std::optional<RootKey> rootKeyFromName(const QString& name) {
    for (RootKey root : {RootKey::CurrentUser, RootKey::LocalMachine}) {
        if (name == rootKeyName(root))
            return root;
    }
    return std::nullopt;
}

bool keyExists(RootKey root, const QString& keyPath) {
    return RegistryHive::load(root).hasKey(keyPath);
}

std::optional<QString> readRegistryString(RootKey root, const QString& keyPath,
                                          const QString& name) {
    return RegistryHive::load(root).value(keyPath, name);
}

bool writeRegistryString(RootKey root, const QString& keyPath, const QString& name,
                         const QString& value) {
    RegistryHive hive = RegistryHive::load(root);
    // Setting a value to what it already holds counts as success, so the file is saved then too.
    return hive.setValue(keyPath, name, value) && hive.save();
}

bool deleteRegistryValue(RootKey root, const QString& keyPath, const QString& name) {
    RegistryHive hive = RegistryHive::load(root);
    // A missing value gives false before save is reached, and the file is not written.
    return hive.removeValue(keyPath, name) && hive.save();
}

} // namespace platform
