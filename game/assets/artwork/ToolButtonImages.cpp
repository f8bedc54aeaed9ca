/*
 * Paints the picture of one tool button into a square image of the requested size. toolButtonImage
 * sets up the design space on a transparent canvas, paintDrawing picks the drawing for the button,
 * and calmDown then mutes the finished pixels if the idle look is wanted.
 */
#include "game/assets/artwork/Artwork.h"
#include "game/assets/artwork/Canvas.h"
#include "game/assets/artwork/ToolButtonDrawings.h"

namespace zorbel::assets::artwork {

namespace {

// There is no default case, so a compiler that warns about switches can point out a newly added
// ToolButton.
void paintDrawing(QPainter& painter, ToolButton button) {
    switch (button) {
    case ToolButton::NewGame:
        return drawings::newGame(painter);
    case ToolButton::LoadGame:
        return drawings::loadGame(painter);
    case ToolButton::SaveGame:
        return drawings::saveGame(painter);
    case ToolButton::Statistics:
        return drawings::statistics(painter);
    case ToolButton::HighScores:
        return drawings::highScores(painter);
    case ToolButton::Help:
        return drawings::help(painter);
    case ToolButton::AbortOrQuit:
        return drawings::abortOrQuit(painter);
    }
}

// The idle look keeps the shapes but takes most of the colour out, so the button under the
// pointer stands out.
void calmDown(QImage& image) {
    constexpr int kKeep = 45; // percent of the colour that stays
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            const int grey = qGray(pixel);
            // A blend lies between the channel and the grey, so it needs no clamping. For (200,
            // 100, 50) the grey is 126 and the result (159, 114, 91).
            const auto blend = [&](int channel) {
                return (channel * kKeep + grey * (100 - kKeep)) / 100;
            };
            line[x] =
                qRgba(blend(qRed(pixel)), blend(qGreen(pixel)), blend(qBlue(pixel)), qAlpha(pixel));
        }
    }
}

} // namespace

QImage toolButtonImage(ToolButton button, ToolButtonLook look, int size) {
    QImage image = canvas::transparentImage({size, size});
    {
        // The inner scope ends the painter before calmDown touches the pixels and before the image
        // is returned.
        QPainter painter(&image);
        canvas::beginDesign(painter, image.size());
        paintDrawing(painter, button);
    }
    if (look == ToolButtonLook::Idle)
        calmDown(image);
    return image;
}

} // namespace zorbel::assets::artwork
