/*
 * Provides a clickable colour swatch, a preview that blends two of them, and the conversion
 * between QColor and the packed colour number of the store. A click leads through choose() to
 * setColour(), whose signal makes the preview repaint; the preview keeps no colours of its own but
 * reads both fields while painting.
 */
#include "game/ui/dialogs/ColourField.h"

#include <QColorDialog>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

namespace zorbel::ui::dialogs {

QColor fromWinColour(store::WinColour colour) {
    // Red sits in the lowest byte: 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF. Higher bits
    // are ignored, and toWinColour() drops alpha.
    return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF);
}

store::WinColour toWinColour(const QColor& colour) {
    return static_cast<store::WinColour>(colour.red()) |
           static_cast<store::WinColour>(colour.green()) << 8 |
           static_cast<store::WinColour>(colour.blue()) << 16;
}

ColourField::ColourField(QWidget* parent)
    : QWidget(parent) {
    setCursor(Qt::PointingHandCursor);
}

void ColourField::setColour(const QColor& colour) {
    // An unchanged colour sends no signal, so listeners hear of real changes only.
    if (colour == colour_)
        return;
    colour_ = colour;
    update();
    emit colourChanged(colour);
}

void ColourField::choose() {
    const std::optional<QColor> chosen =
        chooser_ ? chooser_(this, colour_) : [this]() -> std::optional<QColor> {
        const QColor picked = QColorDialog::getColor(colour_, this);
        // The system dialog reports a cancel as an invalid colour; as nullopt it leaves the field
        // unchanged.
        if (!picked.isValid())
            return std::nullopt;
        return picked;
    }();
    if (chosen)
        setColour(*chosen);
}

void ColourField::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The two-pixel pen is centred on the outline, so one pixel of inset keeps it inside the
    // widget.
    const QRectF frame = QRectF(rect()).adjusted(1, 1, -1, -1);
    painter.setPen(QPen(QColor(74, 46, 22), 2));
    painter.setBrush(colour_);
    painter.drawRoundedRect(frame, 4, 4);
    painter.setPen(QPen(QColor(255, 255, 255, 110), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRoundedRect(frame.adjusted(2.5, 2.5, -2.5, -2.5), 2, 2);
}

void ColourField::mouseReleaseEvent(QMouseEvent* event) {
    // Dragging off the field before letting go cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        choose();
}

GradientPreview::GradientPreview(ColourField* start, ColourField* end, QWidget* parent)
    : QWidget(parent)
    , start_(start)
    , end_(end) {
    connect(start, &ColourField::colourChanged, this, qOverload<>(&QWidget::update));
    connect(end, &ColourField::colourChanged, this, qOverload<>(&QWidget::update));
}

void GradientPreview::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, height());
    gradient.setColorAt(0, start_->colour());
    gradient.setColorAt(1, end_->colour());
    painter.setPen(QPen(QColor(74, 46, 22), 1));
    painter.setBrush(gradient);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);
}

} // namespace zorbel::ui::dialogs
