#pragma once

#include "game/sound/WaveFormat.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zorbel::sound::test {

using Bytes = std::vector<std::uint8_t>;

void append16(Bytes& bytes, std::uint16_t value);
void append32(Bytes& bytes, std::uint32_t value);

// A chunk: id, size and body (with its pad byte); `declaredSize` overrides the size field.
Bytes chunk(const std::string& id, const Bytes& body, long declaredSize = -1);
Bytes riff(const std::string& formType, const Bytes& chunks);
// The 16 bytes of a format record, followed by the extra size unless it is negative.
Bytes formatBody(const WaveFormat& format, int extraSize = -1);
WaveFormat pcmFormat(int channels, int bits, int rate);

// A complete PCM WAV file.
Bytes pcmWave(const WaveFormat& format, const Bytes& samples);
// `frames` frames of 8-bit mono at 8000 Hz (a quiet hum).
Bytes humWave(int frames);

void writeFile(const std::filesystem::path& fileName, const Bytes& bytes);

} // namespace zorbel::sound::test
