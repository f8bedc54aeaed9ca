/*
 * Draws a whole number as slanted seven-segment digits on black. The value is first turned into
 * one bit mask per digit position by litSegments(), then paintEvent() draws each set bit as a
 * polygon scaled and shifted from a fixed outline table. Digit count and scale determine the
 * widget's fixed size, so their setters go through applySize(), while the other setters just
 * repaint. The geometry and mask functions work from their arguments alone and do not touch the
 * widget's state.
 */
#include "widgets/SevenSegmentDisplay.h"

#include "widgets/PropertyChange.h"

#include <QPainter>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace widgets {

namespace {

using Points = std::array<QPoint, 4>;

// Outline of each segment in display units, in the order of SevenSegmentDisplay::Segment.
constexpr std::array<Points, SevenSegmentDisplay::kSegmentCount> kSegmentOutlines{{
    {{{51, 20}, {76, 20}, {75, 26}, {50, 26}}},
    {{{81, 22}, {89, 22}, {82, 58}, {74, 58}}},
    {{{73, 64}, {81, 64}, {75, 98}, {67, 98}}},
    {{{39, 95}, {63, 95}, {62, 101}, {38, 101}}},
    {{{31, 64}, {39, 64}, {34, 98}, {26, 98}}},
    {{{38, 22}, {46, 22}, {40, 58}, {32, 58}}},
    {{{44, 58}, {69, 58}, {68, 64}, {43, 64}}},
}};

// The segment's enum value is its bit number in a mask and also its index in the outline table, so
// the enum and the table must keep the same order.
constexpr unsigned bit(SevenSegmentDisplay::Segment segment) {
    return 1u << segment;
}

// One bit for each segment; seven segments give 127.
constexpr unsigned kAllSegments = (1u << SevenSegmentDisplay::kSegmentCount) - 1;

// Indexed by the digit itself. Nearly full digits are written as all segments minus the dark ones:
// 6 lacks only the upper right, 9 only the lower left.
constexpr std::array<unsigned, 10> kDigitSegments{
    kAllSegments & ~bit(SevenSegmentDisplay::Middle),
    bit(SevenSegmentDisplay::UpperRight) | bit(SevenSegmentDisplay::LowerRight),
    bit(SevenSegmentDisplay::Top) | bit(SevenSegmentDisplay::UpperRight) |
        bit(SevenSegmentDisplay::Middle) | bit(SevenSegmentDisplay::LowerLeft) |
        bit(SevenSegmentDisplay::Bottom),
    bit(SevenSegmentDisplay::Top) | bit(SevenSegmentDisplay::UpperRight) |
        bit(SevenSegmentDisplay::Middle) | bit(SevenSegmentDisplay::LowerRight) |
        bit(SevenSegmentDisplay::Bottom),
    bit(SevenSegmentDisplay::UpperLeft) | bit(SevenSegmentDisplay::UpperRight) |
        bit(SevenSegmentDisplay::Middle) | bit(SevenSegmentDisplay::LowerRight),
    kAllSegments & ~bit(SevenSegmentDisplay::UpperRight) & ~bit(SevenSegmentDisplay::LowerLeft),
    kAllSegments & ~bit(SevenSegmentDisplay::UpperRight),
    bit(SevenSegmentDisplay::Top) | bit(SevenSegmentDisplay::UpperRight) |
        bit(SevenSegmentDisplay::LowerRight),
    kAllSegments,
    kAllSegments & ~bit(SevenSegmentDisplay::LowerLeft),
};

const QColor kUnlitColour(0x46, 0x46, 0x46);

} // namespace

SevenSegmentDisplay::SevenSegmentDisplay(QWidget* parent)
    : QWidget(parent) {
    applySize();
}

void SevenSegmentDisplay::setValue(int value) {
    // A value that is too large shows as 0 instead of being cut to the maximum.
    if (value > kMaxValue)
        value = 0;
    if (changeProperty(value_, value))
        update();
}

void SevenSegmentDisplay::setDigitCount(int count) {
    // A count outside the range is ignored and the old one stays.
    if (count < kMinDigitCount || count > kMaxDigitCount || count == digitCount_)
        return;
    digitCount_ = count;
    applySize();
}

void SevenSegmentDisplay::setScale(float scale) {
    // Written as a negated range so that NaN, which fails both comparisons, is rejected as well.
    if (!(scale > 0.0f && scale <= kMaxScale) || scale == scale_)
        return;
    scale_ = scale;
    applySize();
}

void SevenSegmentDisplay::setSuppressLeadingZero(bool suppress) {
    if (changeProperty(suppressLeadingZero_, suppress))
        update();
}

void SevenSegmentDisplay::setDigitColour(DigitColour colour) {
    if (changeProperty(digitColour_, colour))
        update();
}

QColor SevenSegmentDisplay::litColour(DigitColour colour) {
    switch (colour) {
    case DigitColour::Red:
        return QColor(0xFF, 0x00, 0x00);
    case DigitColour::Yellow:
        return QColor(0xFF, 0xFF, 0x00);
    case DigitColour::Blue:
        return QColor(0x00, 0x00, 0xFF);
    case DigitColour::Green:
        break;
    }
    return QColor(0x00, 0xFF, 0x00);
}

// Digits are 60 units apart, and the extra 0.8 of a digit makes room for the slant and the margin.
// Two digits at scale 1 give 60 * 2.8 = 168 by 116 pixels.
QSize SevenSegmentDisplay::displaySize(float scale, int digitCount) {
    const double s = scale;
    return {static_cast<int>(s * 60 * (digitCount + 0.8)), static_cast<int>(s * 116)};
}

// Positions count from 1 at the left. At scale 1 and position 2 the shift is 60 right and 5 up, so
// the outline point (51, 20) lands on (111, 15). Shift and point are cut to whole pixels
// separately, which keeps a digit's shape the same at every position.
QPolygon SevenSegmentDisplay::segmentPolygon(Segment segment, int position, float scale) {
    const double s = scale;
    const int dx = static_cast<int>(s * 60 * (position - 1));
    const int dy = -static_cast<int>(s * 5);
    QPolygon polygon;
    for (const QPoint& p : kSegmentOutlines[segment])
        polygon << QPoint(dx + static_cast<int>(s * p.x()), dy + static_cast<int>(s * p.y()));
    return polygon;
}

bool SevenSegmentDisplay::isLit(int digit, Segment segment) {
    // The range test comes first and keeps other numbers from indexing past the table; they light
    // nothing.
    return digit >= 0 && digit <= 9 && (kDigitSegments[digit] & bit(segment));
}

// Returns one mask per position, leftmost first. digitCount must be at least 1, because the minus
// sign writes to the first element.
std::vector<unsigned> SevenSegmentDisplay::litSegments(int value, int digitCount,
                                                       bool suppressLeadingZero) {
    // 64 bits so that the magnitude of the most negative value is representable.
    std::string text = std::to_string(std::llabs(static_cast<std::int64_t>(value)));
    // Padding makes the text at least digitCount long, so the loop below can index every position.
    if (text.size() < static_cast<size_t>(digitCount))
        text.insert(0, digitCount - text.size(), '0');

    std::vector<unsigned> lit(digitCount, 0);
    bool leading = true;
    for (int position = 1; position <= digitCount; ++position) {
        const char c = text[position - 1];
        // The last position is exempt, so the value 0 still shows one zero. A skipped position
        // keeps the mask 0.
        if (suppressLeadingZero && leading && c == '0' && position != digitCount)
            continue;
        leading = false;
        lit[position - 1] = kDigitSegments[c - '0'];
    }
    // The minus sign is the middle bar of the first position, added to whatever is lit there. With
    // suppression, -5 on three digits gives a bar, a blank and a 5.
    if (value < 0)
        lit[0] |= bit(Middle);
    return lit;
}

void SevenSegmentDisplay::applySize() {
    // A fixed size also keeps layouts from stretching the display away from its scale.
    setFixedSize(displaySize(scale_, digitCount_));
    update();
}

void SevenSegmentDisplay::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::black);
    // Every segment dark first, then the lit ones over them, so that lit edges win where
    // neighbouring segments touch.
    const std::vector<unsigned> lit = litSegments(value_, digitCount_, suppressLeadingZero_);
    // Full masks for every position, so suppressed zeros still show their dark segments.
    const std::vector<unsigned> unlit(digitCount_, kAllSegments);
    for (const auto& [segments, colour] :
         {std::pair{&unlit, kUnlitColour}, {&lit, litColour(digitColour_)}}) {
        // The pen draws the outline in the same colour as the filling, so no differently coloured
        // border appears.
        painter.setPen(colour);
        painter.setBrush(colour);
        for (int position = 1; position <= digitCount_; ++position) {
            for (int i = 0; i < kSegmentCount; ++i) {
                const auto segment = static_cast<Segment>(i);
                if ((*segments)[position - 1] & bit(segment))
                    painter.drawPolygon(segmentPolygon(segment, position, scale_));
            }
        }
    }
}

} // namespace widgets
