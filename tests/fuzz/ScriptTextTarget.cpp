#include "FuzzTargets.h"
#include "ScriptFuzz.h"
#include "Targets.h"
#include "installer/functions/HostFunctions.h"
#include "installer/script/ScriptStartup.h"

namespace zorbel::fuzz {

// Script text as the installer starts it: split into lines, tokenized, parsed and checked, with
// the built-in functions registered. Any text is taken or refused with a message.
int fuzzScriptText(const std::uint8_t* data, std::size_t size) {
    silenceMessageBoxes();
    installer::HostFunctions host;
    installer::TCInterpreterEx interpreter;
    host.attach(interpreter);
    const installer::ScriptStartup startup = installer::startScript(
        QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)), interpreter);
    FUZZ_CHECK((startup.failure == installer::StartupFailure::Parse) == !startup.tree);
    return 0;
}

std::vector<QByteArray> scriptTextSeeds() {
    return scriptSeeds();
}

} // namespace zorbel::fuzz
