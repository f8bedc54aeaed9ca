#include "installer/functions/NativePath.h"

#include "installer/script/ScriptText.h"

namespace installer {

QString nativePath(std::string_view scriptPath) {
    QString path = scriptBytesToQString(scriptPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return path;
}

} // namespace installer
