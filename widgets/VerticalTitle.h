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
    // Where the caption sits along the strip.
    enum class Style { Center, Bottom, Top };
    Q_ENUM(Style)

    explicit VerticalTitle(QWidget* parent = nullptr);

    // Empty means the control's object name.
    QString caption() const { return caption_; }
    void setCaption(const QString& caption);
    QColor fontColour() const { return fontColour_; }
    void setFontColour(const QColor& colour);
    QColor backgroundColour() const { return backgroundColour_; }
    void setBackgroundColour(const QColor& colour);
    // (This hides QWidget::style(); the QStyle is reached through a QWidget pointer.)
    Style style() const { return style_; }
    void setStyle(Style style);
    using QWidget::setStyle;
    // On: the background runs from the background colour at the top towards black at the
    // bottom, in bands; off: it is plain.
    bool hasGradient() const { return gradient_; }
    void setGradient(bool on);

    // Band d of n covers rows round(d*h/n) .. round((d+1)*h/n); n = min(h div 3, 64).
    static int bandCount(int height);
    static QColor bandColour(const QColor& background, int band, int bands);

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
    QColor fontColour_{0xC0, 0xC0, 0xC0};
    QColor backgroundColour_{0x80, 0x80, 0x80};
    Style style_ = Style::Bottom;
    bool gradient_ = true;
    QWidget* watchedParent_ = nullptr;
};

} // namespace widgets
