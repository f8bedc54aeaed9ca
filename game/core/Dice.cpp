#include "game/core/Dice.h"

#include "game/core/NetSync.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

namespace zorbel {
namespace {

constexpr int kSoundRoll = 6;

int DrawFace(GameRandom& random) {
    return random.Below(6) + 1;
}

void AnnounceRoll(GameContext& ctx, int value) {
    if (ctx.state.netMode == NetMode::Local)
        return;
    Compose(ctx.text, value);
    if (ctx.state.netMode == NetMode::Client)
        ctx.host.SendTextToLeader(kMsgRoll, ctx.text);
    else
        ctx.host.SendTextToAllRemote(kMsgRoll, ctx.text);
}

// Random faces for a while; the last face shown is always the roll.
void AnimateRoll(GameContext& ctx, int value) {
    const std::int64_t start = ctx.host.TickCount();
    for (;;) {
        int face = DrawFace(ctx.random);
        const bool last =
            ctx.host.TickCount() - start > kDiceAnimationMilliseconds || !ctx.state.running;
        if (last)
            face = value;
        ctx.host.ShowDieFace(face);
        if (last)
            return;
    }
}

} // namespace

void DiceClick(GameContext& ctx, int x, int y) {
    GameState& state = ctx.state;
    if (!SeatsInRange(state) || state.Current().isRemote || !state.diceArmed || !state.running)
        return;
    if (state.Current().isComputer && (x != kComputerDiceX || y != kComputerDiceY))
        return;
    ctx.host.StopDiceFade();
    ctx.host.PlaySound(kSoundRoll);
    state.dice = RollDice(ctx, 0, true);
    state.diceArmed = false;
    SetPhase(state, TurnPhase::Rolled);
    ctx.host.CloseDiceDialog();
    ConfirmRollIfAllShown(ctx);
}

int RollDice(GameContext& ctx, int value, bool announce) {
    GameState& state = ctx.state;
    int shown = 0;
    if (state.running) {
        if (value == 0)
            value = DrawFace(ctx.random);
        if (ctx.observer)
            ctx.observer->OnRoll(state.currentPlayer, value, state.rollAttempt);
        if (announce)
            AnnounceRoll(ctx, value);
        AnimateRoll(ctx, value);
        shown = value;
    }
    if (state.netMode == NetMode::Client)
        ctx.host.SendToLeader(kMsgRollShown);
    else
        SetLocalSeats(state, &PlayerSlot::ackRoll);
    ctx.host.Wait(kDiceAnimationMilliseconds);
    state.moving = false;
    return shown;
}

bool ReceiveRoll(GameContext& ctx, int value) {
    if (value < 1 || value > 6)
        return false;
    // The die is offered again only at the next turn start.
    ctx.state.diceArmed = false;
    ctx.host.PlaySound(kSoundRoll);
    ctx.state.dice = RollDice(ctx, value, false);
    ctx.host.CloseDiceDialog();
    ConfirmRollIfAllShown(ctx);
    return true;
}

void ConfirmRollIfAllShown(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.netMode != NetMode::Leader || !AllSeatsHave(state, &PlayerSlot::ackRoll))
        return;
    SetAllSeats(state, &PlayerSlot::ackRoll, false);
    ctx.host.SendToAllRemote(kMsgAllRollShown);
    StartRollDecision(ctx);
}

} // namespace zorbel
