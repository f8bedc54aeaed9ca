#include "game/core/Dice.h"

#include "game/core/TurnEngine.h"

namespace zorbel::core {

namespace {

constexpr int kSoundRoll = 6;

int drawFace(GameRandom& random) {
    return random.below(6) + 1;
}

// Draws a roll (value 0) or shows the given one with the die rolling, lets every copy know that
// it has been shown and keeps it in view. Sets dice to the value shown (0 when no game runs).
Step rollDice(GameContext& ctx, int value, bool here) {
    GameState& state = ctx.state;
    int shown = 0;
    if (state.running) {
        if (value == 0)
            value = drawFace(ctx.random);
        ctx.events.tell(event::Rolled{state.currentPlayer, value, state.rollAttempt, here});
        // Random faces for a while; the last face shown is always the roll.
        event::DieRolling rolling{state.currentPlayer, value, {}};
        for (int& face : rolling.faces)
            face = drawFace(ctx.random);
        rolling.faces.back() = value;
        co_await ctx.events.show(rolling);
        shown = value;
    }
    ctx.sync->reach(SyncPoint::RollShown);
    co_await ctx.events.show(event::Pause{kDiceAnimationMilliseconds});
    state.moving = false;
    state.dice = shown;
}

} // namespace

Step rollHere(GameContext& ctx) {
    GameState& state = ctx.state;
    ctx.events.tell(event::DiceFadeStopped{});
    ctx.events.tell(event::Sound{kSoundRoll});
    co_await rollDice(ctx, 0, true);
    state.diceArmed = false;
    setPhase(state, TurnPhase::Rolled);
    ctx.events.tell(event::DiceClosed{});
    decideIfRollShownEverywhere(ctx);
}

Step showReceivedRoll(GameContext& ctx, int value) {
    // The die is offered again only at the next turn start.
    ctx.state.diceArmed = false;
    ctx.events.tell(event::Sound{kSoundRoll});
    co_await rollDice(ctx, value, false);
    ctx.events.tell(event::DiceClosed{});
    decideIfRollShownEverywhere(ctx);
}

void decideIfRollShownEverywhere(GameContext& ctx) {
    if (!ctx.sync->networked() || !ctx.sync->everywhere(SyncPoint::RollShown))
        return;
    ctx.sync->pass(SyncPoint::RollShown);
    startRollDecision(ctx);
}

} // namespace zorbel::core
