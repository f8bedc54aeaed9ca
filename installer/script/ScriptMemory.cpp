/*
 * Keeps one process-wide count of the bytes charged to script data, changed atomically so that
 * threads can share it without a lock.
 */
#include "installer/script/ScriptMemory.h"

#include "installer/script/RuntimeError.h"

#include <atomic>

namespace installer::script {

namespace {

std::atomic<size_t> usedBytes{0};

} // namespace

void ScriptMemory::charge(size_t bytes) {
    size_t used = usedBytes.load(std::memory_order_relaxed);
    do {
        // Subtracting from the limit cannot wrap while releases match charges: with 200 MB used,
        // 60 MB more exceeds the 56 MB left and is refused. A failed exchange reloads used, and
        // the test runs again.
        if (bytes > kLimit - used)
            throw ScriptRuntimeError("Laufzeitfehler im C-Interpreter:\rSpeichergrenze für "
                                     "Skriptdaten überschritten (" +
                                     std::to_string(kLimit / (1024 * 1024)) + " MB).");
    } while (!usedBytes.compare_exchange_weak(used, used + bytes, std::memory_order_relaxed));
}

void ScriptMemory::release(size_t bytes) noexcept {
    usedBytes.fetch_sub(bytes, std::memory_order_relaxed);
}

size_t ScriptMemory::used() {
    return usedBytes.load(std::memory_order_relaxed);
}

} // namespace installer::script
