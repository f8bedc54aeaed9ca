/*
 * Encodes frames into a GIF held in a QByteArray: giflib hands its output to appendToArray, which
 * finds the array through UserData. writeGif sends the screen and a shared 256-entry colour map
 * first, then for each frame an optional transparency block, its descriptor and its rows in the
 * order writeOrder gives.
 */
#include "tests/pictures/GifWriter.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

namespace {

int appendToArray(GifFileType* gif, const GifByteType* bytes, int length) {
    static_cast<QByteArray*>(gif->UserData)->append(reinterpret_cast<const char*>(bytes), length);
    return length;
}

// Rows of an interlaced frame are written in the four-pass order.
std::vector<int> writeOrder(const GifFrame& frame) {
    std::vector<int> rows;
    if (!frame.interlaced) {
        for (int y = 0; y < frame.height; ++y)
            rows.push_back(y);
        return rows;
    }
    // With 9 rows the passes give 0, 8, then 4, then 2, 6, then 1, 3, 5, 7.
    for (auto [start, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}}) {
        for (int y = start; y < frame.height; y += step)
            rows.push_back(y);
    }
    return rows;
}

} // namespace

QByteArray writeGif(int screenWidth, int screenHeight, const std::vector<QColor>& palette,
                    const std::vector<GifFrame>& frames) {
    QByteArray out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, appendToArray, &error);
    EXPECT_NE(gif, nullptr);
    // Entries beyond the palette stay black; the palette may hold at most 256 colours.
    std::vector<GifColorType> colours(256);
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = {static_cast<GifByteType>(palette[i].red()),
                      static_cast<GifByteType>(palette[i].green()),
                      static_cast<GifByteType>(palette[i].blue())};
    ColorMapObject* map = GifMakeMapObject(256, colours.data());
    EGifSetGifVersion(gif, true);
    EXPECT_EQ(EGifPutScreenDesc(gif, screenWidth, screenHeight, 8, 0, map), GIF_OK);
    for (const GifFrame& frame : frames) {
        if (frame.transparentIndex >= 0) {
            // The control block applies to the image that follows it, so it has to be written
            // before the descriptor.
            GraphicsControlBlock control{0, false, 0, frame.transparentIndex};
            GifByteType extension[4];
            EGifGCBToExtension(&control, extension);
            EXPECT_EQ(EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, extension), GIF_OK);
        }
        EXPECT_EQ(EGifPutImageDesc(gif, frame.left, frame.top, frame.width, frame.height,
                                   frame.interlaced, nullptr),
                  GIF_OK);
        for (int row : writeOrder(frame)) {
            auto* line = const_cast<GifPixelType*>(&frame.indices[row * frame.width]);
            EXPECT_EQ(EGifPutLine(gif, line, frame.width), GIF_OK);
        }
    }
    // Closing writes the trailer and frees gif, so out is complete only after this call.
    EXPECT_EQ(EGifCloseFile(gif, &error), GIF_OK);
    GifFreeMapObject(map);
    return out;
}
