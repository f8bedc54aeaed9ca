/*
 * Builds the text of a desktop entry in memory and then writes it to the link's path in one step.
 * An executable file becomes an application launcher, with icon and categories looked up beside
 * it; a document, a folder or a missing target becomes a link with a file URL. Each value is
 * escaped for its place before it joins the text, because a raw line break would start a new entry
 * line.
 */
#include "platform/ShellLink.h"

#include <QDir>
#include <QFile>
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
    // A reader undoes the string escaping first and the quoting second, so the backslashes added
    // above are doubled here: a dollar sign ends up behind two backslashes, and a backslash
    // becomes four. A percent sign is doubled because a single one would start a field code.
    return quoted.replace(u'\\', QStringLiteral("\\\\")).replace(u'%', QStringLiteral("%%"));
}

QString entryValue(const QString& text) {
    QString value = text;
    // Backslashes come first; otherwise the ones added for line breaks below would be doubled as
    // well.
    value.replace(u'\\', QStringLiteral("\\\\"));
    value.replace(u'\n', QStringLiteral("\\n"));
    value.replace(u'\r', QStringLiteral("\\r"));
    return value;
}

// What a program says about itself in a desktop entry beside it ("plimp.desktop" beside
// "plimp"): its icon and its menu categories. An icon name with a PNG file of that name beside
// the program becomes that file's path, so the launcher shows it without any icon theme.
struct ProgramEntry {
    QString icon;
    QString categories;
};

ProgramEntry programEntryBeside(const QFileInfo& program) {
    constexpr qint64 kLargestEntry = 64 * 1024;
    const QFileInfo entryFile(program.absoluteFilePath() + QStringLiteral(".desktop"));
    QFile file(entryFile.absoluteFilePath());
    if (!entryFile.isFile() || entryFile.size() > kLargestEntry || !file.open(QIODevice::ReadOnly))
        return {};
    ProgramEntry entry;
    bool inMainGroup = false;
    // The read is limited too, in case the file has grown since its size was checked.
    for (const QByteArray& bytes : file.read(kLargestEntry).split('\n')) {
        const QString line = QString::fromUtf8(bytes).trimmed();
        if (line.startsWith(u'[')) {
            // Any other group header ends the main group, so an Icon line belonging to an action
            // further down is not picked up.
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        // Only the first equals sign separates; later ones belong to the value.
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0)
            continue;
        const QString key = line.left(equals).trimmed();
        // The value keeps the escaping it has in the file, so writeShellLink can copy it without
        // calling entryValue.
        const QString value = line.mid(equals + 1).trimmed();
        if (key == QStringLiteral("Icon"))
            entry.icon = value;
        else if (key == QStringLiteral("Categories"))
            entry.categories = value;
    }
    // With no icon name this path ends in a bare ".png", which the check for an empty name below
    // rejects. A name containing a slash is already a path and stays as it is.
    const QFileInfo iconFile(program.dir().filePath(entry.icon + QStringLiteral(".png")));
    if (!entry.icon.isEmpty() && !entry.icon.contains(u'/') && iconFile.isFile())
        entry.icon = entryValue(iconFile.absoluteFilePath());
    return entry;
}

} // namespace

bool writeShellLink(const QString& linkPath, const QString& targetPath, QString* error) {
    const QFileInfo target(targetPath);
    // Only the last suffix is cut, so "Plimp 2.0.desktop" gives "Plimp 2.0". A link called just
    // ".desktop" gives an empty name and takes the target's instead.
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
        const ProgramEntry program = programEntryBeside(target);
        if (!program.icon.isEmpty())
            entry += QStringLiteral("Icon=") + program.icon + u'\n';
        if (!program.categories.isEmpty())
            entry += QStringLiteral("Categories=") + program.categories + u'\n';
    } else {
        entry += QStringLiteral("Type=Link\n");
        entry +=
            QStringLiteral("URL=") + entryValue(QUrl::fromLocalFile(targetPath).toString()) + u'\n';
    }

    // An existing link is replaced only by a successful commit, so a failure leaves it as it was.
    // The result of write needs no check of its own, because commit reports that failure.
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
