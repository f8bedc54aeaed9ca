/*
 * Starts an executable file as a separate process and hands everything else to the desktop as a
 * URL.
 */
#include "platform/ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace platform {

bool shellOpen(const QString& file, const QString& parameters, const QString& workingFolder) {
    const QFileInfo info(file);
    if (info.isFile() && info.isExecutable())
        return QProcess::startDetached(info.absoluteFilePath(), QProcess::splitCommand(parameters),
                                       workingFolder);
    // A name that is no existing file is read as a user might type it, so a bare host name becomes
    // a web address.
    const QUrl url =
        info.exists() ? QUrl::fromLocalFile(info.absoluteFilePath()) : QUrl::fromUserInput(file);
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace platform
