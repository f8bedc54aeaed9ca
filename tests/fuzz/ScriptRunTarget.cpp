#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/ScriptFuzz.h"
#include "tests/fuzz/Targets.h"
#include "installer/functions/CoreFunctions.h"
#include "installer/package/PackageWriter.h"
#include "installer/script/ScriptStartup.h"

#include <exception>

namespace zorbel::fuzz {
namespace {

// Loop passes and calls: enough for every real install script, few enough to stay far below a
// second.
constexpr std::uint64_t kStepLimit = 200'000;

// The package the scripts run with: a program text and two files.
const installer::PackageTree& package() {
    static const installer::PackageTree kLoaded = [] {
        installer::PackageElement binfiles{"binfiles", {}, {}};
        binfiles.children.push_back({"file", {{"id", "eins"}, {"bin", "12345"}}, {}});
        binfiles.children.push_back({"file", {{"id", "zwei"}, {"bin", QByteArray(300, 'z')}}, {}});
        const installer::PackageElement program{"program", {{"text", "void main() { }"}}, {}};
        installer::PackageTree xml;
        xml.loadFromBytes(installer::writePackage({{"xml", {}, {program, binfiles}}}));
        return xml;
    }();
    return kLoaded;
}

// The built-ins that touch nothing outside the process; every other one fails as it does in the
// console tool. Time stands still, so that a run does not depend on the clock.
void defineHarmlessFunctions(installer::HostFunctions& host, installer::InstallSession& session) {
    using installer::Builtin;
    using installer::HostCall;
    using installer::ScriptValue;
    installer::definePackageFunctions(host, session);
    installer::defineUtilityFunctions(host, session);
    const auto nothing = [](HostCall&) -> std::optional<ScriptValue> {
        return std::nullopt;
    };
    host.define(Builtin::Sleep, nothing);
    host.define(Builtin::MessageBox, nothing);
    host.define(Builtin::Print, nothing);
    host.define(Builtin::GetTickCount, [](HostCall&) { return ScriptValue::ofInt(1000); });
    host.define(Builtin::AskYesNo, [](HostCall&) { return ScriptValue::ofBool(false); });
    host.setFallback([](HostCall& call) -> std::optional<ScriptValue> {
        throw installer::ScriptRuntimeError(call.function().name + ": nicht verfügbar");
    });
}

} // namespace

// A script that starts is run from its main with a limited number of steps: it ends, normally
// or with a runtime error, and never takes the process down.
int fuzzScriptRun(const std::uint8_t* data, std::size_t size) {
    silenceMessageBoxes();
    installer::UninstallList uninstallList;
    installer::InstallSession session{package(), uninstallList};
    installer::HostFunctions host;
    defineHarmlessFunctions(host, session);
    installer::Interpreter interpreter;
    host.attach(interpreter);
    const installer::ScriptStartup startup = installer::startScript(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), interpreter);
    if (startup.failure != installer::StartupFailure::None || !interpreter.findDefinition("main"))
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
