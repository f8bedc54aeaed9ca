/*
 * Connects libFuzzer's entry points to the one target chosen at build time. Initialisation looks
 * the target up, so an unknown name aborts before any input runs; later calls reuse the pointer
 * kept in target().
 */
#include "tests/fuzz/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>

// One libFuzzer program per target; ZORBEL_FUZZ_TARGET names it.
namespace {

const zorbel::fuzz::FuzzTarget& target() {
    static const zorbel::fuzz::FuzzTarget* const found =
        zorbel::fuzz::findFuzzTarget(ZORBEL_FUZZ_TARGET);
    if (!found) {
        std::fprintf(stderr, "no fuzz target named %s\n", ZORBEL_FUZZ_TARGET);
        std::abort();
    }
    return *found;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    zorbel::fuzz::prepareFuzzEnvironment();
    target();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return target().fuzzOne(data, size);
}
