#pragma once

#include <QString>

// Install scripts speak Windows paths: backslashes, perhaps a drive ("C:\Programme\Zorbel").
// On this system a drive letter stands for the file-system root and backslashes become slashes,
// so "C:\A\b.txt" is "/A/b.txt" and "\home\anna\x" is "/home/anna/x".
namespace platform {

QString nativePathFromScript(const QString& scriptPath);
QString scriptPathFromNative(const QString& nativePath);

} // namespace platform
