/*
 * Makes a text fit a box by two means in turn, first a smaller font and then a shorter name, and
 * measures anew after each step with the same flags.
 */
#include "game/ui/dialogs/FittedName.h"

#include <QFontMetrics>
#include <QRect>
#include <QWidget>

namespace zorbel::ui::dialogs {

namespace {

bool fits(const QFont& font, const QString& text, QSize box, int flags) {
    // The height is left open so that wrapped text reports all the height it needs; a single long
    // word can still be too wide.
    const QRect needed =
        QFontMetrics(font).boundingRect(QRect(0, 0, box.width(), QWIDGETSIZE_MAX), flags, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

FittedName fitName(const NameInText& text, QFont font, int smallestPixelSize, QSize box,
                   int flags) {
    FittedName fitted{font, text.before + text.name + text.after};
    while (!fits(fitted.font, fitted.text, box, flags) &&
           fitted.font.pixelSize() > smallestPixelSize)
        fitted.font.setPixelSize(fitted.font.pixelSize() - 1);
    // For "Anna" the tries are "Ann…", "An…", "A…" and "…"; after the last one the text is
    // returned even if it is still too big. An empty name gives no round.
    for (qsizetype kept = text.name.size() - 1;
         kept >= 0 && !fits(fitted.font, fitted.text, box, flags); --kept) {
        fitted.text = text.before + text.name.left(kept).trimmed() + QChar(0x2026) + text.after;
        fitted.nameCut = true;
    }
    return fitted;
}

} // namespace zorbel::ui::dialogs
