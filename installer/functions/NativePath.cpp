/*
 * Decodes the script's bytes to a QString first, because the platform conversion works on QString.
 */
#include "installer/functions/NativePath.h"

#include "installer/script/ScriptText.h"
#include "platform/ScriptPath.h"

namespace installer::functions {

QString nativePath(std::string_view scriptPath) {
    return platform::nativePathFromScript(script::scriptBytesToQString(scriptPath));
}

} // namespace installer::functions
