#pragma once

#include <QImage>

namespace zorbel::display::pictures {

// Both 100 x 100; with a ratio above 1 they have that many device pixels for each, so that the
// text stays sharp on screens that scale.
// Shown in the new-game and join dialogs before a picture is chosen: "Kein Bild gewählt".
QImage makeNoPictureChosen(qreal ratio = 1);
// Shown in the dice dialog for a seat without a picture: "Kein Bild".
QImage makeNoPicture(qreal ratio = 1);
// 200 × 200, in place of a picture file that no longer exists; scaled like any loaded picture.
QImage missingPictureFile();

} // namespace zorbel::display::pictures
