#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct Mix_Chunk;

namespace zorbel::sound {

class WaveReader;

// One effect decoded by SDL_mixer into the output format of the open mixer, ready to play.
class EffectChunk {
public:
    // The most a decoded effect may take: over three minutes of the mixer's output.
    static constexpr std::uint64_t kMaxBytes = 64 << 20;

    // Reads the samples of `wave` and has SDL_mixer decode them; the mixer must be open. Empty
    // when the mixer cannot take them: anything but 8 or 16 bit PCM in one or two channels at
    // 100 to 200000 Hz, fewer than 4 sample bytes, or more than kMaxBytes to convert them.
    // Raises WaveFileError when the samples cannot be read.
    static std::optional<EffectChunk> load(WaveReader& wave);

    Mix_Chunk* get() const { return chunk_.get(); }
    std::span<const std::uint8_t> samples() const;

private:
    struct Free {
        void operator()(Mix_Chunk* chunk) const;
    };

    explicit EffectChunk(Mix_Chunk* chunk)
        : chunk_(chunk) {}

    std::unique_ptr<Mix_Chunk, Free> chunk_;
};

} // namespace zorbel::sound
