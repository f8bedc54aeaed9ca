#include "installer/functions/CoreFunctions.h"
#include "installer/package/PackageWriter.h"
#include "installer/script/ScriptStartup.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/ScriptFuzz.h"
#include "tests/fuzz/Targets.h"

#include <exception>

namespace zorbel::fuzz {
namespace {

// Loop passes and calls: enough for every real install script, few enough to stay far below a
// second.
constexpr std::uint64_t kStepLimit = 200'000;

// The package the scripts run with: a program text and two files.
const installer::package::PackageTree& package() {
    static const installer::package::PackageTree kLoaded = [] {
        installer::package::PackageElement binfiles{"binfiles", {}, {}};
        binfiles.children.push_back({"file", {{"id", "eins"}, {"bin", "12345"}}, {}});
        binfiles.children.push_back({"file", {{"id", "zwei"}, {"bin", QByteArray(300, 'z')}}, {}});
        const installer::package::PackageElement program{
            "program", {{"text", "void main() { }"}}, {}};
        installer::package::PackageTree xml;
        xml.loadFromBytes(installer::package::writePackage({{"xml", {}, {program, binfiles}}}));
        return xml;
    }();
    return kLoaded;
}

// The built-ins that touch nothing outside the process; every other one fails as it does in the
// console tool. Time stands still, so that a run does not depend on the clock.
void defineHarmlessFunctions(installer::functions::HostFunctions& host,
                             installer::functions::InstallSession& session) {
    using installer::functions::Builtin;
    using installer::functions::HostCall;
    using installer::script::ScriptValue;
    installer::functions::definePackageFunctions(host, session);
    installer::functions::defineUtilityFunctions(host, session);
    const auto nothing =
        [](installer::functions::HostCall&) -> std::optional<installer::script::ScriptValue> {
        return std::nullopt;
    };
    host.define(installer::functions::Builtin::Sleep, nothing);
    host.define(installer::functions::Builtin::MessageBox, nothing);
    host.define(installer::functions::Builtin::Print, nothing);
    host.define(installer::functions::Builtin::GetTickCount, [](installer::functions::HostCall&) {
        return installer::script::ScriptValue::ofInt(1000);
    });
    host.define(installer::functions::Builtin::AskYesNo, [](installer::functions::HostCall&) {
        return installer::script::ScriptValue::ofBool(false);
    });
    host.setFallback(
        [](installer::functions::HostCall& call) -> std::optional<installer::script::ScriptValue> {
            throw installer::script::ScriptRuntimeError(call.function().name + ": nicht verfügbar");
        });
}

} // namespace

// A script that starts is run from its main with a limited number of steps: it ends, normally
// or with a runtime error, and never takes the process down.
int fuzzScriptRun(const std::uint8_t* data, std::size_t size) {
    silenceMessageBoxes();
    installer::functions::UninstallList uninstallList;
    installer::functions::InstallSession session{package(), uninstallList};
    installer::functions::HostFunctions host;
    defineHarmlessFunctions(host, session);
    installer::script::Interpreter interpreter;
    host.attach(interpreter);
    const installer::script::ScriptStartup startup = installer::script::startScript(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), interpreter);
    if (startup.failure != installer::script::StartupFailure::None ||
        !interpreter.findDefinition("main"))
        return 0;
    interpreter.setStepLimit(kStepLimit);
    try {
        interpreter.callFunction("main");
    } catch (const std::exception&) {
        // The installer shows it in a box and goes on.
    }
    interpreter.freeGlobals();
    return 0;
}

std::vector<QByteArray> scriptRunSeeds() {
    return scriptSeeds();
}

} // namespace zorbel::fuzz
