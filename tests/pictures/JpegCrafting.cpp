/*
 * Makes unusual JPEG files for the codec's tests, both starting from encodeJpeg at quality 80: one
 * by patching the bytes of an encoded 8 x 8 picture, the other by handing libjpeg a scan script
 * before it compresses.
 */
#include "tests/pictures/JpegCrafting.h"

#include "game/display/pictures/JpegCodec.h"

#include <cstdio>
#include <jpeglib.h>
#include <vector>

namespace {

void putBigEndian16(QByteArray& bytes, qsizetype at, int value) {
    bytes[at] = char(value >> 8);
    bytes[at + 1] = char(value & 0xFF);
}

} // namespace

QByteArray jpegWithHiddenFrameSize(int width, int height) {
    QImage block(8, 8, QImage::Format_RGB32);
    block.fill(Qt::gray);
    QByteArray jpeg = zorbel::display::pictures::encodeJpeg(block, 80);
    const qsizetype frame = jpeg.indexOf("\xFF\xC0");
    // In a frame header the height follows the marker (2 bytes), the length (2) and the precision
    // (1); the width comes next.
    putBigEndian16(jpeg, frame + 5, height);
    putBigEndian16(jpeg, frame + 7, width);

    // After the start marker: RST0 and two bytes that a walker takes for a segment length
    // reaching exactly to the false frame header appended behind the end-of-image marker.
    const QByteArray rest = jpeg.mid(2);
    QByteArray crafted = jpeg.left(2) + QByteArray("\xFF\xD0", 2) + QByteArray(2, '\0') + rest;
    // The length counts its own two bytes: with 600 bytes in rest it is 602, and 4 + 602 = 606 is
    // where the false header starts.
    putBigEndian16(crafted, 4, int(rest.size()) + 2);
    crafted += QByteArray(
        "\xFF\xC0\x00\x11\x08\x00\x64\x00\x64\x03\x01\x22\x00\x02\x11\x01\x03\x11\x01", 19);
    return crafted;
}

QByteArray progressiveJpeg(const QImage& image, int bands) {
    std::vector<jpeg_scan_info> scans;
    scans.push_back({3, {0, 1, 2, 0}, 0, 0, 0, 0});
    for (int component = 0; component < 3; ++component) {
        for (int band = 0; band < bands; ++band) {
            // Three bands give 1-21, 22-42 and 43-63; more than 63 bands would leave some empty,
            // with first above last.
            const int first = 1 + band * 63 / bands;
            const int last = (band + 1) * 63 / bands;
            scans.push_back({1, {component, 0, 0, 0}, first, last, 0, 0});
        }
    }
    return zorbel::display::pictures::encodeJpeg(image, 80, [&](jpeg_compress_struct& info) {
        info.scan_info = scans.data();
        info.num_scans = int(scans.size());
    });
}
