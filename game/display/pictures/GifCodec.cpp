/*
 * Decodes the first image of an in-memory GIF into an ARGB32 picture through giflib. The record
 * loop in decodeGifFirstImage feeds extensions to skipExtension, which carries the transparent
 * colour index forward, and hands over to readImage at the first image descriptor, so later frames
 * are not read. giflib pulls its bytes through a callback that advances a shared read position, so
 * records must be consumed strictly in file order. Failures end in an empty optional, with a
 * message stored if the caller passed an error pointer.
 */
#include "game/display/pictures/GifCodec.h"

#include "game/display/pictures/PictureLimits.h"

#include <algorithm>
#include <cstring>
#include <gif_lib.h>
#include <memory>
#include <vector>

namespace zorbel::display::pictures {

namespace {

// Holds a reference, so the byte array must outlive the reader. The position stays between 0 and
// the data size.
struct MemoryReader {
    const QByteArray& data;
    qsizetype position = 0;
};

// Copies at most what is left and returns that count, so a truncated file gives a short read, and
// 0 at the end, instead of running past the array.
int readFromMemory(GifFileType* gif, GifByteType* buffer, int length) {
    auto* reader = static_cast<MemoryReader*>(gif->UserData);
    const qsizetype available = reader->data.size() - reader->position;
    const int count = static_cast<int>(std::min<qsizetype>(length, available));
    std::memcpy(buffer, reader->data.constData() + reader->position, count);
    reader->position += count;
    return count;
}

struct GifCloser {
    void operator()(GifFileType* gif) const { DGifCloseFile(gif, nullptr); }
};
using GifHandle = std::unique_ptr<GifFileType, GifCloser>;

// The constant false lets bool functions report and return in one statement; callers returning an
// optional ignore it.
bool fail(QString* error, const QString& reason) {
    if (error)
        *error = reason;
    return false;
}

bool failWithGifError(QString* error, int code) {
    const char* text = GifErrorString(code);
    return fail(error,
                text ? QString::fromLatin1(text) : QStringLiteral("GIF-Fehler %1").arg(code));
}

// The rows of an interlaced image arrive in four passes.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> rows;
    rows.reserve(static_cast<std::size_t>(height));
    if (!interlaced) {
        for (int y = 0; y < height; ++y)
            rows.push_back(y);
        return rows;
    }
    // Height 10 gives rows 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9: each row once, in file
    // order.
    constexpr int kStart[] = {0, 4, 2, 1};
    constexpr int kStep[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass) {
        for (int y = kStart[pass]; y < height; y += kStep[pass])
            rows.push_back(y);
    }
    return rows;
}

// Reads the extensions before the first image; remembers the transparent colour index.
bool skipExtension(GifFileType* gif, int& transparentIndex, QString* error) {
    int code = 0;
    GifByteType* block = nullptr;
    if (DGifGetExtension(gif, &code, &block) == GIF_ERROR)
        return failWithGifError(error, gif->Error);
    while (block) {
        if (code == GRAPHICS_EXT_FUNC_CODE) {
            GraphicsControlBlock control;
            // The first byte of a block is its length and the payload follows. A control block
            // without transparency sets NO_TRANSPARENT_COLOR, and a later control block replaces
            // an earlier one.
            if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK)
                transparentIndex = control.TransparentColor;
        }
        if (DGifGetExtensionNext(gif, &block) == GIF_ERROR)
            return failWithGifError(error, gif->Error);
        // Only the first sub-block is parsed as graphics control; the rest are just read through
        // to reach the next record.
        code = 0;
    }
    return true;
}

bool validSize(int width, int height) {
    return kGifFileLimits.admits(QSize(width, height));
}

// Draws the image on the logical screen; a file without a screen size gets the image's size.
std::optional<QImage> readImage(GifFileType* gif, int transparentIndex, QString* error) {
    if (DGifGetImageDesc(gif) == GIF_ERROR) {
        failWithGifError(error, gif->Error);
        return std::nullopt;
    }
    const GifImageDesc& desc = gif->Image;
    // The image's own colour table takes precedence over the global one.
    const ColorMapObject* colours = desc.ColorMap ? desc.ColorMap : gif->SColorMap;
    const bool onScreen = gif->SWidth > 0 && gif->SHeight > 0;
    const int width = onScreen ? gif->SWidth : desc.Width;
    const int height = onScreen ? gif->SHeight : desc.Height;
    if (!colours) {
        fail(error, QStringLiteral("GIF-Bild ohne Farbtabelle"));
        return std::nullopt;
    }
    // Both sizes are checked before allocating: the image size determines the line buffer, the
    // output size the canvas.
    if (!validSize(desc.Width, desc.Height) || !validSize(width, height)) {
        fail(error, QStringLiteral("GIF-Bild mit ungültiger Größe"));
        return std::nullopt;
    }
    QImage canvas(width, height, QImage::Format_ARGB32);
    if (canvas.isNull()) {
        fail(error, QStringLiteral("Zu wenig Speicher für das GIF-Bild"));
        return std::nullopt;
    }
    canvas.fill(Qt::transparent);

    const int left = onScreen ? desc.Left : 0;
    const int top = onScreen ? desc.Top : 0;
    std::vector<GifPixelType> line(static_cast<std::size_t>(desc.Width));
    for (int row : rowOrder(desc.Height, desc.Interlace)) {
        if (DGifGetLine(gif, line.data(), desc.Width) == GIF_ERROR) {
            failWithGifError(error, gif->Error);
            return std::nullopt;
        }
        const int y = top + row;
        // The line is already decoded, so the stream stays in step. Stopping here would be wrong
        // for interlaced images, where a later row can lie higher up.
        if (y >= height)
            continue;
        auto* pixels = reinterpret_cast<QRgb*>(canvas.scanLine(y));
        // Clips at the right edge: on a screen 100 wide, an image 20 wide at left 90 draws only
        // columns 0 to 9.
        for (int column = 0; column < desc.Width && left + column < width; ++column) {
            const int index = line[static_cast<std::size_t>(column)];
            // Skipped pixels keep the transparent fill. NO_TRANSPARENT_COLOR is negative, so it
            // matches no index.
            if (index == transparentIndex || index >= colours->ColorCount)
                continue;
            const GifColorType& c = colours->Colors[index];
            pixels[left + column] = qRgb(c.Red, c.Green, c.Blue);
        }
    }
    return canvas;
}

} // namespace

std::optional<QImage> decodeGifFirstImage(const QByteArray& data, QString* error) {
    // Declared before the handle, so it is destroyed after giflib has closed the file that points
    // to it.
    MemoryReader reader{data};
    int openError = 0;
    GifHandle gif(DGifOpen(&reader, readFromMemory, &openError));
    if (!gif) {
        failWithGifError(error, openError);
        return std::nullopt;
    }

    int transparentIndex = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) == GIF_ERROR) {
            failWithGifError(error, gif->Error);
            return std::nullopt;
        }
        switch (record) {
        case IMAGE_DESC_RECORD_TYPE:
            return readImage(gif.get(), transparentIndex, error);
        case EXTENSION_RECORD_TYPE:
            if (!skipExtension(gif.get(), transparentIndex, error))
                return std::nullopt;
            break;
        case TERMINATE_RECORD_TYPE:
            fail(error, QStringLiteral("Die GIF-Datei enthält kein Bild"));
            return std::nullopt;
        default:
            fail(error, QStringLiteral("Unbekannter Abschnitt in der GIF-Datei"));
            return std::nullopt;
        }
    }
}

} // namespace zorbel::display::pictures
