#pragma once

#include <QImage>

namespace zorbel::display::pictures {

// Shown in the new-game and join dialogs before a picture is chosen: "Kein Bild gewählt".
QImage makeNoPictureChosen();
// Shown in the dice dialog for a seat without a picture: "Kein Bild".
QImage makeNoPicture();
// 200 × 200, in place of a picture file that no longer exists; scaled like any loaded picture.
QImage missingPictureFile();

} // namespace zorbel::display::pictures
