/*
 * Draws a caption rotated to read upwards over a banded background, and keeps the strip docked to
 * its parent. Everything that affects the geometry (caption, font, parent) ends in relayout, which
 * fixes the width, moves the event filter to the current parent and docks the strip unless a
 * layout places it. The filter then follows the parent's later resizes. The remaining setters only
 * repaint.
 */
#include "widgets/VerticalTitle.h"

#include "widgets/PropertyChange.h"

#include <QEvent>
#include <QLayout>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// Rounds to the nearest integer with halves to the even neighbour.
int roundEven(double value) {
    // nearbyint follows the current rounding mode, which is to nearest even by default: 2.5 gives
    // 2 and 3.5 gives 4.
    return static_cast<int>(std::nearbyint(value));
}

} // namespace

VerticalTitle::VerticalTitle(QWidget* parent)
    : QWidget(parent) {
    setFont(QFont(QStringLiteral("Arial"), 24));
    // The base constructor has already set the parent, before this class could receive events, so
    // the first docking and filter installation must be done here.
    relayout();
}

void VerticalTitle::setCaption(const QString& caption) {
    if (!changeProperty(caption_, caption))
        return;
    relayout();
}

void VerticalTitle::setFontColour(const QColor& colour) {
    if (changeProperty(fontColour_, colour))
        update();
}

void VerticalTitle::setBackgroundColour(const QColor& colour) {
    if (changeProperty(backgroundColour_, colour))
        update();
}

void VerticalTitle::setStyle(Style style) {
    if (changeProperty(style_, style))
        update();
}

void VerticalTitle::setGradient(bool on) {
    if (changeProperty(gradient_, on))
        update();
}

int VerticalTitle::bandCount(int height) {
    // A height of 90 gives 30 bands and 300 gives the limit of 64; below 3 the result is 0, which
    // paintBackground must catch before dividing by it.
    return std::min(height / 3, 64);
}

QColor VerticalTitle::bandColour(const QColor& background, int band, int bands) {
    const auto towardsBlack = [&](int channel) {
        // A channel of 128 at band 32 of 64 becomes 64, and at the last band, 63, it becomes 2, so
        // the strip ends just short of black.
        return roundEven(channel + (0.0 - channel) * band / bands);
    };
    return QColor(towardsBlack(background.red()), towardsBlack(background.green()),
                  towardsBlack(background.blue()));
}

QString VerticalTitle::shownCaption() const {
    return caption_.isEmpty() ? objectName() : caption_;
}

QFont VerticalTitle::rotatedFont() const {
    QFont rotated = font();
    // Measuring and painting both use this font, so the strip's width matches the text as drawn.
    rotated.setWeight(font().bold() ? QFont::ExtraBold : QFont::ExtraLight);
    return rotated;
}

QSize VerticalTitle::sizeHint() const {
    const QFontMetrics metrics(rotatedFont());
    return {metrics.height(), metrics.horizontalAdvance(shownCaption()) + metrics.height()};
}

void VerticalTitle::relayout() {
    // Must come before the docking below, which reuses width().
    setFixedWidth(QFontMetrics(rotatedFont()).height());
    QWidget* parent = parentWidget();
    if (parent != watchedParent_) {
        // The old parent must lose the filter, or its resizes would still reach this widget.
        if (watchedParent_)
            watchedParent_->removeEventFilter(this);
        watchedParent_ = parent;
        if (parent)
            parent->installEventFilter(this);
    }
    if (parent && !managedByLayout())
        setGeometry(0, 0, width(), parent->height());
    // A new caption changes the hinted height but not the width, so a layout has to be told
    // explicitly.
    updateGeometry();
    update();
}

bool VerticalTitle::managedByLayout() const {
    const QLayout* layout = parentWidget() ? parentWidget()->layout() : nullptr;
    return layout && layout->indexOf(const_cast<VerticalTitle*>(this)) >= 0;
}

void VerticalTitle::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        relayout();
    QWidget::changeEvent(event);
}

bool VerticalTitle::event(QEvent* event) {
    if (event->type() == QEvent::ParentChange)
        relayout();
    return QWidget::event(event);
}

bool VerticalTitle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == watchedParent_ && event->type() == QEvent::Resize && !managedByLayout())
        setGeometry(0, 0, width(), watchedParent_->height());
    return QWidget::eventFilter(watched, event);
}

void VerticalTitle::paintBackground(QPainter& painter) {
    const int h = height();
    const int bands = bandCount(h);
    if (!gradient_ || depth() <= 8 || bands <= 0) {
        painter.fillRect(rect(), backgroundColour_);
        return;
    }
    for (int d = 0; d < bands; ++d) {
        // One band's bottom is computed exactly like the next one's top, so rounding leaves no
        // gaps or overlaps. For a height of 100 and 33 bands, the first covers rows 0 to 2 and the
        // second starts at 3.
        const int top = roundEven(static_cast<double>(d) * h / bands);
        const int bottom = roundEven(static_cast<double>(d + 1) * h / bands);
        painter.fillRect(0, top, width(), bottom - top, bandColour(backgroundColour_, d, bands));
    }
}

void VerticalTitle::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    paintBackground(painter);

    const QString text = shownCaption();
    const QFont font = rotatedFont();
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    // The start is the y where the text begins before running upwards. With a height of 300 and a
    // text width of 100, Bottom starts at 300, Top at 100 so that the text ends at 0, and Center
    // at 50 + 150 = 200, covering 200 up to 100.
    int start = height();
    if (style_ == Style::Top)
        start = textWidth;
    else if (style_ == Style::Center)
        start = textWidth / 2 + height() / 2;

    // The text runs upwards from its start; its top faces the left edge.
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(font);
    painter.setPen(fontColour_);
    // The origin must be moved before rotating; afterwards x runs up the strip and y runs right,
    // so the ascent places the baseline that far from the left edge.
    painter.translate(0, start);
    painter.rotate(-90);
    painter.drawText(0, metrics.ascent(), text);
}

} // namespace widgets
