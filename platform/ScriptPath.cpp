/*
 * Converts paths by text alone, without looking at the disk; a drive letter is dropped on the way
 * in and none is added on the way back.
 */
#include "platform/ScriptPath.h"

namespace platform {
namespace {

bool startsWithDrive(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

} // namespace

QString nativePathFromScript(const QString& scriptPath) {
    QString path = scriptPath;
    if (startsWithDrive(path)) {
        path.remove(0, 2);
        // A path without a slash after the drive also starts at the root: "C:a\b" becomes "/a/b",
        // and "C:" alone becomes "/".
        if (!path.startsWith(u'\\') && !path.startsWith(u'/'))
            path.prepend(u'/');
    }
    path.replace(u'\\', u'/');
    return path;
}

QString scriptPathFromNative(const QString& nativePath) {
    QString path = nativePath;
    return path.replace(u'/', u'\\');
}

} // namespace platform
