#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace zorbel::fuzz {

// One input from outside the program. `fuzzOne` takes any bytes and returns 0; it aborts (with
// a message on stderr) only when the program under test did something it must never do. The
// fuzzers and the regression test share it.
struct FuzzTarget {
    std::string_view name;
    int (*fuzzOne)(const std::uint8_t* data, std::size_t size);
    // A few good inputs made by the program's own writers: where fuzzing starts.
    std::vector<QByteArray> (*seeds)();
};

std::span<const FuzzTarget> fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);

// Sets up what every target expects once per process: a private home folder (settings, data
// folder, picture cache) and an offscreen GUI application.
void prepareFuzzEnvironment();

// Aborts when the program broke one of its promises; libFuzzer keeps the input.
[[noreturn]] void fuzzFailure(const char* what);

} // namespace zorbel::fuzz

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::zorbel::fuzz::fuzzFailure(#condition);                                               \
    } while (false)
