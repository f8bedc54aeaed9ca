#pragma once

#include "game/core/EventStream.h"
#include "game/core/GameState.h"
#include "game/core/Random.h"
#include "game/core/RuleSettings.h"
#include "game/core/Step.h"
#include "game/core/TurnSync.h"

#include <string>

namespace zorbel::core {

class GameSession;
class Participant;

// What the rules of one game work on: the session's state, dice and settings, where events go,
// how copies keep pace and who plays each seat. Several sessions may live in one process.
struct GameContext {
    GameState& state;
    GameRandom& random;
    const RuleSettings& rules;
    EventStream& events;
    GameSession& session;
    TurnSync* sync;
    // Reused for prompts and the placing texts, so that composing them does not allocate once
    // they have grown.
    std::string text = {};
    std::string firstLine = {};
    std::string secondLine = {};

    Participant& participant(int seat);
};

} // namespace zorbel::core
