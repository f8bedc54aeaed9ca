#pragma once

#include <QByteArray>
#include <QColor>
#include <vector>

// Builds GIF files through giflib's encoder, so the decoder meets real files.
struct GifFrame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<unsigned char> indices; // row by row
    bool interlaced = false;
    int transparentIndex = -1;
};

QByteArray writeGif(int screenWidth, int screenHeight, const std::vector<QColor>& palette,
                    const std::vector<GifFrame>& frames);

// One frame covering the screen, every pixel given by pick(x, y).
template <typename Pick> GifFrame fullFrame(int width, int height, Pick pick) {
    GifFrame frame{0, 0, width, height, {}};
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            frame.indices.push_back(static_cast<unsigned char>(pick(x, y)));
    }
    return frame;
}
