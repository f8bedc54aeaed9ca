#pragma once

#include "platform/RegistryHive.h"

#include <optional>

// Single-value access to the emulated registry; each call reads (and a write saves) the hive file.
namespace platform {

// Exact root names only ("HKEY_CURRENT_USER", "HKEY_LOCAL_MACHINE").
std::optional<RootKey> rootKeyFromName(const QString& name);

bool keyExists(RootKey root, const QString& keyPath);
std::optional<QString> readRegistryString(RootKey root, const QString& keyPath,
                                          const QString& name);
// Creates missing keys; false when the hive file cannot be written.
bool writeRegistryString(RootKey root, const QString& keyPath, const QString& name,
                         const QString& value);
bool deleteRegistryValue(RootKey root, const QString& keyPath, const QString& name);
// The key and its values (not the keys below it); false when there is no such key or the hive
// file cannot be written.
bool deleteRegistryKey(RootKey root, const QString& keyPath);

} // namespace platform
