// What one picture message costs the user-interface thread: a seat picture as every copy sends
// it, the largest baseline and progressive pictures the limits let through, and a 600-byte
// message whose frame claims 10000 x 10000 pixels (refused from its header).
#include "game/display/pictures/JpegCodec.h"
#include "game/net/PictureWire.h"
#include "tests/pictures/JpegCrafting.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes bytesOf(const QByteArray& data) {
    return {data.begin(), data.end()};
}

QImage pattern(int side) {
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb(x * 5 & 255, y * 3 & 255, (x ^ y) & 255));
    return image;
}

Bytes message(int which) {
    switch (which) {
    case 0: {
        const QImage seat = pattern(100);
        zorbel::core::PlayerPicture picture{100, 100, {}};
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x)
                picture.pixels.push_back(seat.pixel(x, y));
        return zorbel::net::encodePicture(&picture);
    }
    case 1:
        return bytesOf(zorbel::display::pictures::encodeJpeg(pattern(1024), 80));
    case 2:
        return bytesOf(progressiveJpeg(pattern(1024), 5)); // 16 scans
    default:
        return bytesOf(jpegWithHiddenFrameSize(10000, 10000));
    }
}

void decodePictureMessage(benchmark::State& bench) {
    const Bytes bytes = message(int(bench.range(0)));
    for (auto _ : bench)
        benchmark::DoNotOptimize(zorbel::net::decodePicture(bytes));
    bench.SetLabel(std::to_string(bytes.size()) + " bytes");
}
BENCHMARK(decodePictureMessage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

} // namespace
