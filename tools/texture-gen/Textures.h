#pragma once

#include <QImage>

namespace texturegen {

// The five textures the game's room and board are dressed with, drawn from seeded noise so that
// every build makes the same pictures.
QImage paintMoonstone();      // pale blue-grey stone for the walls
QImage paintPlain();          // almost white, faint grain: the figures keep their own colours
QImage paintOneColour();      // one flat wood brown for the box under the board
QImage paintLightFloorTile(); // cream marble tile with grout
QImage paintDarkFloorTile();  // dark green-grey marble tile with grout

} // namespace texturegen
