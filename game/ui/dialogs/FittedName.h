#pragma once

#include <QFont>
#include <QSize>
#include <QString>

namespace zorbel::ui::dialogs {

// A text with a player's name in it, such as "name : points" or a prompt that names the player.
struct NameInText {
    QString before;
    QString name;
    QString after;
};

struct FittedName {
    QFont font;
    QString text;
    // The name lost its end to "…".
    bool nameCut = false;
};

// Fits the text into the box as drawn with the flags (Qt::TextSingleLine or Qt::TextWordWrap):
// the font, given in pixels, shrinks a pixel at a time down to the smallest size; when the text
// still does not fit, the name is cut at its end with "…". What stands around the name stays.
FittedName fitName(const NameInText& text, QFont font, int smallestPixelSize, QSize box, int flags);

} // namespace zorbel::ui::dialogs
