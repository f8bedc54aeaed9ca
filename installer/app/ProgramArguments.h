#pragma once

#include <QString>
#include <QStringList>

namespace installer::app {

// What the installer's command line asks for: the setup of the package beside the program
// (no arguments), the removal of an installation (--uninstall LIST) or the usage (--help).
struct ProgramArguments {
    enum class Action { Install, Uninstall, ShowUsage, Refuse };
    Action action = Action::Install;
    QString listPath;
    // Why the arguments are refused: one line in German.
    QString error;
};

// The arguments after the program's name.
ProgramArguments readProgramArguments(const QStringList& arguments);

// The usage in German, naming the program file and the package it reads.
QString programUsage(const QString& programFile);

} // namespace installer::app
