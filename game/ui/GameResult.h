#pragma once

#include "game/core/GameState.h"

#include <QByteArray>
#include <QString>

namespace zorbel::ui {

// The game is over with every seat in play placed (not aborted).
bool gameFinished(const core::GameState& state);

// The result of a game as JSON: the variant index, and for every seat in seat order its name,
// place and points. Copies that played the same game write the same bytes.
QByteArray gameResultJson(const core::GameState& state);

// Writes the result at once or not at all; false with a reason when the file cannot be written.
bool writeGameResult(const QString& path, const core::GameState& state, QString& error);

} // namespace zorbel::ui
