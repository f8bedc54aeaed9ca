#include "tests/installer/ScriptHarness.h"

#include "installer/functions/CoreFunctions.h"
#include "installer/script/ScriptStartup.h"

std::string ScriptRun::output() const {
    std::string text;
    for (const std::string& line : printed)
        text += (text.empty() ? "" : "|") + line;
    return text;
}

ScriptRun runScript(const std::string& source, const installer::PackageTree* package,
                    std::optional<std::uint64_t> stepLimit) {
    using namespace installer;
    ScriptRun run;
    setMessageBoxFunction([&run](const Message& message) {
        run.boxes.push_back(message);
        return true;
    });
    const PackageTree empty;
    UninstallList uninstallList;
    InstallSession session{package ? *package : empty, uninstallList};
    HostFunctions host;
    defineCoreFunctions(host, session);
    host.define(Builtin::MessageBox, [&run](HostCall& call) -> std::optional<ScriptValue> {
        run.printed.push_back(call.text("s1"));
        return std::nullopt;
    });
    Interpreter interpreter;
    host.attach(interpreter);
    const ScriptStartup startup = startScript(QByteArray::fromStdString(source), interpreter);
    run.started = startup.failure == StartupFailure::None;
    run.error = startup.message;
    if (stepLimit)
        interpreter.setStepLimit(*stepLimit);
    if (run.started) {
        try {
            run.result = interpreter.callFunction("main");
        } catch (const std::exception& error) {
            run.error = error.what();
        }
    }
    run.uninstallLines = uninstallList.lines();
    setMessageBoxFunction({});
    return run;
}
