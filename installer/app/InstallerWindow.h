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

    script::Interpreter& interpreter() { return cInterpreterEx1_; }
    ScriptUi& scriptUi() { return *scriptUi_; }
    functions::UninstallList& uninstallList() { return uninstallList_; }
    FolderChooser& folderDialog() { return *koOrdnerDialog1_; }
    QTimer& startTimer() { return timer1_; }

signals:
    // The program is to end, with this exit code.
    void ended(int exitCode);

private:
    void formCreate();
    void timer1Timer();
    void cInterpreterEx1Initialize(script::Interpreter& sender);
    std::optional<script::ScriptValue>
    cInterpreterEx1ExecuteCustomFunction(script::Interpreter& sender,
                                         const script::FunctionEntry& function,
                                         script::VariableList& localstack);
    void buildStartWindow();
    void endProgram(int exitCode);

    QString packagePath_;
    State state_ = State::Preparing;
    int exitCode_ = 0;

    package::PackageTree xmL1_;
    QTimer timer1_;
    ScriptPanel* panel1_ = nullptr;
    QLabel* label1_ = nullptr;
    FolderChooser* koOrdnerDialog1_ = nullptr;
    functions::UninstallList uninstallList_;
    std::optional<functions::InstallSession> session_;
    functions::HostFunctions coreHost_; // the functions without windows, shared with kospack
    functions::HostFunctions host_;
    std::unique_ptr<script::SyntaxTree> tree_;
    script::Interpreter cInterpreterEx1_;
    std::unique_ptr<ScriptUi> scriptUi_;
};

} // namespace installer::app
