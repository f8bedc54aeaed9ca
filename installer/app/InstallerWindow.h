#pragma once

#include "installer/app/FolderChooser.h"
#include "installer/app/ScriptUi.h"
#include "installer/functions/HostFunctions.h"
#include "installer/functions/InstallSession.h"
#include "installer/functions/UninstallList.h"
#include "installer/package/PackageReader.h"
#include "installer/script/Interpreter.h"
#include "installer/script/SyntaxNode.h"

#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;

namespace installer::app {

class ScriptPanel;

// The installer's main form: the small start window. Creating it loads the package beside the
// program, prepares and checks the script; 600 ms after it is shown the script's main runs, and
// the program ends when main returns.
class InstallerWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr QSize kStartWindowSize{314, 113};
    static constexpr int kStartDelayMilliseconds = 600;

    enum class State { Preparing, Ready, Running, Ended };

    // programFile: the installer's own program file; the package lies beside it.
    explicit InstallerWindow(const QString& programFile, QWidget* parent = nullptr);
    ~InstallerWindow() override;

    State state() const { return state_; }
    int exitCode() const { return exitCode_; }
    QString packagePath() const { return packagePath_; }

    script::Interpreter& interpreter() { return interpreter_; }
    ScriptUi& scriptUi() { return *scriptUi_; }
    functions::UninstallList& uninstallList() { return uninstallList_; }
    FolderChooser& folderChooser() { return *folderChooser_; }
    QTimer& startTimer() { return startTimer_; }

signals:
    // The program is to end, with this exit code.
    void ended(int exitCode);

private:
    void loadPackageAndScript();
    void runMain();
    void registerBuiltins(script::Interpreter& sender);
    std::optional<script::ScriptValue>
    executeHostFunction(script::Interpreter& sender,
                                         const script::FunctionEntry& function,
                                         script::VariableList& locals);
    void buildStartWindow();
    void endProgram(int exitCode);

    QString packagePath_;
    State state_ = State::Preparing;
    int exitCode_ = 0;

    package::PackageTree package_;
    QTimer startTimer_;
    ScriptPanel* startPanel_ = nullptr;
    QLabel* versionLabel_ = nullptr;
    FolderChooser* folderChooser_ = nullptr;
    functions::UninstallList uninstallList_;
    std::optional<functions::InstallSession> session_;
    functions::HostFunctions coreHost_; // the functions without windows, shared with kospack
    functions::HostFunctions host_;
    std::unique_ptr<script::SyntaxTree> tree_;
    script::Interpreter interpreter_;
    std::unique_ptr<ScriptUi> scriptUi_;
};

} // namespace installer::app
