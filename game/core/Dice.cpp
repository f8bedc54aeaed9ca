/*
 * Rolls the die, shows it and keeps the copies of a network game in step. A roll starts in
 * diceClick or arrives through receiveRoll, and both go through rollDice, which animates and
 * acknowledges it. Both then call confirmRollIfAllShown, which goes on only on the leader and only
 * when all seats have acknowledged.
 */
#include "game/core/Dice.h"

#include "game/core/NetSync.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

namespace zorbel::core {

namespace {

constexpr int kSoundRoll = 6;

int drawFace(GameRandom& random) {
    return random.below(6) + 1;
}

void announceRoll(GameContext& ctx, int value) {
    if (ctx.state.netMode == NetMode::Local)
        return;
    compose(ctx.text, value);
    if (ctx.state.netMode == NetMode::Client)
        ctx.host.sendTextToLeader(code::kRollReported, ctx.text);
    else
        ctx.host.sendTextToAllRemote(code::kRollReported, ctx.text);
}

// Random faces for a while; the last face shown is always the roll.
void animateRoll(GameContext& ctx, int value) {
    const std::int64_t start = ctx.host.tickCount();
    for (;;) {
        int face = drawFace(ctx.random);
        // Faces stay random up to and including 400 ms. If the game stops meanwhile, the loop ends
        // early, still on the rolled value.
        const bool last =
            ctx.host.tickCount() - start > kDiceAnimationMilliseconds || !ctx.state.running;
        if (last)
            face = value;
        ctx.host.showDieFace(face);
        if (last)
            return;
    }
}

} // namespace

void diceClick(GameContext& ctx, int x, int y) {
    GameState& state = ctx.state;
    if (!seatsInRange(state) || state.current().isRemote || !state.diceArmed || !state.running)
        return;
    // A computer seat takes only the agreed point, so a stray click by a person does not roll for
    // it.
    if (state.current().isComputer && (x != kComputerDiceX || y != kComputerDiceY))
        return;
    ctx.host.stopDiceFade();
    ctx.host.playSound(kSoundRoll);
    state.dice = rollDice(ctx, 0, true);
    state.diceArmed = false;
    setPhase(state, TurnPhase::Rolled);
    ctx.host.closeDiceDialog();
    confirmRollIfAllShown(ctx);
}

int rollDice(GameContext& ctx, int value, bool announce) {
    GameState& state = ctx.state;
    int shown = 0;
    if (state.running) {
        // 0 asks for a fresh draw, any other value is shown as given.
        if (value == 0)
            value = drawFace(ctx.random);
        if (ctx.observer)
            ctx.observer->onRoll(state.currentPlayer, value, state.rollAttempt);
        if (announce)
            announceRoll(ctx, value);
        animateRoll(ctx, value);
        shown = value;
    }
    // Runs even when no game is running. A client reports to the leader, while any other copy
    // marks its own seats directly.
    if (state.netMode == NetMode::Client)
        ctx.host.sendToLeader(code::kRollShown);
    else
        setLocalSeats(state, &PlayerSlot::ackRoll);
    ctx.host.wait(kDiceAnimationMilliseconds);
    state.moving = false;
    return shown;
}

bool receiveRoll(GameContext& ctx, int value) {
    // Also keeps out 0, which rollDice would take as a request to draw a new number.
    if (value < 1 || value > 6)
        return false;
    // The die is offered again only at the next turn start.
    ctx.state.diceArmed = false;
    ctx.host.playSound(kSoundRoll);
    // Not announced again, because the roll came from another copy.
    ctx.state.dice = rollDice(ctx, value, false);
    ctx.host.closeDiceDialog();
    confirmRollIfAllShown(ctx);
    return true;
}

void confirmRollIfAllShown(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.netMode != NetMode::Leader || !allSeatsHave(state, &PlayerSlot::ackRoll))
        return;
    // Cleared before the decision starts, so a second call for the same roll finds them missing
    // and does not decide twice.
    setAllSeats(state, &PlayerSlot::ackRoll, false);
    ctx.host.sendToAllRemote(code::kRollShownEverywhere);
    startRollDecision(ctx);
}

} // namespace zorbel::core
