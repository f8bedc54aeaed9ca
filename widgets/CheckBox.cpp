/*
 * Paints the check mark through the widget's style and the caption by hand to its right, both from
 * the stored state. Setters store a value and schedule a repaint only when it really changed.
 * Mouse and keyboard meet in toggleByUser(), which goes through setChecked(), so user and program
 * changes share one path and differ only in the extra clicked() signal.
 */
#include "widgets/CheckBox.h"

#include "widgets/PropertyChange.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <algorithm>
#include <cmath>

namespace widgets {

namespace {

// The two points are inclusive corners, so the mark area is 14 pixels wide and 13 high.
const QRect kMarkArea(QPoint(2, 2), QPoint(15, 14));
constexpr int kCaptionLeft = 20;

} // namespace

CheckBox::CheckBox(QWidget* parent)
    : QWidget(parent) {
    setFocusPolicy(Qt::StrongFocus);
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    resize(kDefaultSize);
}

CheckBox::CheckBox(const QString& caption, QWidget* parent)
    : CheckBox(parent) {
    setCaption(caption);
}

void CheckBox::setChecked(bool checked) {
    if (!changeProperty(checked_, checked))
        return;
    update();
    // Raised for changes made by the program too; a call with the current value stays silent.
    emit changed(checked_);
}

void CheckBox::setCaption(const QString& caption) {
    if (!changeProperty(caption_, caption))
        return;
    // sizeHint() depends on the caption, so layouts must ask for it again.
    updateGeometry();
    update();
}

void CheckBox::setFontColour(const QColor& colour) {
    if (changeProperty(fontColour_, colour))
        update();
}

QSize CheckBox::sizeHint() const {
    // The default width holds until the caption is wider than 73 pixels: 20 + 73 + 4 = 97.
    return {std::max(kDefaultSize.width(),
                     kCaptionLeft + fontMetrics().horizontalAdvance(caption_) + 4),
            std::max(kDefaultSize.height(), fontMetrics().height())};
}

void CheckBox::toggleByUser() {
    // The state changes first, so handlers of clicked() already read the new value.
    setChecked(!checked_);
    emit clicked();
}

void CheckBox::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    toggleByUser();
}

void CheckBox::keyPressEvent(QKeyEvent* event) {
    // Repeats from a held space bar are left out, or the box would keep flipping.
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat()) {
        toggleByUser();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CheckBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    QStyleOptionButton option;
    option.initFrom(this);
    option.rect = kMarkArea;
    option.state |= checked_ ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, &painter, this);

    const QFontMetrics metrics = fontMetrics();
    // A half pixel goes to the even neighbour: height 17 with a 14 pixel font gives 1.5, hence 2.
    const int top = static_cast<int>(std::nearbyint((height() - metrics.height()) / 2.0));
    painter.setPen(isEnabled() ? fontColour_ : palette().color(QPalette::Disabled, QPalette::Text));
    // drawText() takes the baseline, not the top edge, hence the added ascent.
    painter.drawText(kCaptionLeft, top + metrics.ascent(), caption_);

    if (hasFocus() && !caption_.isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect =
            QRect(kCaptionLeft - 2, top, metrics.horizontalAdvance(caption_) + 4, metrics.height());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}

} // namespace widgets
