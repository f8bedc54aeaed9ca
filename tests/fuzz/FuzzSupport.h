#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstddef>
#include <cstdint>
#include <span>

namespace zorbel::fuzz {

// The private home folder of this process (see prepareFuzzEnvironment).
QString fuzzHome();

// Writes the bytes to a file of that name in a scratch folder of the private home and returns
// its path; the folder is emptied first, so each input starts alone.
QString writeScratchFile(const QString& fileName, std::span<const std::uint8_t> bytes);
// Writes the bytes to exactly this path, creating its folder.
void writeFileBytes(const QString& path, std::span<const std::uint8_t> bytes);
QByteArray readFileBytes(const QString& path);

// Seeds of targets whose first byte chooses how to read the rest.
inline QByteArray withFirstByte(int value, const QByteArray& bytes) {
    return QByteArray(1, static_cast<char>(value)) + bytes;
}

// The image as a Windows bitmap file, written by Qt's BMP writer.
QByteArray bmpFile(const QImage& image);

inline std::span<const std::uint8_t> bytesOf(const QByteArray& bytes) {
    return {reinterpret_cast<const std::uint8_t*>(bytes.constData()),
            static_cast<std::size_t>(bytes.size())};
}

// Reads an input as a stream of small decisions and byte runs; past the end everything is zero,
// so every input is a valid script for a target.
class FuzzInput {
public:
    FuzzInput(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}

    bool atEnd() const { return position_ >= size_; }
    std::uint8_t byte() { return atEnd() ? 0 : data_[position_++]; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | byte() << 8); }
    // A number in [0, bound), bound >= 1.
    int below(int bound) { return bound <= 256 ? byte() % bound : word() % bound; }
    // The next `count` bytes, fewer at the end of the input.
    std::span<const std::uint8_t> take(std::size_t count) {
        const std::size_t available = atEnd() ? 0 : size_ - position_;
        const std::size_t n = count < available ? count : available;
        const std::span<const std::uint8_t> run(data_ + position_, n);
        position_ += n;
        return run;
    }
    // A run whose length comes first, as a 16-bit number.
    std::span<const std::uint8_t> sizedRun() { return take(word()); }
    std::span<const std::uint8_t> rest() { return take(size_); }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// Builds inputs for FuzzInput-driven targets, for seeds.
class FuzzScript {
public:
    FuzzScript& byte(int value) {
        bytes_.append(static_cast<char>(value));
        return *this;
    }
    FuzzScript& word(int value) { return byte(value & 0xFF).byte(value >> 8 & 0xFF); }
    FuzzScript& bytes(std::span<const std::uint8_t> run) {
        bytes_.append(reinterpret_cast<const char*>(run.data()),
                       static_cast<qsizetype>(run.size()));
        return *this;
    }
    FuzzScript& sizedRun(std::span<const std::uint8_t> run) {
        return word(static_cast<int>(run.size())).bytes(run);
    }
    const QByteArray& result() const { return bytes_; }

private:
    QByteArray bytes_;
};

} // namespace zorbel::fuzz
