#pragma once

#include <QSize>
#include <QtGlobal>

namespace zorbel::display::pictures {

// What decoding one picture from outside may cost. Width and height are taken from the header as
// the decoder that does the work has read it, and checked before any pixel is allocated.
struct PictureLimits {
    int maxSide;
    quint64 maxPixels;
    long maxDecoderMemory; // libjpeg's own working memory, mostly a progressive picture's
                           // coefficients
    int maxScans;          // scans of a progressive JPEG; each one is a pass over the whole picture

    bool admits(QSize size) const {
        return size.width() > 0 && size.height() > 0 && size.width() <= maxSide &&
               size.height() <= maxSide &&
               quint64(size.width()) * quint64(size.height()) <= maxPixels;
    }
};

// Picture files a player chooses: photos of up to 64 megapixels, 256 MB once decoded.
inline constexpr PictureLimits kPictureFileLimits{65535, 64'000'000, 256L * 1024 * 1024, 100};

// A GIF paints every pixel of its logical screen however little of it the image covers, so a
// file of a few bytes can ask for the whole limit; no GIF a player would choose comes near 16
// megapixels.
inline constexpr PictureLimits kGifFileLimits{65535, 16'000'000, 0, 0};

} // namespace zorbel::display::pictures
