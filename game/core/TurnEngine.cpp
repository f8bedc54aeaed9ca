/*
 * Runs a game as a state machine: the phase in GameState names the next step, and a timer tick
 * runs the handler for it, which sets the phase that follows. A turn leads from offering the roll
 * through deciding what it allows to waiting for a click on a figure, then back to the same or the
 * next player. Successors later in the tick order run in the same tick, others wait for the next.
 * In network games the seats' ack flags hold a phase until everyone has caught up. Computer
 * players act through diceClick and boardClick.
 */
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

namespace zorbel::core {

namespace {

constexpr int kSoundNoMove = 2;
constexpr int kNoMoveWaitMilliseconds = 1500;
constexpr int kDefaultBlinkInterval = 400;

const std::string& currentName(const GameContext& ctx) {
    return ctx.state.current().name;
}

void giveUpTurn(GameContext& ctx, const std::string& prompt, TurnPhase next) {
    ctx.host.showPrompt(prompt);
    ctx.host.playSound(kSoundNoMove);
    ctx.host.wait(kNoMoveWaitMilliseconds);
    if (ctx.observer)
        ctx.observer->onNoMove(ctx.state.currentPlayer);
    // Set only after the wait: until then the phase is Idle, and ticks arriving meanwhile do
    // nothing.
    setPhase(ctx.state, next);
}

// Opens the wait for a click. awaitMove goes on to phaseAfterMove once moveDone and every seat's
// ackMove are set, so both are cleared here first; a leftover moveDone would end the wait before
// any click.
void requestClick(GameContext& ctx, ClickMode mode, TurnPhase afterMove) {
    GameState& state = ctx.state;
    state.clickMode = mode;
    state.moveDone = false;
    state.blinkStart = ctx.host.tickCount();
    setAllSeats(state, &PlayerSlot::ackMove, false);
    if (state.netMode == NetMode::Client) {
        ctx.host.sendToLeader(code::kReady);
    } else {
        setLocalSeats(state, &PlayerSlot::ackReady);
        if (state.netMode == NetMode::Leader && allSeatsHave(state, &PlayerSlot::ackReady))
            ctx.host.sendToAllRemote(code::kReadyEverywhere);
    }
    state.phaseAfterMove = afterMove;
    setPhase(state, TurnPhase::AwaitMove);
}

// Runs again on each tick while acknowledgements are missing, because the phase stays OfferRoll
// until all seats have ackTurn. Only then are the flags cleared for the next turn and the roll
// offered.
void offerRoll(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.netMode == NetMode::Client) {
        if (state.localSeat >= 1 && state.localSeat <= state.playerCount &&
            !state.players[state.localSeat].ackTurn) {
            state.players[state.localSeat].ackTurn = true;
            ctx.host.sendToLeader(code::kTurnReached);
        }
    } else {
        // Whoever completes the acknowledgement tells the others: a remote seat's 78 does it
        // on the leader's protocol side, the leader's own seats do it here.
        const bool wasComplete = allSeatsHave(state, &PlayerSlot::ackTurn);
        setLocalSeats(state, &PlayerSlot::ackTurn);
        if (state.netMode == NetMode::Leader && !wasComplete &&
            allSeatsHave(state, &PlayerSlot::ackTurn))
            ctx.host.sendToAllRemote(code::kTurnReachedEverywhere);
    }
    if (!allSeatsHave(state, &PlayerSlot::ackTurn))
        return;
    setAllSeats(state, &PlayerSlot::ackTurn, false);
    // The table does not set Idle for this step, so it happens here, before the dice dialog can
    // block.
    setPhase(state, TurnPhase::Idle);
    // A player who already has a place is passed over. NextPlayer is checked right after
    // OfferRoll, so this happens in the same tick.
    if (state.current().place != 0) {
        setPhase(state, TurnPhase::NextPlayer);
        return;
    }
    state.diceArmed = true;
    switch (state.rollAttempt) {
    case 0:
        ctx.host.showPrompt(compose(ctx.text, currentName(ctx), " darf nun würfeln..."));
        break;
    case 1:
        ctx.host.showPrompt(compose(ctx.text, currentName(ctx), " darf erneut würfeln..."));
        break;
    case 2:
        ctx.host.showPrompt(compose(ctx.text, currentName(ctx), " darf NOCHMAL würfeln!"));
        break;
    default:
        break;
    }
    ctx.host.openDiceDialog();
    if (state.current().isComputer) {
        state.countdown = kComputerCountdownTicks;
        setPhase(state, TurnPhase::ComputerRoll);
    }
}

void nextPlayer(GameContext& ctx) {
    GameState& state = ctx.state;
    state.rollAttempt = 0;
    // Seats count from 1: with four players, 2 is followed by 3 and 4 by 1.
    state.currentPlayer = state.currentPlayer >= state.playerCount ? 1 : state.currentPlayer + 1;
    ctx.host.markCurrentSeat(state.currentPlayer);
    if (ctx.observer)
        ctx.observer->onTurn(state.currentPlayer);
    setPhase(state, TurnPhase::OfferRoll);
}

// Reached from enter when the dice show no six. The count goes up before retry tests it, so with
// repeats allowed three misses give 1, 2 and 3, and the third ends the turn.
void threeRolls(GameContext& ctx) {
    if (mayRepeatRoll(ctx.state, ctx.rules)) {
        ++ctx.state.rollAttempt;
        setPhase(ctx.state, TurnPhase::Retry);
    } else {
        setPhase(ctx.state, TurnPhase::ChooseFigure);
    }
}

void startOccupied(GameContext& ctx) {
    const bool home = anyAtHome(ctx.state, ctx.state.currentPlayer);
    setPhase(ctx.state, home ? TurnPhase::ClearStart : TurnPhase::ChooseFigure);
}

void startFree(GameContext& ctx) {
    const bool home = anyAtHome(ctx.state, ctx.state.currentPlayer);
    setPhase(ctx.state, home ? TurnPhase::Enter : TurnPhase::ChooseFigure);
}

void turnEnd(GameContext& ctx) {
    setPhase(ctx.state, ctx.state.dice < 6 ? TurnPhase::NextPlayer : TurnPhase::OfferRoll);
}

void chooseFigure(GameContext& ctx) {
    GameState& state = ctx.state;
    if (!anyMove(state)) {
        giveUpTurn(ctx,
                   compose(ctx.text, "Ohh! ", currentName(ctx), ", Du kannst keine Figur setzen!"),
                   TurnPhase::TurnEnd);
        return;
    }
    state.captureMade = false;
    const int capturing = capturingFigure(state);
    // capturingFigure reports none as -1, which is stored as 0; figures are numbered from 1. It is
    // asked before the move changes the board.
    state.pustenFigure = capturing == -1 ? 0 : capturing;
    if (state.dice == 1)
        compose(ctx.text, "Du darfst jetzt einen Schritt ziehen, ", currentName(ctx), "!");
    else
        compose(ctx.text, "Du darfst jetzt ", state.dice, " Schritte ziehen, ", currentName(ctx),
                "!");
    ctx.host.showPrompt(ctx.text);
    requestClick(ctx, ClickMode::Move, TurnPhase::AfterMove);
}

void clearStart(GameContext& ctx) {
    // A blocked start figure does not cost the turn: the roll goes to the ordinary choice, which
    // stands earlier in the tick order and so runs on the next tick.
    if (!startFigureCanMove(ctx.state)) {
        setPhase(ctx.state, TurnPhase::ChooseFigure);
        return;
    }
    ctx.host.showPrompt(compose(ctx.text, "Räume das Startfeld, ", currentName(ctx), "!"));
    requestClick(ctx, ClickMode::ClearStart, TurnPhase::TurnEnd);
}

void enter(GameContext& ctx) {
    if (ctx.state.dice != 6) {
        setPhase(ctx.state, TurnPhase::ThreeRolls);
        return;
    }
    ctx.host.showPrompt(
        compose(ctx.text, "Du musst eine neue Figur setzen, ", currentName(ctx), "!"));
    // The roll was a six, so the same player rolls again, without passing through AfterMove.
    requestClick(ctx, ClickMode::Enter, TurnPhase::OfferRoll);
}

void retry(GameContext& ctx) {
    if (ctx.state.rollAttempt < 3) {
        setPhase(ctx.state, TurnPhase::OfferRoll);
        return;
    }
    giveUpTurn(ctx,
               compose(ctx.text, "Du kannst leider keine Figur setzen, ", currentName(ctx), "!"),
               TurnPhase::NextPlayer);
}

void computerRoll(GameContext& ctx) {
    GameState& state = ctx.state;
    // actionTick normally does the counting; this branch serves the tick in which offerRoll has
    // just set ComputerRoll.
    if (state.countdown > 0) {
        --state.countdown;
        return;
    }
    // Idle must come before the click; set afterwards, it would overwrite a phase that the click
    // has chosen.
    setPhase(state, TurnPhase::Idle);
    ctx.host.stopDiceFade();
    diceClick(ctx, kComputerDiceX, kComputerDiceY);
}

void rolled(GameContext& ctx) {
    const bool occupied = onOwnStartField(ctx.state, ctx.state.currentPlayer);
    setPhase(ctx.state, occupied ? TurnPhase::StartOccupied : TurnPhase::StartFree);
}

void awaitFinish(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.finishAcks != state.playerCount)
        return;
    // The phase stays AwaitFinish until the count equals playerCount; the reset lets the next
    // finish count from zero.
    state.finishAcks = 0;
    if (state.netMode == NetMode::Leader)
        ctx.host.sendToAllRemote(code::kFinishSeenEverywhere);
    setPhase(state, TurnPhase::TurnEnd);
}

void blinkSelectableFigures(GameContext& ctx) {
    const GameState& state = ctx.state;
    const int interval =
        ctx.rules.blinkInterval > 0 ? ctx.rules.blinkInterval : kDefaultBlinkInterval;
    std::int64_t elapsed = ctx.host.tickCount() - state.blinkStart;
    if (elapsed < 0)
        elapsed = 0;
    const int mode = ctx.rules.blinkMode;
    // With an interval of 400, mode 1 hops without end, mode 2 stops at 800 and mode 3 at 1600;
    // other modes never hop.
    const bool on =
        mode == 1 || (mode == 2 && 2 * interval > elapsed) || (mode == 3 && 4 * interval > elapsed);
    // Two poses take turns: with an interval of 400, elapsed 0 to 400 gives 1 and 401 to 799 gives
    // 2.
    const int bob = elapsed % (2 * interval) <= interval ? 1 : 2;
    const int player = state.currentPlayer;
    for (int f = 1; f <= state.board.figureCount; ++f) {
        const int field = state.players[player].figures[f];
        if (!state.board.isField(field))
            continue;
        const int hop = on && isClickable(state, f) ? bob : 0;
        ctx.host.showFigureHop(player, f, hop, state.board[field].x, state.board[field].y);
    }
}

void computerClick(GameContext& ctx) {
    GameState& state = ctx.state;
    // chooseFigure sets pustenFigure for ordinary moves; in these two modes an earlier value must
    // not carry over.
    if (state.clickMode == ClickMode::ClearStart || state.clickMode == ClickMode::Enter)
        state.pustenFigure = 0;
    const int field = computerClickField(state, ctx.rules);
    if (state.board.isField(field))
        boardClick(ctx, ClickSource::Window, state.board[field].x, state.board[field].y);
}

void awaitMove(GameContext& ctx) {
    GameState& state = ctx.state;
    // Tested before running, so a finished move is still acknowledged when the game has stopped
    // meanwhile.
    if (state.moveDone) {
        if (state.netMode == NetMode::Client) {
            if (!state.current().ackMove) {
                state.current().ackMove = true;
                ctx.host.sendToLeader(code::kMoveShown);
            }
        } else {
            setLocalSeats(state, &PlayerSlot::ackMove);
            if (state.netMode == NetMode::Leader && allSeatsHave(state, &PlayerSlot::ackMove))
                ctx.host.sendToAllRemote(code::kMoveShownEverywhere);
        }
        if (allSeatsHave(state, &PlayerSlot::ackMove))
            setPhase(state, state.phaseAfterMove);
        return;
    }
    if (!state.running)
        return;
    blinkSelectableFigures(ctx);
    if (otherSeatsReady(state) && state.current().isComputer)
        computerClick(ctx);
}

using Handler = void (*)(GameContext&);

// One row of the tick table. Steps with idleFirst false can keep their phase while they wait and
// are then called again on the next tick.
struct PhaseStep {
    TurnPhase phase;
    Handler handler;
    bool idleFirst;    // set Idle before the handler runs
    bool needsRunning; // inert while no game runs
};

// The fixed check order of one tick; a successor phase checked later runs in the same tick.
constexpr PhaseStep kTickOrder[] = {
    {TurnPhase::OfferRoll, offerRoll, false, false},
    {TurnPhase::NextPlayer, nextPlayer, true, true},
    {TurnPhase::AwaitFinish, awaitFinish, false, false},
    {TurnPhase::ThreeRolls, threeRolls, true, true},
    {TurnPhase::StartOccupied, startOccupied, true, true},
    {TurnPhase::StartFree, startFree, true, true},
    {TurnPhase::TurnEnd, turnEnd, true, true},
    {TurnPhase::ChooseFigure, chooseFigure, true, true},
    {TurnPhase::ClearStart, clearStart, true, true},
    {TurnPhase::Enter, enter, true, true},
    {TurnPhase::AfterMove, handleAfterMove, true, false},
    {TurnPhase::Retry, retry, true, true},
    {TurnPhase::AwaitMove, awaitMove, false, false},
    {TurnPhase::Rolled, rolled, true, false},
    {TurnPhase::ComputerRoll, computerRoll, false, false},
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
// that the countdown ticks in actionTick stay cheap.
[[gnu::noinline]] void runPhaseChecks(GameContext& ctx) {
    GameState& state = ctx.state;
    // Walking the order, only the current phase's own step can match; a phase whose step
    // lies behind the one just run waits for the next tick.
    for (int next = 0;;) {
        const int position = kTickPosition[static_cast<int>(state.phase)];
        // Idle gives -1 and so ends the tick at once. ThreeRolls to Retry goes from position 3 to
        // 11 and runs now; Enter to ThreeRolls goes from 9 to 3 and waits.
        if (position < next)
            return;
        const PhaseStep& step = kTickOrder[position];
        next = position + 1;
        // In a network game the acknowledgement of the roll starts its decision.
        if (step.phase == TurnPhase::Rolled && state.netMode != NetMode::Local)
            continue;
        // The network test comes before this, so the phase stays Rolled until startRollDecision
        // takes over.
        if (step.idleFirst)
            setPhase(state, TurnPhase::Idle);
        if (step.needsRunning && !state.running)
            continue;
        if (ctx.observer)
            ctx.observer->onPhaseHandled(step.phase);
        step.handler(ctx);
    }
}

} // namespace

void setPhase(GameState& state, TurnPhase phase) {
    state.phase = phase;
}

void actionTick(GameContext& ctx) {
    // The computer's countdown is most of all ticks; it needs no look at the other phases.
    GameState& state = ctx.state;
    if (state.phase == TurnPhase::ComputerRoll && state.countdown > 0)
        --state.countdown;
    else if (state.phase != TurnPhase::Idle && seatsInRange(state))
        runPhaseChecks(ctx);
}

void startRollDecision(GameContext& ctx) {
    // Does by hand what idleFirst does in a tick, since rolled is called directly here.
    setPhase(ctx.state, TurnPhase::Idle);
    rolled(ctx);
}

} // namespace zorbel::core
