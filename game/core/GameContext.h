#pragma once

#include "game/core/GameHost.h"
#include "game/core/GameState.h"
#include "game/core/Random.h"

#include <string>

namespace zorbel::core {

// The settings the game core consults; the program keeps them in its stored settings.
struct RuleSettings {
    bool pusten = true;      // "Pusten"
    bool threeRolls = true;  // "DreimalWürfeln"
    bool strict = true;      // "Streng"
    bool animations = true;  // "Animationen"
    int blinkMode = 1;       // "FigurenBlinken": 0 off, 1 until moved, 2 once, 3 twice
    int blinkInterval = 400; // "BlinkIntervall", milliseconds
};

// Optional listener for what happens in a game (simulator traces, tests). Every hook is called
// at the moment the event happens.
class GameObserver {
public:
    virtual ~GameObserver() = default;
    virtual void onTurn(int /*player*/) {}
    virtual void onRoll(int /*player*/, int /*value*/, int /*attempt*/) {}
    virtual void onCapture(int /*player*/, int /*figure*/, int /*field*/, int /*homeField*/) {}
    virtual void onMove(int /*player*/, int /*figure*/, int /*from*/, int /*to*/) {}
    virtual void onPusten(int /*player*/, int /*figure*/, int /*victim*/, int /*homeField*/) {}
    virtual void onNoMove(int /*player*/) {}
    virtual void onFinish(int /*player*/, int /*place*/, int /*points*/) {}
    virtual void onGameOver() {}
    // The turn engine ran the handler of this phase.
    virtual void onPhaseHandled(TurnPhase /*phase*/) {}
};

// Everything one game's functions work on. Several contexts may live in one process.
struct GameContext {
    GameState& state;
    GameHost& host;
    GameRandom& random;
    const RuleSettings& rules;
    GameObserver* observer = nullptr;
    // Reused for prompts, messages and the placing dialog, so that composing them does not
    // allocate once they have grown.
    std::string text = {};
    PlacingNotice notice = {};
};

} // namespace zorbel::core
