#include "game/core/Step.h"

#include <array>
#include <new>

namespace zorbel::core {

namespace {

// Frames by size in blocks of 64 bytes; a freed frame is kept for the next step of its size.
constexpr std::size_t kBlock = 64;
constexpr std::size_t kPooledBlocks = 32;

struct FreeFrame {
    FreeFrame* next;
};

// Per thread, as a game and its steps live on one. Plain data, so that reaching it costs
// nothing; what it keeps stays until the program ends.
thread_local std::array<FreeFrame*, kPooledBlocks + 1> freeFrames{};

std::size_t blocksFor(std::size_t size) {
    return (size + kBlock - 1) / kBlock;
}

} // namespace

void* allocateStepFrame(std::size_t size) {
    const std::size_t blocks = blocksFor(size);
    if (blocks > kPooledBlocks)
        return ::operator new(size);
    if (FreeFrame* frame = freeFrames[blocks]) {
        freeFrames[blocks] = frame->next;
        return frame;
    }
    return ::operator new(blocks* kBlock);
}

void freeStepFrame(void* frame, std::size_t size) noexcept {
    const std::size_t blocks = blocksFor(size);
    if (blocks > kPooledBlocks) {
        ::operator delete(frame);
        return;
    }
    auto* free = static_cast<FreeFrame*>(frame);
    free->next = freeFrames[blocks];
    freeFrames[blocks] = free;
}

} // namespace zorbel::core
