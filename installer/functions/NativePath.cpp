#include "installer/functions/NativePath.h"

#include "installer/script/ScriptText.h"
#include "platform/ScriptPath.h"

namespace installer {

QString nativePath(std::string_view scriptPath) {
    return platform::nativePathFromScript(scriptBytesToQString(scriptPath));
}

} // namespace installer
