#pragma once

#include "game/sound/WaveFormat.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <vector>

namespace zorbel::sound {

class ByteSource;

// A WAV file that could not be read; the text names the step that failed.
class WaveFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A WAV file, from disk or from memory. Opening checks its chunks and raises WaveFileError; the
// samples are read only on request, so that their size can be judged before anything is
// allocated for them.
class WaveReader {
public:
    static WaveReader openFile(const std::filesystem::path& fileName);
    static WaveReader openMemory(std::vector<std::uint8_t> bytes);
    WaveReader(WaveReader&&) noexcept;
    WaveReader& operator=(WaveReader&&) noexcept;
    ~WaveReader();

    const WaveFormat& format() const { return format_; }
    // The size of the "data" chunk; opening has checked that the source holds it.
    std::uint32_t dataSize() const { return dataSize_; }
    // Fills `into` (at most dataSize() bytes) from the start of the samples.
    void readData(std::span<std::uint8_t> into);

private:
    explicit WaveReader(std::unique_ptr<ByteSource> source);

    std::unique_ptr<ByteSource> source_;
    WaveFormat format_;
    std::uint64_t dataOffset_ = 0;
    std::uint32_t dataSize_ = 0;
};

} // namespace zorbel::sound
