/*
 * Provides the script's general helpers: text and number conversion, replacing, hashing, colours,
 * time, random numbers and array sizes. Most are stateless; the random generator advances the seed
 * in the session, and resizing an array changes the variables of the running call.
 */
#include "installer/functions/CoreFunctions.h"
#include "installer/functions/TextFunctions.h"

#include <chrono>
#include <thread>

namespace installer::functions {

void defineUtilityFunctions(HostFunctions& host, InstallSession& session) {
    host.define(Builtin::IntToStr, [](HostCall& call) {
        return script::ScriptValue::ofText(std::to_string(call.integer("i1")));
    });
    host.define(Builtin::Chr, [](HostCall& call) {
        // Only the low byte counts: 321 gives the same character as 65, and 0 gives a text of one
        // null byte.
        return script::ScriptValue::ofText(std::string(1, char(call.integer("i1") & 0xFF)));
    });
    host.define(Builtin::Replace, [](HostCall& call) {
        return script::ScriptValue::ofText(
            replaceRepeatedly(call.text("s1"), call.text("s2"), call.text("s3")));
    });
    host.define(Builtin::MD5, [](HostCall& call) {
        return script::ScriptValue::ofText(md5Hex(call.text("text")));
    });
    host.define(Builtin::Rgb, [](HostCall& call) {
        const int32_t red = call.integer("r") & 255;
        const int32_t green = call.integer("g") & 255;
        const int32_t blue = call.integer("b") & 255;
        // Red takes the lowest byte: 255, 128, 0 gives 255 + 32768 = 33023.
        return script::ScriptValue::ofInt(red + 256 * green + 65536 * blue);
    });
    host.define(Builtin::GetTickCount, [](HostCall&) {
        const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
        const auto milliseconds =
            std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart).count();
        // Keeps the low 32 bits, so the count turns negative in its upper half and wraps after
        // about 49.7 days. Scripts can use differences, not absolute values.
        return script::ScriptValue::ofInt(int32_t(uint32_t(milliseconds)));
    });
    // The session must outlive the host functions, as each draw updates its seed. From seed 0 the
    // first draw sets the seed to 1 and returns 0 for every range.
    host.define(Builtin::Random, [&session](HostCall& call) {
        return script::ScriptValue::ofInt(nextRandom(session.randomSeed, call.integer("i1")));
    });
    host.define(Builtin::Sleep, [](HostCall& call) -> std::optional<script::ScriptValue> {
        const int32_t wait = call.integer("wait");
        // Zero and negative waits return at once; a positive one blocks the calling thread.
        if (wait > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(wait));
        return std::nullopt;
    });
    host.define(Builtin::SetArraySize, [](HostCall& call) -> std::optional<script::ScriptValue> {
        const std::string name = call.text("name");
        const int32_t size = call.integer("arraysize");
        call.interpreter().setarraysize(&call.arguments(), name, size);
        return std::nullopt;
    });
}

} // namespace installer::functions
