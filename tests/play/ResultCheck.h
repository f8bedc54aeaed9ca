#pragma once

#include "tests/play/RealCopies.h"

#include <QByteArray>
#include <QDir>
#include <QStringList>

namespace play {

// Where the test's games keep their copies' homes: under the test's own home.
QDir gamesFolder();

// The result is a finished game of the variant with these players in seat order: every seat
// has its name, a place of its own from 1 on and points of at least 5 - place.
void expectCompleteResult(const QByteArray& json, int variant, const QStringList& names);

// The game ended as its setup says (every copy agreeing on a whole game, or the joining copies
// reporting a killed leader). Prints how long it took.
void expectOutcome(const GameSetup& setup, const GameOutcome& outcome);

} // namespace play
