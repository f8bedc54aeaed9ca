#include "game/ui/dialogs/HighScorePicture.h"

#include "game/ui/dialogs/DialogKit.h"

#include <QPainter>

namespace highscore {

namespace {

constexpr int lineStep = 20;
constexpr int placeX = 70;
constexpr int nameX = 200;
constexpr int pointsX = 380;
constexpr int dateX = 480;
constexpr int ruleXs[] = {190, 370, 470};
constexpr int ruleTop = 20;
constexpr int ruleBottom = 320;

void drawCell(QPainter& painter, int x, int y, int width, const QString& text) {
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, width);
    painter.drawText(QRect(x, y, width, lineStep), Qt::AlignLeft | Qt::AlignTop, shown);
}

} // namespace

int stripeNumber(int row, int height) {
    const int p = std::max(1, height / 20);
    return ((row - 1) % p + p) % p + 1;
}

QImage stripeBackground(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        const int c = stripeNumber(y, size.height());
        const QRgb colour = qRgb(255 - 3 * c, 190 + 3 * c, 255 - 3 * c);
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::fill(line, line + size.width(), colour);
    }
    return image;
}

int nextOffset(int offset) {
    return offset + 1 > 0 ? restartOffset : offset + 1;
}

QImage frame(const QImage& background, int offset, const store::HighScoreList& list) {
    QImage picture(paintArea, QImage::Format_RGB32);
    picture.fill(Qt::black);
    QPainter painter(&picture);
    painter.drawImage(0, offset, background);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setFont(dialogs::arial(14));
    painter.setPen(Qt::black);
    for (int n = 1; n <= static_cast<int>(store::HighScoreList::kShownEntries); ++n) {
        const store::HighScoreEntry& entry = list.entry(n);
        const int y = lineStep * n;
        drawCell(painter, placeX, y, ruleXs[0] - placeX - 4, QStringLiteral("Platz %1:").arg(n));
        drawCell(painter, nameX, y, ruleXs[1] - nameX - 4, entry.name);
        drawCell(painter, pointsX, y, ruleXs[2] - pointsX - 4,
                 QStringLiteral("%1 Punkte").arg(entry.points));
        drawCell(painter, dateX, y, background.width() - dateX, entry.date);
    }
    for (const int x : ruleXs)
        painter.drawLine(x, ruleTop, x, ruleBottom);
    return picture;
}

} // namespace highscore
