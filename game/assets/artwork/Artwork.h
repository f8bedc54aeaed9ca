#pragma once

#include <QIcon>
#include <QImage>
#include <QSize>

namespace zorbel::assets::artwork {

// The program's own pictures, painted at run time. Every call paints a fresh image; nothing is
// cached, so callers keep what they need. Pictures with a transparent background are
// Format_ARGB32_Premultiplied, backgrounds and textures are opaque Format_RGB32. No picture uses
// pure white, which the tool strip's image buttons treat as transparent.

// The tool strip's buttons, left to right as they stand in the strip.
enum class ToolButton { NewGame, LoadGame, SaveGame, Statistics, HighScores, Help, AbortOrQuit };
inline constexpr ToolButton kAllToolButtons[] = {
    ToolButton::NewGame,    ToolButton::LoadGame, ToolButton::SaveGame,   ToolButton::Statistics,
    ToolButton::HighScores, ToolButton::Help,     ToolButton::AbortOrQuit};

// Hover: full colour, for ToolStripButton's hover picture. Idle: calmer colours, for its idle
// picture.
enum class ToolButtonLook { Hover, Idle };

// The strip is 41 pixels high and a ToolStripButton without captions is its picture plus 10.
inline constexpr int kStripHeight = 41;
inline constexpr int kToolButtonImageSize = kStripHeight - 10;

// Square image of the given side, transparent background.
QImage toolButtonImage(ToolButton button, ToolButtonLook look = ToolButtonLook::Hover,
                       int size = kToolButtonImageSize);

// "bigverlauf": the strip's gradient, running from top to bottom and the same in every column,
// so any width tiles without a seam.
QImage stripGradient(QSize size = QSize(256, kStripHeight));

// The marks on a seat panel: a globe for a seat played on another computer, a monitor for a
// computer seat. Square, transparent background.
enum class SeatIcon { Remote, Computer };
inline constexpr int kSeatIconSize = 22;
QImage seatIcon(SeatIcon icon, int size = kSeatIconSize);

// A die showing 1 to 6 pips, 100 x 100 with transparent corners; a null image for any other
// number. With a ratio above 1 it has that many device pixels for each (for screens that scale).
inline constexpr int kDieFaceSize = 100;
QImage dieFace(int pips, qreal ratio = 1);

// Tiles for textured panels. They repeat seamlessly when laid out the way TexturedPanel does,
// each copy one pixel narrower and lower than the tile (the last row and column equal the first).
enum class Texture {
    Parchment, // the main window's background picture: placing dialog, dialog panels
    Wood,      // frames and the status strip
    Felt,      // green baize, for play areas
};
inline constexpr int kTextureTileSize = 129;
QImage texture(Texture kind);

// The dice dialog's 520 x 168 background: a wooden frame around parchment, with a baize tray
// where the die sits (100 x 100 at 390, 32) and room for the player's picture at 20, 26. The
// ratio works as for dieFace.
inline constexpr QSize kDiceDialogSize{520, 168};
QImage diceDialogBackground(qreal ratio = 1);

// The program's icon: a board with a red figure. Any side from 16 up.
QImage programIconImage(int size);
QIcon programIcon();

} // namespace zorbel::assets::artwork
