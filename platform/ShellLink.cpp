#include "platform/ShellLink.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QUrl>

namespace platform {
namespace {

// Quoting of an Exec argument, then the escaping every string value of a launcher gets.
QString execArgument(const QString& argument) {
    QString quoted = QStringLiteral("\"");
    for (QChar c : argument) {
        if (c == u'"' || c == u'`' || c == u'$' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    quoted += u'"';
    return quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("%%"));
}

QString entryValue(const QString& text) {
    QString value = text;
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\r"));
    return value;
}

} // namespace

bool writeShellLink(const QString& linkPath, const QString& targetPath, QString* error) {
    const QFileInfo target(targetPath);
    QString name = QFileInfo(linkPath).completeBaseName();
    if (name.isEmpty())
        name = target.completeBaseName();

    QString entry = QStringLiteral("[Desktop Entry]\n");
    entry += QStringLiteral("Name=") + entryValue(name) + u'\n';
    entry += QStringLiteral("Comment=Link by Ostrak\n");
    if (target.isFile() && target.isExecutable()) {
        entry += QStringLiteral("Type=Application\n");
        entry += QStringLiteral("Exec=") + execArgument(target.absoluteFilePath()) + u'\n';
        entry += QStringLiteral("Terminal=false\n");
    } else {
        entry += QStringLiteral("Type=Link\n");
        entry +=
            QStringLiteral("URL=") + entryValue(QUrl::fromLocalFile(targetPath).toString()) + u'\n';
    }

    QSaveFile file(linkPath);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(entry.toUtf8());
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Desktops start only launchers that are marked executable.
    QFile::setPermissions(linkPath,
                          QFile::permissions(linkPath) | QFile::ExeOwner | QFile::ExeUser);
    return true;
}

} // namespace platform
