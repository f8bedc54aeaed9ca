#pragma once

#include <QColor>
#include <QWidget>

namespace widgets {

// The vertical title strip along the left edge of a dialog: rotated caption over a gradient.
// Outside a layout it docks itself to its parent's left edge at full height; its width is
// always the caption's text height.
class VerticalTitle : public QWidget {
    Q_OBJECT

public:
    enum TLabel90Style { Center, Bottom, Top };
    Q_ENUM(TLabel90Style)

    explicit VerticalTitle(QWidget* parent = nullptr);

    // Empty means the control's object name.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor fontColor() const { return fontColor_; }
    void setFontColor(const QColor& colour);
    QColor bgColor() const { return bgColor_; }
    void setBgColor(const QColor& colour);
    TLabel90Style style() const { return style_; }
    void setStyle(TLabel90Style style);
    // On: the background runs from BgColor at the top towards black at the bottom.
    bool aniniation() const { return aniniation_; }
    void setAniniation(bool on);

    // Band d of n covers rows round(d*h/n) .. round((d+1)*h/n); n = min(h div 3, 64).
    static int bandCount(int height);
    static QColor bandColor(const QColor& bgColor, int band, int bands);

    QString shownCaption() const;
    QFont rotatedFont() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void relayout();
    bool managedByLayout() const;
    void paintBackground(QPainter& painter);

    QString caption_;
    QColor fontColor_{0xC0, 0xC0, 0xC0};
    QColor bgColor_{0x80, 0x80, 0x80};
    TLabel90Style style_ = Bottom;
    bool aniniation_ = true;
    QWidget* watchedParent_ = nullptr;
};

} // namespace widgets
