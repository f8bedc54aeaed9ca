#pragma once

#include <QString>
#include <string_view>

namespace installer {

// Scripts speak Windows paths; at the file system they become native ones (backslash to slash).
QString nativePath(std::string_view scriptPath);

} // namespace installer
