#pragma once

#include "game/sound/WaveFormat.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>

namespace zorbel {

// A WAV file that could not be read; the text names the step that failed.
class EWaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

WaveData readWaveFile(const std::filesystem::path& fileName);
WaveData readWaveMemory(std::span<const std::uint8_t> stream);

} // namespace zorbel
