#include "game/core/TurnEngine.h"

#include "game/core/Figures.h"
#include "game/core/GameEnd.h"
#include "game/core/GameSession.h"
#include "game/core/MoveRules.h"
#include "game/core/Participant.h"
#include "game/core/Text.h"

#include <array>
#include <iterator>

namespace zorbel::core {

namespace {

constexpr int kSoundNoMove = 2;
constexpr int kNoMovePauseMilliseconds = 1500;

const std::string& currentName(const GameContext& ctx) {
    return ctx.state.current().name;
}

Step giveUpTurn(GameContext& ctx, const std::string& prompt, TurnPhase next) {
    ctx.events.tell(event::Prompt{prompt});
    ctx.events.tell(event::Sound{kSoundNoMove});
    co_await ctx.events.show(event::Pause{kNoMovePauseMilliseconds});
    ctx.events.tell(event::NoMove{ctx.state.currentPlayer});
    setPhase(ctx.state, next);
}

void requestClick(GameContext& ctx, ClickMode mode, TurnPhase afterMove) {
    GameState& state = ctx.state;
    state.clickMode = mode;
    state.moveDone = false;
    ctx.sync->reach(SyncPoint::Ready);
    state.phaseAfterMove = afterMove;
    setPhase(state, TurnPhase::AwaitMove);
    ctx.events.tell(event::FigureWanted{state.currentPlayer, mode});
}

void tellRollPrompt(GameContext& ctx) {
    const char* const kPrompts[] = {" darf nun würfeln...", " darf erneut würfeln...",
                                    " darf NOCHMAL würfeln!"};
    const int attempt = ctx.state.rollAttempt;
    if (attempt >= 0 && attempt < static_cast<int>(std::size(kPrompts)))
        ctx.events.tell(event::Prompt{compose(ctx.text, currentName(ctx), kPrompts[attempt])});
}

void offerRoll(GameContext& ctx) {
    GameState& state = ctx.state;
    ctx.sync->reach(SyncPoint::TurnStart);
    if (!ctx.sync->everywhere(SyncPoint::TurnStart))
        return;
    ctx.sync->pass(SyncPoint::TurnStart);
    setPhase(state, TurnPhase::Idle);
    if (state.current().place != 0) {
        setPhase(state, TurnPhase::NextPlayer);
        return;
    }
    state.diceArmed = true;
    tellRollPrompt(ctx);
    ctx.events.tell(event::DiceOffered{state.currentPlayer});
    ctx.session.offerRoll();
}

void nextPlayer(GameContext& ctx) {
    GameState& state = ctx.state;
    state.rollAttempt = 0;
    state.currentPlayer = state.currentPlayer >= state.playerCount ? 1 : state.currentPlayer + 1;
    ctx.events.tell(event::CurrentSeat{state.currentPlayer});
    ctx.events.tell(event::TurnBegan{state.currentPlayer});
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

// What the player is to do with the figures in the click mode.
void tellFigurePrompt(GameContext& ctx, ClickMode mode) {
    switch (mode) {
    case ClickMode::Move:
        if (ctx.state.dice == 1)
            compose(ctx.text, "Du darfst jetzt einen Schritt ziehen, ", currentName(ctx), "!");
        else
            compose(ctx.text, "Du darfst jetzt ", ctx.state.dice, " Schritte ziehen, ",
                    currentName(ctx), "!");
        break;
    case ClickMode::ClearStart:
        compose(ctx.text, "Räume das Startfeld, ", currentName(ctx), "!");
        break;
    case ClickMode::Enter:
        compose(ctx.text, "Du musst eine neue Figur setzen, ", currentName(ctx), "!");
        break;
    default:
        return;
    }
    ctx.events.tell(event::Prompt{ctx.text});
}

Step chooseFigure(GameContext& ctx) {
    GameState& state = ctx.state;
    if (!anyMove(state))
        return giveUpTurn(
            ctx, compose(ctx.text, "Ohh! ", currentName(ctx), ", Du kannst keine Figur setzen!"),
            TurnPhase::TurnEnd);
    state.captureMade = false;
    const int capturing = capturingFigure(state);
    state.pustenFigure = capturing == -1 ? 0 : capturing;
    tellFigurePrompt(ctx, ClickMode::Move);
    requestClick(ctx, ClickMode::Move, TurnPhase::AfterMove);
    return {};
}

void clearStart(GameContext& ctx) {
    if (!startFigureCanMove(ctx.state)) {
        setPhase(ctx.state, TurnPhase::ChooseFigure);
        return;
    }
    tellFigurePrompt(ctx, ClickMode::ClearStart);
    requestClick(ctx, ClickMode::ClearStart, TurnPhase::TurnEnd);
}

void enter(GameContext& ctx) {
    if (ctx.state.dice != 6) {
        setPhase(ctx.state, TurnPhase::ThreeRolls);
        return;
    }
    tellFigurePrompt(ctx, ClickMode::Enter);
    requestClick(ctx, ClickMode::Enter, TurnPhase::OfferRoll);
}

Step retry(GameContext& ctx) {
    if (ctx.state.rollAttempt < 3) {
        setPhase(ctx.state, TurnPhase::OfferRoll);
        return {};
    }
    return giveUpTurn(
        ctx, compose(ctx.text, "Du kannst leider keine Figur setzen, ", currentName(ctx), "!"),
        TurnPhase::NextPlayer);
}

void rolled(GameContext& ctx) {
    const bool occupied = onOwnStartField(ctx.state, ctx.state.currentPlayer);
    setPhase(ctx.state, occupied ? TurnPhase::StartOccupied : TurnPhase::StartFree);
}

void awaitFinish(GameContext& ctx) {
    if (!ctx.sync->everywhere(SyncPoint::FinishSeen))
        return;
    ctx.sync->pass(SyncPoint::FinishSeen);
    setPhase(ctx.state, TurnPhase::TurnEnd);
}

void awaitMove(GameContext& ctx) {
    GameState& state = ctx.state;
    if (state.moveDone) {
        ctx.sync->reach(SyncPoint::MoveShown);
        if (ctx.sync->everywhere(SyncPoint::MoveShown))
            setPhase(state, state.phaseAfterMove);
        return;
    }
    if (state.running && ctx.sync->everywhere(SyncPoint::Ready))
        ctx.participant(state.currentPlayer).figureWanted(ctx.session, state.currentPlayer);
}

// A handler does its work at once; where something must be shown first, it returns the step
// that does the rest (an empty one when nothing is left).
using Handler = Step (*)(GameContext&);

template <void (*Work)(GameContext&)> Step atOnce(GameContext& ctx) {
    Work(ctx);
    return {};
}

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
    {TurnPhase::OfferRoll, atOnce<offerRoll>, false, false},
    {TurnPhase::NextPlayer, atOnce<nextPlayer>, true, true},
    {TurnPhase::AwaitFinish, atOnce<awaitFinish>, false, false},
    {TurnPhase::ThreeRolls, atOnce<threeRolls>, true, true},
    {TurnPhase::StartOccupied, atOnce<startOccupied>, true, true},
    {TurnPhase::StartFree, atOnce<startFree>, true, true},
    {TurnPhase::TurnEnd, atOnce<turnEnd>, true, true},
    {TurnPhase::ChooseFigure, chooseFigure, true, true},
    {TurnPhase::ClearStart, atOnce<clearStart>, true, true},
    {TurnPhase::Enter, atOnce<enter>, true, true},
    {TurnPhase::AfterMove, handleAfterMove, true, false},
    {TurnPhase::Retry, retry, true, true},
    {TurnPhase::AwaitMove, atOnce<awaitMove>, false, false},
    {TurnPhase::Rolled, atOnce<rolled>, true, false},
};

// Where each phase's check stands in the tick order; -1 for Idle, which has none.
constexpr std::array<int, 16> kTickPosition = [] {
    std::array<int, 16> position{};
    position.fill(-1);
    for (int i = 0; i < static_cast<int>(std::size(kTickOrder)); ++i)
        position[static_cast<int>(kTickOrder[i].phase)] = i;
    return position;
}();

// The check of the tick to run next, reading the phase anew: walking the order, only the
// current phase's own step can match; a phase whose step lies behind the one just run waits for
// the next tick. Null when the tick is done.
const PhaseStep* nextCheck(GameContext& ctx, int& next) {
    GameState& state = ctx.state;
    for (;;) {
        const int position = kTickPosition[static_cast<int>(state.phase)];
        if (position < next)
            return nullptr;
        const PhaseStep& step = kTickOrder[position];
        next = position + 1;
        // In a network game the acknowledgement of the roll starts its decision.
        if (step.phase == TurnPhase::Rolled && ctx.sync->networked())
            continue;
        if (step.idleFirst)
            setPhase(state, TurnPhase::Idle);
        if (step.needsRunning && !state.running)
            continue;
        return &step;
    }
}

// The rest of a tick, from a handler that stopped to let something be shown.
Step continueChecks(GameContext& ctx, Step rest, int next) {
    co_await rest;
    while (const PhaseStep* step = nextCheck(ctx, next))
        co_await step->handler(ctx);
}

} // namespace

void setPhase(GameState& state, TurnPhase phase) {
    state.phase = phase;
}

Step runPhaseChecks(GameContext& ctx) {
    int next = 0;
    while (const PhaseStep* step = nextCheck(ctx, next)) {
        Step rest = step->handler(ctx);
        if (!rest.done())
            return continueChecks(ctx, std::move(rest), next);
    }
    return {};
}

void showTurnSituation(GameContext& ctx) {
    GameState& state = ctx.state;
    ctx.events.tell(event::SeatsChanged{});
    ctx.events.tell(event::CurrentSeat{state.currentPlayer});
    if (!state.running || !seatsInRange(state))
        return;
    // The point the turn waits at is reached here too; the sync knows which of them every copy
    // has reached already.
    if (state.diceArmed) {
        tellRollPrompt(ctx);
        ctx.events.tell(event::DiceOffered{state.currentPlayer});
        ctx.session.offerRoll();
    } else if (state.phase == TurnPhase::AwaitMove && !state.moveDone) {
        ctx.sync->reach(SyncPoint::Ready);
        tellFigurePrompt(ctx, state.clickMode);
        ctx.events.tell(event::FigureWanted{state.currentPlayer, state.clickMode});
    } else if (state.phase == TurnPhase::AwaitFinish) {
        ctx.sync->reach(SyncPoint::FinishSeen);
    } else if (state.phase == TurnPhase::Rolled || state.phase == TurnPhase::Idle) {
        // The roll has been shown; what it allows is decided once every copy has shown it.
        ctx.sync->reach(SyncPoint::RollShown);
    }
}

void startRollDecision(GameContext& ctx) {
    // Does by hand what idleFirst does in a tick, since rolled is called directly here.
    setPhase(ctx.state, TurnPhase::Idle);
    rolled(ctx);
}

} // namespace zorbel::core
