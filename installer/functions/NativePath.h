#pragma once

#include <QString>
#include <string_view>

namespace installer::functions {

// A script's Windows path (Windows-1252 bytes) as a native path; see platform/ScriptPath.h.
QString nativePath(std::string_view scriptPath);

} // namespace installer::functions
