/*
 * Draws a button whose fixed size follows its pictures, captions and font, and which changes its
 * look under the pointer. Changes to content or font go through applySize, which measures with
 * sizeHint and repaints; colour and hover changes only repaint. Enter and leave events drive the
 * hover state, while press and release go to the click tracker, whose answer on release decides
 * whether clicked is emitted.
 */
#include "widgets/ToolStripButton.h"

#include "widgets/PropertyChange.h"

#include <QBitmap>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace widgets {

namespace {

QPixmap whiteAsTransparent(const QPixmap& picture) {
    if (picture.isNull())
        return picture;
    // The mask is set on a second QPixmap, so the caller's picture keeps its white pixels. Only
    // exact white is masked out; near-white edge pixels stay visible.
    QPixmap keyed = picture;
    keyed.setMask(picture.createMaskFromColor(Qt::white, Qt::MaskInColor));
    return keyed;
}

constexpr int kFrameCorner = 10;
constexpr int kPictureTop = 7;
constexpr int kCaptionBottomGap = 4;
constexpr int kHoverShift = 2;

} // namespace

ToolStripButton::ToolStripButton(QWidget* parent)
    : QWidget(parent) {
    applySize();
}

void ToolStripButton::setHoverPicture(const QPixmap& picture) {
    hoverPicture_ = whiteAsTransparent(picture);
    applySize();
}

void ToolStripButton::setIdlePicture(const QPixmap& picture) {
    idlePicture_ = whiteAsTransparent(picture);
    applySize();
}

void ToolStripButton::setCaption1(const QString& caption) {
    if (!changeProperty(caption1_, caption))
        return;
    applySize();
}

void ToolStripButton::setCaption2(const QString& caption) {
    if (!changeProperty(caption2_, caption))
        return;
    applySize();
}

void ToolStripButton::setFontColour(const QColor& colour) {
    if (changeProperty(fontColour_, colour))
        update();
}

void ToolStripButton::setHovered(bool on) {
    if (changeProperty(hovered_, on))
        update();
}

void ToolStripButton::setPanel(TexturedPanel* panel) {
    if (!changeProperty(panel_, panel))
        return;
    if (panel) {
        // QWidget::setParent hides the widget, so it must be shown again. A null panel skips this
        // and leaves the current parent in place.
        setParent(panel);
        show();
    }
}

const QPixmap& ToolStripButton::shownPicture() const {
    return (hovered_ || idlePicture_.isNull()) ? hoverPicture_ : idlePicture_;
}

int ToolStripButton::captionHeight(const QString& caption) const {
    return caption.isEmpty() ? 0 : fontMetrics().height();
}

QSize ToolStripButton::sizeHint() const {
    const QFontMetrics metrics = fontMetrics();
    // The hover picture sets the size whenever there is one, even while the idle picture is shown,
    // so hovering never resizes the button.
    const QPixmap& picture = hoverPicture_.isNull() ? idlePicture_ : hoverPicture_;
    const int contentWidth = std::max({metrics.horizontalAdvance(caption1_),
                                       metrics.horizontalAdvance(caption2_), picture.width()});
    return {contentWidth + 12,
            picture.height() + captionHeight(caption1_) + captionHeight(caption2_) + 10};
}

void ToolStripButton::applySize() {
    setFixedSize(sizeHint());
    // Needed even when the size stays the same, for example after swapping in a picture of equal
    // dimensions.
    update();
}

void ToolStripButton::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange)
        applySize();
    // Drops the hover look at once, because enterEvent turns it on only for an enabled button.
    if (event->type() == QEvent::EnabledChange && !isEnabled())
        setHovered(false);
    QWidget::changeEvent(event);
}

void ToolStripButton::enterEvent(QEnterEvent*) {
    if (isEnabled())
        setHovered(true);
}

void ToolStripButton::leaveEvent(QEvent*) {
    setHovered(false);
    click_.cancel();
}

void ToolStripButton::mousePressEvent(QMouseEvent* event) {
    click_.press(event);
}

void ToolStripButton::mouseReleaseEvent(QMouseEvent* event) {
    if (click_.release(event, this))
        emit clicked();
}

void ToolStripButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (!isEnabled())
        painter.setOpacity(0.4);

    if (hovered_) {
        const QColor rings[] = {Qt::black, QColor(0x80, 0x80, 0x80), QColor(0xC0, 0xC0, 0xC0)};
        // The half-pixel inset puts the one-pixel pen on pixel centres, which keeps the
        // antialiased straight edges sharp.
        QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Each filled rectangle is one pixel smaller on every side than the last, so black and
        // grey remain as outlines around the light grey face.
        for (const QColor& ring : rings) {
            painter.setPen(ring);
            painter.setBrush(ring);
            painter.drawRoundedRect(frame, kFrameCorner / 2.0, kFrameCorner / 2.0);
            frame.adjust(1, 1, -1, -1);
        }
        // Shifts only what is drawn from here on; the frame is already painted and stays put.
        painter.translate(kHoverShift, kHoverShift);
    }

    const QPixmap& picture = shownPicture();
    painter.drawPixmap((width() - picture.width()) / 2, kPictureTop, picture);

    const QFontMetrics metrics = fontMetrics();
    painter.setPen(fontColour_);
    // Captions are stacked up from the bottom. With a height of 72 and 15-pixel lines, the second
    // starts at 72 - 4 - 15 = 53 and the first at 38. An empty second caption takes no height, so
    // the first drops to 53.
    int lineTop = height() - kCaptionBottomGap - captionHeight(caption2_);
    painter.drawText(QRect(0, lineTop, width(), metrics.height()), Qt::AlignHCenter, caption2_);
    lineTop -= captionHeight(caption1_);
    painter.drawText(QRect(0, lineTop, width(), metrics.height()), Qt::AlignHCenter, caption1_);
}

} // namespace widgets
