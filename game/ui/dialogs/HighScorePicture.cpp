/*
 * Draws the high score picture in two layers: stripes whose colour depends on the row alone, and a
 * table of text and rules that stands still above them. The caller takes the offset from frame to
 * frame through nextOffset() and hands it to frame(), which paints the background there. The jump
 * back in nextOffset() matches the stripe period of the default background height only.
 */
#include "game/ui/dialogs/HighScorePicture.h"

#include "game/ui/dialogs/DialogKit.h"

#include <QPainter>

namespace zorbel::ui::dialogs {

namespace {

constexpr int kLineStep = 20;
constexpr int kPlaceX = 70;
constexpr int kNameX = 200;
constexpr int kPointsX = 380;
constexpr int kDateX = 480;
constexpr int kRuleXs[] = {190, 370, 470};
constexpr int kRuleTop = 20;
constexpr int kRuleBottom = 320;

// A cell as high as the font, whatever the line step: descenders and the dots of dates reach
// below the 20 pixels of a row.
void drawCell(QPainter& painter, int x, int y, int width, const QString& text) {
    const QFontMetrics metrics = painter.fontMetrics();
    const QString shown = metrics.elidedText(text, Qt::ElideRight, width);
    painter.drawText(QRect(x, y, width, metrics.height()), Qt::AlignLeft | Qt::AlignTop, shown);
}

} // namespace

int stripeNumber(int row, int height) {
    // Heights below 20 would give a period of 0 and so a division by zero.
    const int p = std::max(1, height / 20);
    // The second % keeps row 0 in range: with height 391, p is 19 and row 0 gives (-1 + 19) % 19 +
    // 1 = 19, while rows 1 and 20 both give 1.
    return ((row - 1) % p + p) % p + 1;
}

QImage stripeBackground(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const int c = stripeNumber(y, size.height());
        // As c goes from 1 to 19, green rises from 193 to 247 while red and blue fall from 252 to
        // 198.
        const QRgb colour = qRgb(255 - 3 * c, 190 + 3 * c, 255 - 3 * c);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + size.width(), colour);
    }
    return image;
}

int nextOffset(int offset) {
    // After -1 comes 0, and after 0 comes -18 instead of 1: these lie 19 rows apart, so the same
    // stripes show.
    return offset + 1 > 0 ? kRestartOffset : offset + 1;
}

QImage frame(const QImage& background, int offset, const store::HighScoreList& list, qreal ratio) {
    QImage picture(kPaintArea * ratio, QImage::Format_RGB32);
    // Set before painting starts, so that the coordinates below stay in pixels of the area.
    picture.setDevicePixelRatio(ratio);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    // At offset -30 the 391 rows still reach down to 361, past the 351 of the area, so no black
    // shows.
    painter.drawImage(0, offset, background);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(arial(14));
    painter.setPen(Qt::black);
    for (int n = 1; n <= static_cast<int>(store::HighScoreList::kShownEntries); ++n) {
        const store::HighScoreEntry& entry = list.entry(n);
        const int y = kLineStep * n;
        // A cell ends 4 pixels before the next rule, here 190 - 70 - 4 = 116 wide.
        drawCell(painter, kPlaceX, y, kRuleXs[0] - kPlaceX - 4, QStringLiteral("Platz %1:").arg(n));
        drawCell(painter, kNameX, y, kRuleXs[1] - kNameX - 4, entry.name);
        drawCell(painter, kPointsX, y, kRuleXs[2] - kPointsX - 4,
                 QStringLiteral("%1 Punkte").arg(entry.points));
        drawCell(painter, kDateX, y, background.width() - kDateX, entry.date);
    }
    for (const int x : kRuleXs)
        painter.drawLine(x, kRuleTop, x, kRuleBottom);
    return picture;
}

} // namespace zorbel::ui::dialogs
