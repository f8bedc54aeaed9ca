#pragma once

#include "installer/app/ScriptUi.h"
#include "installer/app/FolderChooser.h"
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

namespace installer {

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

    Interpreter& interpreter() { return cInterpreterEx1_; }
    ScriptUi& scriptUi() { return *scriptUi_; }
    UninstallList& uninstallList() { return uninstallList_; }
    FolderChooser& folderDialog() { return *koOrdnerDialog1_; }
    QTimer& startTimer() { return timer1_; }

signals:
    // The program is to end, with this exit code.
    void ended(int exitCode);

private:
    void formCreate();
    void timer1Timer();
    void cInterpreterEx1Initialize(Interpreter& sender);
    std::optional<ScriptValue> cInterpreterEx1ExecuteCustomFunction(Interpreter& sender,
                                                                    const FunctionEntry& function,
                                                                    VariableList& localstack);
    void buildStartWindow();
    void endProgram(int exitCode);

    QString packagePath_;
    State state_ = State::Preparing;
    int exitCode_ = 0;

    PackageTree xmL1_;
    QTimer timer1_;
    ScriptPanel* panel1_ = nullptr;
    QLabel* label1_ = nullptr;
    FolderChooser* koOrdnerDialog1_ = nullptr;
    UninstallList uninstallList_;
    std::optional<InstallSession> session_;
    HostFunctions coreHost_; // the functions without windows, shared with kospack
    HostFunctions host_;
    std::unique_ptr<SyntaxTree> tree_;
    Interpreter cInterpreterEx1_;
    std::unique_ptr<ScriptUi> scriptUi_;
};

} // namespace installer
