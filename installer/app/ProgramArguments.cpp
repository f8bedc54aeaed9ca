/*
 * Turns the command line into one action, with a list path or a German error where the action
 * needs it, and builds the usage text. Nothing is shown or run here; the caller acts on the
 * result.
 */
#include "installer/app/ProgramArguments.h"

#include "installer/app/PackageLocation.h"

#include <QFileInfo>

namespace installer::app {

ProgramArguments readProgramArguments(const QStringList& arguments) {
    ProgramArguments read;
    if (arguments.isEmpty())
        return read;
    const QString& first = arguments.front();
    // Help counts when it stands alone; "--help x" falls through to the last branch and is refused
    // as unknown.
    if ((first == QLatin1String("--help") || first == QLatin1String("-h")) &&
        arguments.size() == 1) {
        read.action = ProgramArguments::Action::ShowUsage;
    } else if (first == QLatin1String("--uninstall") && arguments.size() == 2) {
        read.action = ProgramArguments::Action::Uninstall;
        read.listPath = arguments[1];
    } else if (first == QLatin1String("--uninstall")) {
        // Reached with a missing list or with extra arguments, since exactly two were accepted
        // above.
        read.action = ProgramArguments::Action::Refuse;
        read.error = QStringLiteral("--uninstall braucht genau eine Deinstallationsliste");
    } else {
        read.action = ProgramArguments::Action::Refuse;
        read.error = QStringLiteral("unbekanntes Argument: ") + first;
    }
    return read;
}

QString programUsage(const QString& programFile) {
    const QString program = QFileInfo(programFile).fileName();
    // Both names go into one arg call, so a "%2" inside the program's name is not replaced in
    // turn.
    return QStringLiteral(
               "Aufruf: %1 [--uninstall LISTE]\n"
               "Ohne Argumente installiert das Programm, was das Paket %2 neben ihm enthält.\n"
               "  --uninstall LISTE  entfernt nach einer Rückfrage, was die Installation angelegt\n"
               "                     und in der Deinstallationsliste LISTE vermerkt hat\n"
               "  --help             zeigt diese Hilfe\n")
        .arg(program, QFileInfo(packagePathFor(programFile)).fileName());
}

} // namespace installer::app
