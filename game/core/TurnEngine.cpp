#include "game/core/TurnEngine.h"

#include "game/core/ComputerPlayer.h"
#include "game/core/Dice.h"
#include "game/core/Figures.h"
#include "game/core/GameEnd.h"
#include "game/core/MoveRules.h"
#include "game/core/NetSync.h"
#include "game/core/Text.h"

#include <array>
#include <iterator>

namespace zorbel {
namespace {

constexpr int kSoundNoMove = 2;
constexpr int kNoMoveWaitMilliseconds = 1500;
constexpr int kDefaultBlinkInterval = 400;

const std::string& CurrentName(const GameContext& ctx) {
    return ctx.state.Current().name;
}

void GiveUpTurn(GameContext& ctx, const std::string& prompt, TurnPhase next) {
    ctx.host.ShowPrompt(prompt);
    ctx.host.PlaySound(kSoundNoMove);
    ctx.host.Wait(kNoMoveWaitMilliseconds);
    if (ctx.observer)
        ctx.observer->OnNoMove(ctx.state.currentPlayer);
    SetPhase(ctx.state, next);
}

void RequestClick(GameContext& ctx, ClickMode mode, TurnPhase afterMove) {
    GameState& state = ctx.state;
    state.clickMode = mode;
    state.moveDone = false;
    state.blinkStart = ctx.host.TickCount();
    SetAllSeats(state, &PlayerSlot::ackMove, false);
    if (state.netMode == NetMode::Client) {
        ctx.host.SendToLeader(kMsgReady);
    } else {
        SetLocalSeats(state, &PlayerSlot::ackReady);
        if (state.netMode == NetMode::Leader && AllSeatsHave(state, &PlayerSlot::ackReady))
            ctx.host.SendToAllRemote(kMsgAllReady);
    }
    state.phaseAfterMove = afterMove;
    SetPhase(state, TurnPhase::AwaitMove);
}

void OfferRoll(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.netMode == NetMode::Client) {
        if (state.localSeat >= 1 && state.localSeat <= state.playerCount &&
            !state.players[state.localSeat].ackTurn) {
            state.players[state.localSeat].ackTurn = true;
            ctx.host.SendToLeader(kMsgTurnReached);
        }
    } else {
        // Whoever completes the acknowledgement tells the others: a remote seat's 78 does it
        // on the leader's protocol side, the leader's own seats do it here.
        const bool wasComplete = AllSeatsHave(state, &PlayerSlot::ackTurn);
        SetLocalSeats(state, &PlayerSlot::ackTurn);
        if (state.netMode == NetMode::Leader && !wasComplete &&
            AllSeatsHave(state, &PlayerSlot::ackTurn))
            ctx.host.SendToAllRemote(kMsgAllTurnReached);
    }
    if (!AllSeatsHave(state, &PlayerSlot::ackTurn))
        return;
    SetAllSeats(state, &PlayerSlot::ackTurn, false);
    SetPhase(state, TurnPhase::Idle);
    if (state.Current().place != 0) {
        SetPhase(state, TurnPhase::NextPlayer);
        return;
    }
    state.diceArmed = true;
    switch (state.rollAttempt) {
    case 0:
        ctx.host.ShowPrompt(Compose(ctx.text, CurrentName(ctx), " darf nun würfeln..."));
        break;
    case 1:
        ctx.host.ShowPrompt(Compose(ctx.text, CurrentName(ctx), " darf erneut würfeln..."));
        break;
    case 2:
        ctx.host.ShowPrompt(Compose(ctx.text, CurrentName(ctx), " darf NOCHMAL würfeln!"));
        break;
    default:
        break;
    }
    ctx.host.OpenDiceDialog();
    if (state.Current().isComputer) {
        state.countdown = kComputerCountdownTicks;
        SetPhase(state, TurnPhase::ComputerRoll);
    }
}

void NextPlayer(GameContext& ctx) {
    GameState& state = ctx.state;
    state.rollAttempt = 0;
    state.currentPlayer = state.currentPlayer >= state.playerCount ? 1 : state.currentPlayer + 1;
    ctx.host.MarkCurrentSeat(state.currentPlayer);
    if (ctx.observer)
        ctx.observer->OnTurn(state.currentPlayer);
    SetPhase(state, TurnPhase::OfferRoll);
}

void ThreeRolls(GameContext& ctx) {
    if (MayRepeatRoll(ctx.state, ctx.rules)) {
        ++ctx.state.rollAttempt;
        SetPhase(ctx.state, TurnPhase::Retry);
    } else {
        SetPhase(ctx.state, TurnPhase::ChooseFigure);
    }
}

void StartOccupied(GameContext& ctx) {
    const bool home = AnyAtHome(ctx.state, ctx.state.currentPlayer);
    SetPhase(ctx.state, home ? TurnPhase::ClearStart : TurnPhase::ChooseFigure);
}

void StartFree(GameContext& ctx) {
    const bool home = AnyAtHome(ctx.state, ctx.state.currentPlayer);
    SetPhase(ctx.state, home ? TurnPhase::Enter : TurnPhase::ChooseFigure);
}

void TurnEnd(GameContext& ctx) {
    SetPhase(ctx.state, ctx.state.dice < 6 ? TurnPhase::NextPlayer : TurnPhase::OfferRoll);
}

void ChooseFigure(GameContext& ctx) {
    GameState& state = ctx.state;
    if (!AnyMove(state)) {
        GiveUpTurn(ctx,
                   Compose(ctx.text, "Ohh! ", CurrentName(ctx), ", Du kannst keine Figur setzen!"),
                   TurnPhase::TurnEnd);
        return;
    }
    state.captureMade = false;
    const int capturing = CapturingFigure(state);
    state.pustenFigure = capturing == -1 ? 0 : capturing;
    if (state.dice == 1)
        Compose(ctx.text, "Du darfst jetzt einen Schritt ziehen, ", CurrentName(ctx), "!");
    else
        Compose(ctx.text, "Du darfst jetzt ", state.dice, " Schritte ziehen, ", CurrentName(ctx),
                "!");
    ctx.host.ShowPrompt(ctx.text);
    RequestClick(ctx, ClickMode::Move, TurnPhase::AfterMove);
}

void ClearStart(GameContext& ctx) {
    if (!StartFigureCanMove(ctx.state)) {
        SetPhase(ctx.state, TurnPhase::ChooseFigure);
        return;
    }
    ctx.host.ShowPrompt(Compose(ctx.text, "Räume das Startfeld, ", CurrentName(ctx), "!"));
    RequestClick(ctx, ClickMode::ClearStart, TurnPhase::TurnEnd);
}

void Enter(GameContext& ctx) {
    if (ctx.state.dice != 6) {
        SetPhase(ctx.state, TurnPhase::ThreeRolls);
        return;
    }
    ctx.host.ShowPrompt(
        Compose(ctx.text, "Du musst eine neue Figur setzen, ", CurrentName(ctx), "!"));
    RequestClick(ctx, ClickMode::Enter, TurnPhase::OfferRoll);
}

void Retry(GameContext& ctx) {
    if (ctx.state.rollAttempt < 3) {
        SetPhase(ctx.state, TurnPhase::OfferRoll);
        return;
    }
    GiveUpTurn(ctx,
               Compose(ctx.text, "Du kannst leider keine Figur setzen, ", CurrentName(ctx), "!"),
               TurnPhase::NextPlayer);
}

void ComputerRoll(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.countdown > 0) {
        --state.countdown;
        return;
    }
    SetPhase(state, TurnPhase::Idle);
    ctx.host.StopDiceFade();
    DiceClick(ctx, kComputerDiceX, kComputerDiceY);
}

void Rolled(GameContext& ctx) {
    const bool occupied = OnOwnStartField(ctx.state, ctx.state.currentPlayer);
    SetPhase(ctx.state, occupied ? TurnPhase::StartOccupied : TurnPhase::StartFree);
}

void AwaitFinish(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.finishAcks != state.playerCount)
        return;
    state.finishAcks = 0;
    if (state.netMode == NetMode::Leader)
        ctx.host.SendToAllRemote(kMsgAllFinishSeen);
    SetPhase(state, TurnPhase::TurnEnd);
}

void BlinkSelectableFigures(GameContext& ctx) {
    const GameState& state = ctx.state;
    const int interval =
        ctx.rules.blinkInterval > 0 ? ctx.rules.blinkInterval : kDefaultBlinkInterval;
    std::int64_t elapsed = ctx.host.TickCount() - state.blinkStart;
    if (elapsed < 0)
        elapsed = 0;
    const int mode = ctx.rules.blinkMode;
    const bool on =
        mode == 1 || (mode == 2 && 2 * interval > elapsed) || (mode == 3 && 4 * interval > elapsed);
    const int bob = elapsed % (2 * interval) <= interval ? 1 : 2;
    const int player = state.currentPlayer;
    for (int f = 1; f <= state.board.figureCount; ++f) {
        const int field = state.players[player].figures[f];
        if (!state.board.IsField(field))
            continue;
        const int hop = on && IsClickable(state, f) ? bob : 0;
        ctx.host.ShowFigureHop(player, f, hop, state.board[field].x, state.board[field].y);
    }
}

void ComputerClick(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.clickMode == ClickMode::ClearStart || state.clickMode == ClickMode::Enter)
        state.pustenFigure = 0;
    const int field = ComputerClickField(state, ctx.rules);
    if (state.board.IsField(field))
        BoardClick(ctx, ClickSource::Window, state.board[field].x, state.board[field].y);
}

void AwaitMove(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.moveDone) {
        if (state.netMode == NetMode::Client) {
            if (!state.Current().ackMove) {
                state.Current().ackMove = true;
                ctx.host.SendToLeader(kMsgMoveShown);
            }
        } else {
            SetLocalSeats(state, &PlayerSlot::ackMove);
            if (state.netMode == NetMode::Leader && AllSeatsHave(state, &PlayerSlot::ackMove))
                ctx.host.SendToAllRemote(kMsgAllMoveShown);
        }
        if (AllSeatsHave(state, &PlayerSlot::ackMove))
            SetPhase(state, state.phaseAfterMove);
        return;
    }
    if (!state.running)
        return;
    BlinkSelectableFigures(ctx);
    if (OtherSeatsReady(state) && state.Current().isComputer)
        ComputerClick(ctx);
}

using Handler = void (*)(GameContext&);

struct PhaseStep {
    TurnPhase phase;
    Handler handler;
    bool idleFirst;    // set Idle before the handler runs
    bool needsRunning; // inert while no game runs
};

// The fixed check order of one tick; a successor phase checked later runs in the same tick.
constexpr PhaseStep kTickOrder[] = {
    {TurnPhase::OfferRoll, OfferRoll, false, false},
    {TurnPhase::NextPlayer, NextPlayer, true, true},
    {TurnPhase::AwaitFinish, AwaitFinish, false, false},
    {TurnPhase::ThreeRolls, ThreeRolls, true, true},
    {TurnPhase::StartOccupied, StartOccupied, true, true},
    {TurnPhase::StartFree, StartFree, true, true},
    {TurnPhase::TurnEnd, TurnEnd, true, true},
    {TurnPhase::ChooseFigure, ChooseFigure, true, true},
    {TurnPhase::ClearStart, ClearStart, true, true},
    {TurnPhase::Enter, Enter, true, true},
    {TurnPhase::AfterMove, HandleAfterMove, true, false},
    {TurnPhase::Retry, Retry, true, true},
    {TurnPhase::AwaitMove, AwaitMove, false, false},
    {TurnPhase::Rolled, Rolled, true, false},
    {TurnPhase::ComputerRoll, ComputerRoll, false, false},
};

// Where each phase's check stands in the tick order; -1 for Idle, which has none.
constexpr std::array<int, 16> kTickPosition = [] {
    std::array<int, 16> position{};
    position.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(kTickOrder)); ++i)
        position[static_cast<int>(kTickOrder[i].phase)] = i;
    return position;
}();

// One tick's checks in their fixed order, each reading the phase anew. Kept out of line so
// that the countdown ticks in ActionTick stay cheap.
[[gnu::noinline]] void RunPhaseChecks(GameContext& ctx) {
    GameState& state = ctx.state;
    // Walking the order, only the current phase's own step can match; a phase whose step
    // lies behind the one just run waits for the next tick.
    for (int next = 0;;) {
        const int position = kTickPosition[static_cast<int>(state.phase)];
        if (position < next)
            return;
        const PhaseStep& step = kTickOrder[position];
        next = position + 1;
        // In a network game the acknowledgement of the roll starts its decision.
        if (step.phase == TurnPhase::Rolled && state.netMode != NetMode::Local)
            continue;
        if (step.idleFirst)
            SetPhase(state, TurnPhase::Idle);
        if (step.needsRunning && !state.running)
            continue;
        if (ctx.observer)
            ctx.observer->OnPhaseHandled(step.phase);
        step.handler(ctx);
    }
}

} // namespace

void SetPhase(GameState& state, TurnPhase phase) {
    state.phase = phase;
}

void ActionTick(GameContext& ctx) {
    // The computer's countdown is most of all ticks; it needs no look at the other phases.
    GameState& state = ctx.state;
    if (state.phase == TurnPhase::ComputerRoll && state.countdown > 0)
        --state.countdown;
    else if (state.phase != TurnPhase::Idle && SeatsInRange(state))
        RunPhaseChecks(ctx);
}

void StartRollDecision(GameContext& ctx) {
    SetPhase(ctx.state, TurnPhase::Idle);
    Rolled(ctx);
}

} // namespace zorbel
