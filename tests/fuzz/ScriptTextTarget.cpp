#include "installer/functions/HostFunctions.h"
#include "installer/script/ScriptStartup.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/ScriptFuzz.h"
#include "tests/fuzz/Targets.h"

namespace zorbel::fuzz {

// Script text as the installer starts it: split into lines, tokenized, parsed and checked, with
// the built-in functions registered. Any text is taken or refused with a message.
int fuzzScriptText(const std::uint8_t* data, std::size_t size) {
    silenceMessageBoxes();
    installer::functions::HostFunctions host;
    installer::script::Interpreter interpreter;
    host.attach(interpreter);
    const installer::script::ScriptStartup startup = installer::script::startScript(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), interpreter);
    using installer::script::StartupFailure;
    // A text that did not parse has no tree; one refused by an error (a number literal that is
    // no number, a limit) says why.
    FUZZ_CHECK(startup.tree || startup.failure == installer::script::StartupFailure::Parse ||
               startup.failure == installer::script::StartupFailure::Error);
    FUZZ_CHECK(startup.failure != installer::script::StartupFailure::Parse || !startup.tree);
    FUZZ_CHECK(startup.failure != installer::script::StartupFailure::Error ||
               !startup.message.empty());
    return 0;
}

std::vector<QByteArray> scriptTextSeeds() {
    return scriptSeeds();
}

} // namespace zorbel::fuzz
