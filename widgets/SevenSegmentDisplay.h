#pragma once

#include <QColor>
#include <QPolygon>
#include <QWidget>
#include <array>
#include <vector>

namespace widgets {

// A seven-segment number display; it sizes itself from its scale and number of digits.
class SevenSegmentDisplay : public QWidget {
    Q_OBJECT

public:
    enum class DigitColour { Red, Green, Yellow, Blue };
    Q_ENUM(DigitColour)
    enum Segment { Top, UpperRight, LowerRight, Bottom, LowerLeft, UpperLeft, Middle };

    static constexpr int kSegmentCount = 7;
    static constexpr int kMaxValue = 99999999;
    static constexpr int kMinDigitCount = 1;
    static constexpr int kMaxDigitCount = 10;
    static constexpr float kMaxScale = 10.0f;

    explicit SevenSegmentDisplay(QWidget* parent = nullptr);

    // A value above 99999999 shows as 0.
    int value() const { return value_; }
    void setValue(int value);
    // The number of digit positions; only 1 to 10 are accepted, other counts leave it unchanged.
    int digitCount() const { return digitCount_; }
    void setDigitCount(int count);
    // Accepted above 0 and up to 10.
    float scale() const { return scale_; }
    void setScale(float scale);
    // Leading zeros stay dark; the last position always shows its digit.
    bool suppressLeadingZero() const { return suppressLeadingZero_; }
    void setSuppressLeadingZero(bool suppress);
    DigitColour digitColour() const { return digitColour_; }
    void setDigitColour(DigitColour colour);

    static QColor litColour(DigitColour colour);
    static QSize displaySize(float scale, int digitCount);
    // The segment's polygon at a digit position (1 = leftmost) and scale.
    static QPolygon segmentPolygon(Segment segment, int position, float scale);
    static bool isLit(int digit, Segment segment);
    // Per position (1 = leftmost, index 0): the lit segments, as a bit per Segment.
    static std::vector<unsigned> litSegments(int value, int digitCount, bool suppressLeadingZero);

    QSize sizeHint() const override { return displaySize(scale_, digitCount_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySize();

    int value_ = 0;
    int digitCount_ = 2;
    float scale_ = 0.5f;
    bool suppressLeadingZero_ = true;
    DigitColour digitColour_ = DigitColour::Green;
};

} // namespace widgets
