/*
 * Writes the input to a scratch file with a chosen extension and loads it as a player's picture. A
 * refusal must come with an error text; a decoded image must not be null and must scale to the
 * exact seat size. The seeds put the matching kind byte before JPEG, GIF and BMP files of
 * different shapes and pixel formats.
 */
#include "game/display/pictures/JpegCodec.h"
#include "game/display/pictures/PictureFile.h"
#include "game/display/pictures/SeatPicture.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"
#include "tests/pictures/GifWriter.h"

#include <array>

namespace zorbel::fuzz {
namespace {

// The first byte of an input chooses the file's kind, the rest is the file.
constexpr std::array kExtensions = {"jpg", "gif", "bmp"};

QImage testImage(int width, int height, QImage::Format format) {
    // Drawn in RGB32 first because setPixel expects a palette index in an indexed image; the
    // conversion then builds the format asked for.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 0xFF));
    }
    return image.convertToFormat(format);
}

} // namespace

// A player's picture file: decoded, or refused with a message; a decoded one scales into a seat
// picture.
int fuzzPictureFile(const std::uint8_t* data, std::size_t size) {
    // Without a first byte there is no kind to choose.
    if (size == 0)
        return 0;
    // The remainder makes each byte value valid: 7 % 3 is 1, which gives "gif".
    const char* extension = kExtensions[data[0] % kExtensions.size()];
    const QString path =
        writeScratchFile(QStringLiteral("bild.") + QLatin1String(extension), {data + 1, size - 1});
    QString error;
    const std::optional<QImage> image = display::pictures::loadPictureFile(path, &error);
    if (!image) {
        FUZZ_CHECK(!error.isEmpty());
        return 0;
    }
    FUZZ_CHECK(!image->isNull());
    const QImage seat = display::pictures::scaleIntoSeatPicture(*image);
    FUZZ_CHECK(seat.width() == display::pictures::kSeatPictureSize &&
               seat.height() == display::pictures::kSeatPictureSize);
    return 0;
}

std::vector<QByteArray> pictureFileSeeds() {
    std::vector<QByteArray> seeds;
    seeds.push_back(withFirstByte(
        0, display::pictures::encodeJpeg(testImage(40, 30, QImage::Format_RGB32), 80)));
    seeds.push_back(withFirstByte(
        0, display::pictures::encodeJpeg(testImage(7, 100, QImage::Format_Grayscale8), 20)));
    const std::vector<QColor> palette = {Qt::black, Qt::red, Qt::green, Qt::blue};
    seeds.push_back(withFirstByte(1, writeGif(20, 10, palette, {fullFrame(20, 10, [](int x, int y) {
                                                  return (x + y) % 4;
                                              })})));
    // A 5 by 4 frame at (3, 2) ends before column 8 and row 6, inside the 12 by 9 picture, so this
    // seed covers a partial frame along with interlacing and transparency.
    GifFrame inner = fullFrame(5, 4, [](int x, int) { return x % 4; });
    inner.left = 3;
    inner.top = 2;
    inner.interlaced = true;
    inner.transparentIndex = 1;
    seeds.push_back(withFirstByte(1, writeGif(12, 9, palette, {inner})));
    seeds.push_back(withFirstByte(2, bmpFile(testImage(13, 6, QImage::Format_RGB888))));
    seeds.push_back(withFirstByte(2, bmpFile(testImage(9, 9, QImage::Format_Indexed8))));
    return seeds;
}

} // namespace zorbel::fuzz
