/*
 * Turns the command line into one call of a kospack command and returns its result as the exit
 * code. runCommand picks the command by its first argument, and build reads the options of the
 * only command that has some. Wrong arguments end in usage(), and exceptions that leave a command
 * are caught in main.
 */
#include "installer/script/RuntimeError.h"
#include "tools/kospack/Commands.h"

#include <QCoreApplication>
#include <QStringList>

namespace {

// Returns the exit code as well, so a caller can print the help and leave in one statement.
int usage() {
    kospack::printError(
        QStringLiteral("Aufruf:\n"
                       "  kospack build AUSGABE.kosp --script DATEI [--file ID=PFAD]...\n"
                       "  kospack list PAKET\n"
                       "  kospack check PAKET|SKRIPT\n"
                       "  kospack run PAKET|SKRIPT"));
    return kospack::BadArguments;
}

int build(const QStringList& arguments) {
    if (arguments.isEmpty())
        return usage();
    QString script;
    std::vector<kospack::PackagedFile> files;
    // Element 0 is the output path, so options start at 1. Each one takes the argument after it as
    // its value.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& option = arguments[i];
        if (i + 1 >= arguments.size())
            return usage();
        const QString& value = arguments[++i];
        // A second --script no longer meets this condition and falls through to usage().
        if (option == QLatin1String("--script") && script.isEmpty()) {
            script = value;
        } else if (option == QLatin1String("--file")) {
            const qsizetype equals = value.indexOf(QLatin1Char('='));
            // The first equals sign splits, so "3=a=b" means id "3" and path "a=b". This refuses a
            // missing sign (-1), an empty id (0) and an empty path.
            if (equals <= 0 || equals + 1 == value.size())
                return usage();
            files.push_back({value.left(equals), value.mid(equals + 1)});
        } else {
            return usage();
        }
    }
    if (script.isEmpty())
        return usage();
    return kospack::buildPackage(arguments.front(), script, files);
}

int runCommand(QStringList arguments) {
    if (arguments.isEmpty())
        return usage();
    const QString command = arguments.takeFirst();
    if (command == QLatin1String("build"))
        return build(arguments);
    // The remaining commands take exactly one argument, so front() is valid in all the calls
    // below.
    if (arguments.size() != 1)
        return usage();
    if (command == QLatin1String("list"))
        return kospack::listPackage(arguments.front());
    if (command == QLatin1String("check"))
        return kospack::checkScript(arguments.front(), false);
    if (command == QLatin1String("run"))
        return kospack::checkScript(arguments.front(), true);
    return usage();
}

} // namespace

int main(int argc, char** argv) {
    // Must exist before QCoreApplication::arguments() is called; mid(1) then drops the program
    // name.
    QCoreApplication application(argc, argv);
    // Error texts may contain the scripts' "\r" line breaks, which printError doesn't convert, so
    // the handler replaces them.
    try {
        return runCommand(QCoreApplication::arguments().mid(1));
    } catch (const std::exception& error) {
        // An error no command handled (running out of memory above all) still ends with a message.
        kospack::printError(
            QString::fromStdString(installer::script::errorText(error)).replace('\r', '\n'));
        return kospack::Failure;
    }
}
