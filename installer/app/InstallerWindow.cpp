/*
 * Prepares a script from a package during construction, later runs its main from a timer and
 * reports the exit code through a signal. The constructor sets up the session, the script's
 * windows, the function tables and the interpreter's callbacks before it loads the package,
 * because starting the script already uses the interpreter. Script calls go to host_, whose
 * fallback hands them to coreHost_. The state moves from Preparing through Ready and Running to
 * Ended, while a failed load goes straight to Ended.
 */
#include "installer/app/InstallerWindow.h"

#include "installer/app/DialogFunctions.h"
#include "installer/app/PackageLocation.h"
#include "installer/app/ScriptWidgets.h"
#include "installer/app/SystemFunctions.h"
#include "installer/app/WidgetMessageBoxes.h"
#include "installer/app/WindowPlacement.h"
#include "installer/functions/CoreFunctions.h"
#include "installer/package/PackageError.h"
#include "installer/script/RuntimeError.h"
#include "installer/script/ScriptStartup.h"

#include <QFileInfo>
#include <QLabel>

namespace installer::app {

namespace {

// Sized in pixels rather than points, so the text keeps its proportion to the fixed start window
// at any screen DPI.
QFont msSansSerif(int pixelSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void fatalBox(const std::string& text, const char* caption) {
    script::showMessage({text, caption, script::MessageIcon::Error});
}

} // namespace

InstallerWindow::InstallerWindow(const QString& programFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , packagePath_(packagePathFor(programFile)) {
    folderChooser_ = new FolderChooser(this);
    folderChooser_->title = QStringLiteral("Zielordner wählen");
    folderChooser_->allowNewDir = true;
    startTimer_.setInterval(kStartDelayMilliseconds);
    connect(&startTimer_, &QTimer::timeout, this, &InstallerWindow::runMain);
    buildStartWindow();

    // The session has to exist first: ScriptUi takes its hostFolders, and the function definitions
    // below take the session itself.
    session_.emplace(functions::InstallSession{package_, uninstallList_});
    scriptUi_ = std::make_unique<ScriptUi>(interpreter_, package_, *folderChooser_,
                                           session_->hostFolders);
    defineCoreFunctions(coreHost_, *session_);
    host_.setFallback([this](functions::HostCall& call) {
        return coreHost_.execute(call.interpreter(), call.function(), call.arguments());
    });
    defineSystemFunctions(host_, *session_, *folderChooser_);
    defineDialogFunctions(host_, *scriptUi_);
    interpreter_.onInitialize = [this](script::Interpreter& sender) {
        registerBuiltins(sender);
    };
    interpreter_.onExecuteCustomFunction = [this](script::Interpreter& sender,
                                                      const script::FunctionEntry& function,
                                                      script::VariableList& locals) {
        return executeHostFunction(sender, function, locals);
    };
    loadPackageAndScript();
}

InstallerWindow::~InstallerWindow() {
    // The script's windows go before the interpreter their handlers call.
    scriptUi_.reset();
}

void InstallerWindow::buildStartWindow() {
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(kStartWindowSize);
    startPanel_ = new ScriptPanel(QStringLiteral("Installation wird vorbereitet..."));
    startPanel_->setParent(this);
    startPanel_->setGeometry(rect());
    startPanel_->setFont(msSansSerif(16));
    versionLabel_ = new QLabel(QStringLiteral("Ostrak-Installer 3.0"), startPanel_);
    versionLabel_->setFont(msSansSerif(11));
    versionLabel_->setGeometry(105, 88, 104, 13);
    centerOnScreen(this);
}

void InstallerWindow::loadPackageAndScript() {
    if (!QFileInfo(packagePath_).isFile()) {
        fatalBox("Install Script " + packagePath_.toStdString() + " nicht gefunden.",
                 "Kritischer Fehler");
        endProgram(1);
        return;
    }
    try {
        package_.loadPackage(packagePath_);
    } catch (const std::exception& error) {
        // The exception's type changes the wording alone: a PackageError is reported as damage,
        // other exceptions as unreadable, and both end with exit code 1.
        const std::string reason = dynamic_cast<const package::PackageError*>(&error)
                                       ? "ist beschädigt und kann nicht gelesen werden."
                                       : "kann nicht gelesen werden.";
        fatalBox("Das Installationspaket " + packagePath_.toStdString() + " " + reason + "\r" +
                     script::errorText(error),
                 "Kritischer Fehler");
        endProgram(1);
        return;
    }
    const QByteArray script = package_.getAttributeText(package_.root(), "xml.program.text");

    script::ScriptStartup startup = startScript(script, interpreter_);
    // The tree moves into a member and so outlives this call; declared before interpreter_, it is
    // also destroyed after it.
    tree_ = std::move(startup.tree);
    switch (startup.failure) {
    case script::StartupFailure::None:
        break;
    case script::StartupFailure::Error:
        fatalBox(startup.message, kApplicationTitle);
        endProgram(1);
        return;
    case script::StartupFailure::Parse:
        fatalBox("Parsing failed", "Fatal Error");
        endProgram(1);
        return;
    case script::StartupFailure::Check:
        fatalBox("PreCheck failed", "Fatal Error");
        endProgram(1);
        return;
    }
    // Reached when startup reports no failure. The delay counts from here, but runMain waits until
    // an event loop delivers the timeout, so the constructor returns first.
    state_ = State::Ready;
    startTimer_.start();
}

void InstallerWindow::runMain() {
    // A QTimer repeats by default. Without this stop, the event loop of a modal script window
    // would deliver another timeout and start main a second time.
    startTimer_.stop();
    hide();
    scriptUi_->objects().clear();
    state_ = State::Running;

    int exitCode = 0;
    if (!interpreter_.findDefinition("main")) {
        fatalBox("Das Installationsskript hat keine Funktion main.", "Fatal Error");
        exitCode = 1;
    } else {
        try {
            interpreter_.callFunction("main");
        } catch (const std::exception& error) {
            // main is over: with nothing left to run, the installer ends after the message.
            showRuntimeError(error);
            exitCode = 1;
        }
    }
    // Done after a missing main or a script error too, and before the ended signal goes out.
    interpreter_.freeGlobals();
    endProgram(exitCode);
}

void InstallerWindow::registerBuiltins(script::Interpreter& sender) {
    functions::HostFunctions::registerBuiltins(sender);
}

std::optional<script::ScriptValue>
InstallerWindow::executeHostFunction(script::Interpreter& sender,
                                                      const script::FunctionEntry& function,
                                                      script::VariableList& locals) {
    return host_.execute(sender, function, locals);
}

void InstallerWindow::endProgram(int exitCode) {
    // Stored before the signal so that receivers can read both. When loading fails inside the
    // constructor, nobody outside is connected yet, so the creator has to look at state() and
    // exitCode().
    state_ = State::Ended;
    exitCode_ = exitCode;
    emit ended(exitCode);
}

} // namespace installer::app
