#pragma once

#include <QByteArray>
#include <QImage>

// JPEG files made to test the decoder's limits, built with libjpeg's own encoder.

// A small JPEG whose frame header claims width x height pixels. Between the start marker and the
// frame sits an RST marker, which has no length field: a marker walker that reads one anyway
// jumps over the real frame header to a false one at the end that says 100 x 100. libjpeg reads
// the real one. The scan holds a single block and ends at the end-of-image marker, after which
// libjpeg would fill the whole claimed picture with grey.
QByteArray jpegWithHiddenFrameSize(int width, int height);

// A progressive JPEG of the image in 1 + 3 x bands scans: the DC coefficients of all three
// components, then the 63 AC coefficients of each component in `bands` scans (1 to 63).
QByteArray progressiveJpeg(const QImage& image, int bands);
