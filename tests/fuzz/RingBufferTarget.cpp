/*
 * Applies one sequence of operations, decoded from the input, to the ring buffer and to a deque,
 * and checks that both agree. The deque keeps the oldest byte in front: a write appends, a
 * consuming read erases from the front. The seed is written in the same encoding, so the order in
 * which the loop takes its bytes and the order in the script must change together.
 */
#include "game/net/RingBuffer.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"

#include <deque>

namespace zorbel::fuzz {
namespace {

// The last entry is the number of operations and bounds the choice in the loop.
enum Operation { kWrite, kRead, kPeek, kPeekBack, kOperations };

} // namespace

// A connection's byte ring under any order of writes and reads, compared with a plain queue:
// the capacity comes first, then operations with their sizes.
int fuzzRingBuffer(const std::uint8_t* data, std::size_t size) {
    FuzzInput input(data, size);
    // One is added so that the capacity is at least 1.
    net::RingBuffer ring(1 + input.byte());
    std::deque<std::uint8_t> model;
    while (!input.atEnd()) {
        const int operation = input.below(kOperations);
        const std::size_t n = input.byte();
        switch (operation) {
        case kWrite: {
            const auto bytes = input.take(n);
            // The model holds at most the capacity, so the subtraction cannot wrap. A write goes
            // in whole or not at all; the count check below the switch shows that a refused one
            // left nothing behind.
            const bool fits = bytes.size() <= ring.capacity() - model.size();
            FUZZ_CHECK(ring.write(bytes.data(), bytes.size()) == fits);
            if (fits)
                model.insert(model.end(), bytes.begin(), bytes.end());
            break;
        }
        case kRead:
        case kPeek: {
            const std::vector<std::uint8_t> block = ring.read(n, operation == kRead);
            // Asking for more than is stored yields an empty block and consumes nothing.
            if (n > model.size()) {
                FUZZ_CHECK(block.empty());
                break;
            }
            FUZZ_CHECK(std::equal(block.begin(), block.end(), model.begin(), model.begin() + n));
            FUZZ_CHECK(block.size() == n);
            if (operation == kRead)
                model.erase(model.begin(), model.begin() + static_cast<std::ptrdiff_t>(n));
            break;
        }
        case kPeekBack: {
            const std::size_t back = input.byte();
            const std::vector<std::uint8_t> block = ring.peekBack(n, back);
            if (n + back > model.size()) {
                FUZZ_CHECK(block.empty());
                break;
            }
            // The block ends back bytes before the newest one. In the seed, 13 bytes are stored, n
            // is 4 and back is 3, so the bytes at positions 6 to 9 are compared: 4, 5, 6, 7.
            const auto end = model.end() - static_cast<std::ptrdiff_t>(back);
            FUZZ_CHECK(block.size() == n);
            FUZZ_CHECK(
                std::equal(block.begin(), block.end(), end - static_cast<std::ptrdiff_t>(n)));
            break;
        }
        }
        FUZZ_CHECK(ring.count() == model.size());
        FUZZ_CHECK(ring.free() == ring.capacity() - model.size());
    }
    return 0;
}

std::vector<QByteArray> ringBufferSeeds() {
    // A small ring that wraps: write, read part, write across the end, peek, read the rest.
    const std::vector<std::uint8_t> bytes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    FuzzScript script;
    // Capacity 16. After 12 bytes in, 9 out and 10 in, 13 remain, which the last two operations
    // ask for in full.
    script.byte(15);
    script.byte(kWrite).byte(12).bytes(bytes);
    script.byte(kRead).byte(9);
    script.byte(kWrite).byte(10).bytes(std::span(bytes).first(10));
    script.byte(kPeekBack).byte(4).byte(3);
    script.byte(kPeek).byte(13);
    script.byte(kRead).byte(13);
    return {script.result()};
}

} // namespace zorbel::fuzz
