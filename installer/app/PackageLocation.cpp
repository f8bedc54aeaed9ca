/*
 * Derives the path from the program's name alone, without checking that the package exists.
 */
#include "installer/app/PackageLocation.h"

#include <QFileInfo>

namespace installer::app {

QString packagePathFor(const QString& programFile) {
    const QFileInfo program(programFile);
    const QString name = program.fileName();
    const qsizetype dot = name.indexOf(u'.');
    const QString stem = dot < 0 ? QString() : name.left(dot + 1);
    QString folder = program.absolutePath();
    // A root folder already ends in a slash, so "/" stays as it is while "/opt" becomes "/opt/".
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder + stem + QStringLiteral("kosp");
}

} // namespace installer::app
