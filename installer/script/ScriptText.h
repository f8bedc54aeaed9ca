#pragma once

#include <QByteArray>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace installer::script {

// Splits a script's bytes into lines at CR, LF or CR LF; a zero byte ends the text.
std::vector<std::string> splitScriptLines(const QByteArray& text);

// Script texts are bytes, one per character. Authors write UTF-8 today and Windows-1252 in old
// packages: valid UTF-8 is taken as such, anything else as Windows-1252.
QString scriptBytesToQString(std::string_view bytes);
// The reverse for texts handed back to a script (paths, captions): UTF-8 bytes.
std::string qStringToScriptBytes(const QString& text);

} // namespace installer::script
