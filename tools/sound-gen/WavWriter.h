#pragma once

#include "tools/sound-gen/Synth.h"

#include <filesystem>

namespace soundgen {

// Writes a 16-bit PCM mono WAV file; false when the file cannot be written.
bool writeWav(const std::filesystem::path& fileName, const Signal& signal);

} // namespace soundgen
