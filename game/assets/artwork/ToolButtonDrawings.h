#pragma once

#include <QPainter>

// The drawings of the tool buttons, each in a 100 x 100 design space.
namespace zorbel::artwork::drawings {

void newGame(QPainter& painter);
void loadGame(QPainter& painter);
void saveGame(QPainter& painter);
void statistics(QPainter& painter);
void highScores(QPainter& painter);
void help(QPainter& painter);
void abortOrQuit(QPainter& painter);

} // namespace zorbel::artwork::drawings
