#pragma once

#include <QImage>

// Measurements on pictures shared by the artwork tests.
namespace imagechecks {

// Share of pixels, 0..1, whose alpha is at least `minAlpha`.
double opaqueShare(const QImage& image, int minAlpha = 200);

// Number of 4-connected regions of at least `minArea` pixels that are opaque and darker than
// `maxGrey`.
int darkBlobs(const QImage& image, int maxGrey = 90, int minArea = 20);

// Standard deviation of the grey values: near 0 for a flat picture.
double greySpread(const QImage& image);

double meanGrey(const QImage& image, const QRect& area);

bool hasOpaqueWhite(const QImage& image);

} // namespace imagechecks
