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

namespace installer {
namespace {

QFont msSansSerif(int pixelSize) {
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(pixelSize);
    font.setBold(true);
    return font;
}

void fatalBox(const std::string& text, const char* caption) {
    showMessage({text, caption, MessageIcon::Error});
}

} // namespace

InstallerWindow::InstallerWindow(const QString& programFile, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , packagePath_(packagePathFor(programFile)) {
    KoOrdnerDialog1 = new FolderChooser(this);
    KoOrdnerDialog1->Title = QStringLiteral("Zielordner wählen");
    KoOrdnerDialog1->AllowNewDir = true;
    Timer1.setInterval(StartDelayMilliseconds);
    connect(&Timer1, &QTimer::timeout, this, &InstallerWindow::Timer1Timer);
    buildStartWindow();

    session_.emplace(InstallSession{XML1, uninstallList_});
    scriptUi_ =
        std::make_unique<ScriptUi>(CInterpreterEx1, XML1, *KoOrdnerDialog1, session_->hostFolders);
    defineCoreFunctions(coreHost_, *session_);
    host_.setFallback([this](HostCall& call) {
        return coreHost_.execute(call.interpreter(), call.function(), call.arguments());
    });
    defineSystemFunctions(host_, *session_);
    defineDialogFunctions(host_, *scriptUi_);
    CInterpreterEx1.OnInitialize = [this](Interpreter& sender) {
        CInterpreterEx1Initialize(sender);
    };
    CInterpreterEx1.OnExecuteCustomFunction =
        [this](Interpreter& sender, const FunctionEntry& function, VariableList& localstack) {
            return CInterpreterEx1ExecuteCustomFunction(sender, function, localstack);
        };
    FormCreate();
}

InstallerWindow::~InstallerWindow() {
    // The script's windows go before the interpreter their handlers call.
    scriptUi_.reset();
}

void InstallerWindow::buildStartWindow() {
    setWindowTitle(QStringLiteral("Form1"));
    setFixedSize(StartWindowSize);
    Panel1 = new ScriptPanel(QStringLiteral("Installation wird vorbereitet..."));
    Panel1->setParent(this);
    Panel1->setGeometry(rect());
    Panel1->setFont(msSansSerif(16));
    Label1 = new QLabel(QStringLiteral("Ostrak-Installer 3.0"), Panel1);
    Label1->setFont(msSansSerif(11));
    Label1->setGeometry(105, 88, 104, 13);
    centerOnScreen(this);
}

void InstallerWindow::FormCreate() {
    if (!QFileInfo(packagePath_).isFile()) {
        fatalBox("Install Script " + packagePath_.toStdString() + " nicht gefunden.",
                 "Kritischer Fehler");
        endProgram(1);
        return;
    }
    try {
        XML1.loadPackage(packagePath_);
    } catch (const std::exception& error) {
        const std::string reason = dynamic_cast<const PackageError*>(&error)
                                       ? "ist beschädigt und kann nicht gelesen werden."
                                       : "kann nicht gelesen werden.";
        fatalBox("Das Installationspaket " + packagePath_.toStdString() + " " + reason + "\r" +
                     errorText(error),
                 "Kritischer Fehler");
        endProgram(1);
        return;
    }
    const QByteArray script = XML1.getAttributeText(XML1.root(), "xml.program.text");

    ScriptStartup startup = startScript(script, CInterpreterEx1);
    tree_ = std::move(startup.tree);
    switch (startup.failure) {
    case StartupFailure::None:
        break;
    case StartupFailure::Error:
        fatalBox(startup.message, ApplicationTitle);
        endProgram(1);
        return;
    case StartupFailure::Parse:
        fatalBox("Parsing failed", "Fatal Error");
        endProgram(1);
        return;
    case StartupFailure::Check:
        fatalBox("PreCheck failed", "Fatal Error");
        endProgram(1);
        return;
    }
    state_ = State::Ready;
    Timer1.start();
}

void InstallerWindow::Timer1Timer() {
    Timer1.stop();
    hide();
    scriptUi_->objects().clear();
    state_ = State::Running;

    int exitCode = 0;
    if (!CInterpreterEx1.findDefinition("main")) {
        fatalBox("Das Installationsskript hat keine Funktion main.", "Fatal Error");
        exitCode = 1;
    } else {
        try {
            CInterpreterEx1.callFunction("main");
        } catch (const std::exception& error) {
            // main is over: with nothing left to run, the installer ends after the message.
            showRuntimeError(error);
            exitCode = 1;
        }
    }
    CInterpreterEx1.freeGlobals();
    endProgram(exitCode);
}

void InstallerWindow::CInterpreterEx1Initialize(Interpreter& sender) {
    HostFunctions::registerBuiltins(sender);
}

std::optional<ScriptValue>
InstallerWindow::CInterpreterEx1ExecuteCustomFunction(Interpreter& sender, const FunctionEntry& function,
                                             VariableList& localstack) {
    return host_.execute(sender, function, localstack);
}

void InstallerWindow::endProgram(int exitCode) {
    state_ = State::Ended;
    exitCode_ = exitCode;
    emit ended(exitCode);
}

} // namespace installer
