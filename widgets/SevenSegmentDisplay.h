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
    enum TZifferFarbe { ZfRot, ZfGruen, ZfGelb, ZfBlau };
    Q_ENUM(TZifferFarbe)
    enum Segment { Top, UpperRight, LowerRight, Bottom, LowerLeft, UpperLeft, Middle };

    static constexpr int kSegmentCount = 7;
    static constexpr int kMaxWert = 99999999;
    static constexpr int kMinStellen = 1;
    static constexpr int kMaxStellen = 10;
    static constexpr float kMaxSkalFaktor = 10.0f;

    explicit SevenSegmentDisplay(QWidget* parent = nullptr);

    // A value above 99999999 shows as 0.
    int wert() const { return wert_; }
    void setWert(int wert);
    // Only 1 to 10 are accepted; other values leave it unchanged.
    int stellen() const { return stellen_; }
    void setStellen(int stellen);
    // Accepted above 0 and up to 10.
    float skalFaktor() const { return skalFaktor_; }
    void setSkalFaktor(float faktor);
    bool skipNull() const { return skipNull_; }
    void setSkipNull(bool skip);
    TZifferFarbe zifferFarbe() const { return zifferFarbe_; }
    void setZifferFarbe(TZifferFarbe farbe);

    static QColor litColor(TZifferFarbe farbe);
    static QSize displaySize(float skalFaktor, int stellen);
    // The segment's polygon at a digit position (1 = leftmost) and scale.
    static QPolygon segmentPolygon(Segment segment, int position, float skalFaktor);
    static bool isLit(int digit, Segment segment);
    // Per position (1 = leftmost, index 0): the lit segments, as a bit per Segment.
    static std::vector<unsigned> litSegments(int wert, int stellen, bool skipNull);

    QSize sizeHint() const override { return displaySize(skalFaktor_, stellen_); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applySize();

    int wert_ = 0;
    int stellen_ = 2;
    float skalFaktor_ = 0.5f;
    bool skipNull_ = true;
    TZifferFarbe zifferFarbe_ = ZfGruen;
};

} // namespace widgets
