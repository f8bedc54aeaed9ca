/*
 * Loads a script from a package or a plain file, starts it in an interpreter with console
 * functions and, if asked to, calls its main function. Checking and running share every step up to
 * the end of the startup, so a script that fails the check can't be run either. Script errors are
 * shown through the message box function, which is set to the console first, while file errors go
 * straight to printError.
 */
#include "installer/functions/CoreFunctions.h"
#include "installer/package/PackageError.h"
#include "installer/script/MessageBox.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptStartup.h"
#include "tools/kospack/Commands.h"
#include "tools/kospack/ConsoleHost.h"

#include <QFile>
#include <exception>

namespace kospack {
namespace {

// A package (".kosp") brings its script in xml.program.text; any other file is the script.
bool loadScript(const QString& path, installer::package::PackageTree& package, QByteArray& script) {
    // Only the file name decides, in any case: "Setup.KOSP" is loaded as a package.
    if (path.endsWith(QLatin1String(".kosp"), Qt::CaseInsensitive)) {
        try {
            package.loadPackage(path);
        } catch (const installer::package::PackageError& error) {
            printError(QString::fromUtf8(error.what()));
            return false;
        }
        // The same path that buildPackage writes the script to. The package stays loaded for the
        // caller, whose session is built on it.
        script = package.getAttributeText(package.root(), "xml.program.text");
        return true;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        printError(QStringLiteral("Die Datei %1 kann nicht gelesen werden.").arg(path));
        return false;
    }
    script = file.readAll();
    return true;
}

} // namespace

int checkScript(const QString& path, bool run) {
    // Has to come before the script is started, because parser messages already go through this
    // function.
    useConsoleMessageBoxes();
    // Declared ahead of the session, host and interpreter, so it is destroyed after them. For a
    // plain script file it stays empty.
    installer::package::PackageTree package;
    QByteArray script;
    if (!loadScript(path, package, script))
        return Failure;

    installer::functions::UninstallList uninstallList;
    installer::functions::InstallSession session{package, uninstallList};
    installer::functions::HostFunctions host;
    // The host gets its core and console functions before it is attached to the interpreter.
    installer::functions::defineCoreFunctions(host, session);
    defineConsoleFunctions(host);
    installer::script::Interpreter interpreter;
    host.attach(interpreter);

    const installer::script::ScriptStartup startup =
        installer::script::startScript(script, interpreter);
    // Only this kind of failure is shown here; the others return Failure without a further
    // message.
    if (startup.failure == installer::script::StartupFailure::Error)
        installer::script::showMessage(
            {startup.message, "Installer", installer::script::MessageIcon::Error});
    if (startup.failure != installer::script::StartupFailure::None)
        return Failure;
    if (!run)
        return Success;

    // Looked up only for a run, so a script without main still passes the check.
    if (!interpreter.findDefinition("main")) {
        printError(QStringLiteral("Das Skript hat keine Funktion main."));
        return Failure;
    }
    try {
        interpreter.callFunction("main");
    } catch (const std::exception& error) {
        // The installer shows these in an error box captioned with its title.
        installer::script::showMessage({installer::script::errorText(error), "Installer",
                                        installer::script::MessageIcon::Error});
        return Failure;
    }
    interpreter.freeGlobals();
    return Success;
}

} // namespace kospack
