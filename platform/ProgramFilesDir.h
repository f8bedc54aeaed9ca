#pragma once

#include <QString>
#include <optional>

// Where install scripts put programs: the HKEY_LOCAL_MACHINE value "ProgramFilesDir" under
// "\Software\Microsoft\Windows\CurrentVersion", as on Windows. The emulated registry has no
// such value until someone asks for it; the first reader finds the user's program folder there
// (userProgramsFolder) in script path form.
namespace platform {

inline constexpr const char* kProgramFilesKey = "\\Software\\Microsoft\\Windows\\CurrentVersion";
inline constexpr const char* kProgramFilesValue = "ProgramFilesDir";

// The value (empty when it is missing), or none when the key cannot be opened.
std::optional<QString> programFilesDir();

} // namespace platform
