/*
 * A script is run here from source to result: boxes are redirected into the returned record, the
 * built-in functions are defined and attached to an interpreter, the script is started, and main
 * is called only if start-up succeeded. The box function refers to the local record, so it has to
 * be reset before returning.
 */
#include "tests/installer/ScriptHarness.h"

#include "installer/functions/CoreFunctions.h"
#include "installer/script/ScriptStartup.h"

std::string ScriptRun::output() const {
    std::string text;
    for (const std::string& line : printed)
        text += (text.empty() ? "" : "|") + line;
    return text;
}

ScriptRun runScript(const std::string& source, const installer::package::PackageTree* package,
                    std::optional<std::uint64_t> stepLimit) {
    using namespace installer;
    ScriptRun run;
    installer::script::setMessageBoxFunction([&run](const installer::script::Message& message) {
        run.boxes.push_back(message);
        return true;
    });
    const installer::package::PackageTree empty;
    installer::functions::UninstallList uninstallList;
    installer::functions::InstallSession session{package ? *package : empty, uninstallList};
    installer::functions::HostFunctions host;
    defineCoreFunctions(host, session);
    host.define(installer::functions::Builtin::MessageBox,
                [&run](installer::functions::HostCall& call)
                    -> std::optional<installer::script::ScriptValue> {
                    // The script's own messages are kept apart from the boxes recorded above, and
                    // the call gives the script no value.
                    run.printed.push_back(call.text("s1"));
                    return std::nullopt;
                });
    installer::script::Interpreter interpreter;
    host.attach(interpreter);
    const installer::script::ScriptStartup startup =
        startScript(QByteArray::fromStdString(source), interpreter);
    run.started = startup.failure == installer::script::StartupFailure::None;
    run.error = startup.message;
    // The limit is set after start-up, just before main is called.
    if (stepLimit)
        interpreter.setStepLimit(*stepLimit);
    if (run.started) {
        try {
            run.result = interpreter.callFunction("main");
        } catch (const std::exception& error) {
            // A runtime error leaves result empty, but what was printed and listed before it is
            // still returned.
            run.error = error.what();
        }
    }
    run.uninstallLines = uninstallList.lines();
    installer::script::setMessageBoxFunction({});
    return run;
}
