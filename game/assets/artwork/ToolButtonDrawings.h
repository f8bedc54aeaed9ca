#pragma once

#include <QPainter>

namespace zorbel::assets::artwork {

// The drawings of the tool buttons, each in a 100 x 100 design space.
namespace drawings {

void newGame(QPainter& painter);
void loadGame(QPainter& painter);
void saveGame(QPainter& painter);
void statistics(QPainter& painter);
void highScores(QPainter& painter);
void help(QPainter& painter);
void abortOrQuit(QPainter& painter);

} // namespace drawings

} // namespace zorbel::assets::artwork
