/*
 * Tests a seven-segment number display in two layers. The static helpers are checked against a
 * digit table kept here and against polygon points worked out by hand. The paint test then uses
 * segmentPolygon() to find where to sample and isLit() to know what to expect, so it rests on the
 * tests of those helpers. Lit segments are compared as bit masks, with the Segment value as the
 * bit number.
 */
#include "widgets/SevenSegmentDisplay.h"

#include "tests/widgets/WidgetTestSupport.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

using S = widgets::SevenSegmentDisplay;

// Lit segments of each digit in the order top, middle, upper left, lower left, bottom,
// lower right, upper right.
constexpr S::Segment kColumns[] = {S::Top,    S::Middle,     S::UpperLeft, S::LowerLeft,
                                   S::Bottom, S::LowerRight, S::UpperRight};
// One string per digit, one character per entry of kColumns: "0000011" for 1 lights the lower
// right and upper right segments.
constexpr const char* kDigitTable[10] = {"1011111", "0000011", "1101101", "1100111", "0110011",
                                         "1110110", "1111110", "1000011", "1111111", "1110111"};

// Turns a table row into a mask in the form litSegments() returns. The digit must be 0 to 9, as it
// indexes the table unchecked.
unsigned segmentsOfDigit(int digit) {
    unsigned bits = 0;
    for (int column = 0; column < 7; ++column) {
        if (kDigitTable[digit][column] == '1')
            bits |= 1u << kColumns[column];
    }
    return bits;
}

constexpr unsigned kMinus = 1u << S::Middle;

} // namespace

TEST(SevenSegmentDisplayTest, DigitTableLightsTheDocumentedSegments) {
    for (int digit = 0; digit <= 9; ++digit) {
        for (int column = 0; column < 7; ++column) {
            EXPECT_EQ(S::isLit(digit, kColumns[column]), kDigitTable[digit][column] == '1')
                << "digit " << digit << " column " << column;
        }
    }
}

TEST(SevenSegmentDisplayTest, LitPositionsForValues) {
    struct Case {
        int value;
        int digitCount;
        bool suppressLeadingZero;
        std::vector<unsigned> expected;
    };
    const unsigned d0 = segmentsOfDigit(0);
    // Each mask stands for one position, leftmost first, and comparing whole vectors also checks
    // their length. A minus goes to the first position, not next to the digit, so -5 in four
    // positions is minus, dark, dark, 5. Zeros inside a number stay lit, as in 1005.
    const Case cases[] = {
        {7, 4, true, {0, 0, 0, segmentsOfDigit(7)}},
        {0, 4, true, {0, 0, 0, d0}},
        {-5, 4, true, {kMinus, 0, 0, segmentsOfDigit(5)}},
        {1234,
         4,
         true,
         {segmentsOfDigit(1), segmentsOfDigit(2), segmentsOfDigit(3), segmentsOfDigit(4)}},
        {7, 4, false, {d0, d0, d0, segmentsOfDigit(7)}},
        {1005, 4, true, {segmentsOfDigit(1), d0, d0, segmentsOfDigit(5)}},
        // More digits than positions: the leading digits are shown.
        {98765, 3, true, {segmentsOfDigit(9), segmentsOfDigit(8), segmentsOfDigit(7)}},
        // The minus shares the first position with a digit there.
        {-1234,
         4,
         true,
         {segmentsOfDigit(1) | kMinus, segmentsOfDigit(2), segmentsOfDigit(3), segmentsOfDigit(4)}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S::litSegments(c.value, c.digitCount, c.suppressLeadingZero), c.expected)
            << c.value;
}

TEST(SevenSegmentDisplayTest, MostNegativeValueDoesNotOverflow) {
    const std::vector<unsigned> lit = S::litSegments(INT_MIN, 10, true);
    // 2147483648: ten digits, the minus over the first.
    EXPECT_EQ(lit[0], segmentsOfDigit(2) | kMinus);
    // The magnitude of INT_MIN is one more than INT_MAX, so negating it as an int would overflow.
    // The final 8 shows that the exact magnitude was kept; INT_MAX ends in 7.
    EXPECT_EQ(lit[9], segmentsOfDigit(8));
}

TEST(SevenSegmentDisplayTest, ValueAboveEightNinesBecomesZero) {
    widgets::SevenSegmentDisplay display;
    display.setValue(99999999);
    EXPECT_EQ(display.value(), 99999999);
    display.setValue(100000000);
    EXPECT_EQ(display.value(), 0);
    // The limit is for positive values; this negative one is kept as it is.
    display.setValue(-100000000);
    EXPECT_EQ(display.value(), -100000000);
}

TEST(SevenSegmentDisplayTest, SizeFollowsScaleAndPositions) {
    widgets::SevenSegmentDisplay display;
    EXPECT_EQ(display.size(), QSize(84, 58)); // 0.5 * 60 * 2.8, 0.5 * 116
    display.setScale(0.3f);
    display.setDigitCount(4);
    // Four digits take 4.8 units: 0.3 * 60 * 4.8 = 86.4 and 0.3 * 116 = 34.8, both cut down, not
    // rounded.
    EXPECT_EQ(display.size(), QSize(86, 34));
}

TEST(SevenSegmentDisplayTest, SegmentPolygonsAreScaledAndShifted) {
    // Position 2 at scale 0.5: dx = 30, dy = -2; the top segment's first point (51, 20).
    const QPolygon top = S::segmentPolygon(S::Top, 2, 0.5f);
    ASSERT_EQ(top.size(), 4);
    // 0.5 * 51 = 25.5 is cut to 25 before the shift is added.
    EXPECT_EQ(top[0], QPoint(30 + 25, -2 + 10));
    EXPECT_EQ(top[2], QPoint(30 + 37, -2 + 13));
    const QPolygon middle = S::segmentPolygon(S::Middle, 1, 1.0f);
    EXPECT_EQ(middle, QPolygon({QPoint(44, 53), QPoint(69, 53), QPoint(68, 59), QPoint(43, 59)}));
}

namespace {

// Takes the mean of the corners, which lies inside a convex segment; the middle segment at
// position 1 and scale 1 gives (56, 56). The polygon must not be empty, since its size is the
// divisor.
QPoint centreOf(const QPolygon& polygon) {
    QPoint sum;
    for (const QPoint& p : polygon)
        sum += p;
    return sum / polygon.size();
}

} // namespace

TEST(SevenSegmentDisplayTest, PaintsLitAndUnlitSegments) {
    const QColor lit(0xFF, 0xFF, 0x00);
    const QColor unlit(0x46, 0x46, 0x46);
    const struct {
        int value;
        int position;
        int digit; // -1: the position stays dark; 10: only the minus
    } cases[] = {{7, 4, 7},  {7, 1, -1},  {7, 3, -1},   {0, 4, 0},    {0, 1, -1},
                 {-5, 4, 5}, {-5, 1, 10}, {1234, 1, 1}, {1234, 2, 2}, {1234, 4, 4}};
    for (const auto& c : cases) {
        widgets::SevenSegmentDisplay display;
        display.setDigitCount(4);
        display.setScale(1.0f);
        display.setDigitColour(S::DigitColour::Yellow);
        display.setValue(c.value);
        const QImage image = render(display);
        EXPECT_EQ(pixel(image, 0, 0), Qt::black);
        for (int i = 0; i < S::kSegmentCount; ++i) {
            const auto segment = static_cast<S::Segment>(i);
            // Digit 10 is handled here and never reaches isLit(), while -1 does and must count as
            // dark for each segment. Unlit segments are still painted, in grey on the black
            // background.
            const bool on = c.digit == 10 ? segment == S::Middle : S::isLit(c.digit, segment);
            const QPoint centre = centreOf(S::segmentPolygon(segment, c.position, 1.0f));
            EXPECT_EQ(pixel(image, centre.x(), centre.y()), on ? lit : unlit)
                << "value " << c.value << " position " << c.position << " segment " << i;
        }
    }
}

TEST(SevenSegmentDisplayTest, RefusesOutOfRangeSettings) {
    widgets::SevenSegmentDisplay display;
    EXPECT_EQ(display.digitCount(), 2);
    // A refused value leaves the old setting in place; 1 and 10 below are the outermost counts
    // accepted.
    for (const int refused : {0, -1, 11, 100})
        display.setDigitCount(refused);
    EXPECT_EQ(display.digitCount(), 2);
    display.setDigitCount(10);
    EXPECT_EQ(display.digitCount(), 10);
    display.setDigitCount(1);
    EXPECT_EQ(display.digitCount(), 1);

    EXPECT_FLOAT_EQ(display.scale(), 0.5f);
    for (const float refused : {0.0f, -1.0f, 10.5f})
        display.setScale(refused);
    EXPECT_FLOAT_EQ(display.scale(), 0.5f);
}
