/*
 * Decides where the current player's figures may go with the roll, judges a click or a proposed
 * move against the click mode, and carries a move out field by field. The queries leave GameState
 * unchanged, except capturingFigure, which records pustenVictim. boardClick and moveAllowed share
 * one judgement; makeMove then has stepFigure write each new position and landFigure deal with
 * captures on the last field. The coroutines await what they show, so positions, moveCounter and
 * stepBacks change in step with the display. pustenCheck relies on the captureMade and
 * pustenVictim that earlier calls left behind.
 */
#include "game/core/MoveRules.h"

#include "game/core/Figures.h"
#include "game/core/Text.h"
#include "game/core/TurnEngine.h"

#include <algorithm>
#include <array>

namespace zorbel::core {

namespace {

constexpr int kSoundRefused = 1;
constexpr int kSoundEnter = 4;
// Also played when the Pusten rule sends a figure home.
constexpr int kSoundCapture = 5;
constexpr int kSoundStep = 7;
constexpr int kSoundPusten = 8;
constexpr int kSoundAside = 9;
constexpr int kSoundStepBack = 10;
// A captured figure waits this long before it goes home.
constexpr int kCapturePauseMilliseconds = 600;
// The player hears why the figure goes home before it does.
constexpr int kPustenPauseMilliseconds = 1500;

// Walk without the goal blocking test, stopping where the successors end.
int reachedField(const GameState& state, int from, int steps, int colour) {
    // The starting field indexes the board unchecked, so callers test isField first. A roll longer
    // than the run yields the last field reached, where targetField would yield 0.
    for (int i = 0; i < steps; ++i) {
        const int next = state.board.fields[from].next[colour];
        if (next == 0)
            break;
        from = next;
    }
    return from;
}

// Shows the jumped figure beside its field and books its return for the next step. Its entry in
// figures stays as it is, because by the rules it never left the field.
Step moveAside(GameContext& ctx, Occupant jumped, int field) {
    GameState& state = ctx.state;
    const BoardField& at = state.board[field];
    ctx.events.tell(event::Sound{kSoundAside});
    co_await ctx.events.show(event::FigureAside{jumped.player, jumped.figure, at.sideX, at.sideY});
    if (state.stepBackCount < static_cast<int>(state.stepBacks.size())) {
        // stepFigure has already raised moveCounter for the step in progress. If that made it 7,
        // the entry is due at 8, which is the following call of stepFigure.
        state.stepBacks[state.stepBackCount++] = {jumped.player, jumped.figure,
                                                  state.moveCounter + 1, at.sideX, at.sideY};
    }
}

Step stepBackDueFigures(GameContext& ctx) {
    GameState& state = ctx.state;
    int kept = 0;
    // Entries not yet due are moved down over the finished ones. kept never exceeds i, so no
    // unread entry is overwritten.
    for (int i = 0; i < state.stepBackCount; ++i) {
        const PendingStepBack entry = state.stepBacks[i];
        if (entry.atMove == state.moveCounter) {
            ctx.events.tell(event::Sound{kSoundStepBack});
            co_await ctx.events.show(
                event::FigureBack{entry.player, entry.figure, entry.sideX, entry.sideY});
        } else {
            state.stepBacks[kept++] = entry;
        }
    }
    state.stepBackCount = kept;
}

// A refused click is explained to the player who clicked.
Step refuse(GameContext& ctx, std::string_view first, const std::string& name,
            std::string_view last) {
    ctx.events.tell(event::Sound{kSoundRefused});
    co_await ctx.events.show(event::Refusal{compose(ctx.text, first, name, last)});
}

// Why the click mode does not allow the current player's figure on the field to move.
enum class ModeRefusal { None, NotAtHome, CannotMove, NotOnStart };

// Shared by boardClick and moveAllowed, so a click and a move arriving another way obey the same
// rules. The field must be valid, and the figure must be the current player's.
ModeRefusal refusalFor(const GameState& state, int field, int figure) {
    switch (state.clickMode) {
    case ClickMode::Enter:
        return state.board[field].kind == FieldKind::Home ? ModeRefusal::None
                                                          : ModeRefusal::NotAtHome;
    case ClickMode::Move:
        return state.board[field].kind != FieldKind::Home && canMove(state, figure)
                   ? ModeRefusal::None
                   : ModeRefusal::CannotMove;
    // Any other mode would land here too; both callers rule that out with moveAwaited beforehand.
    default: // ClickMode::ClearStart
        return field == startFieldOf(state.board, state.currentPlayer) && canMove(state, figure)
                   ? ModeRefusal::None
                   : ModeRefusal::NotOnStart;
    }
}

// With a roll of 3, the first two fields go through stepFigure and the third through landFigure,
// so figures passed on the way are jumped and not captured. The successors are followed without a
// test for 0, which is why the move must have been judged legal before.
Step walkFigure(GameContext& ctx, int player, int figure) {
    int field = ctx.state.players[player].figures[figure];
    for (int step = 1; step <= ctx.state.dice; ++step) {
        field = ctx.state.board[field].next[player];
        if (step < ctx.state.dice)
            co_await stepFigure(ctx, player, figure, field);
        else
            co_await landFigure(ctx, player, figure, field);
    }
}

// A click, or a move from another copy, is taken only while a move is awaited in a click mode.
bool moveAwaited(const GameState& state) {
    // The seat range belongs to this test because callers index the seat table with currentPlayer
    // right after it.
    if (state.phase != TurnPhase::AwaitMove || !state.running || !seatsInRange(state))
        return false;
    return state.clickMode == ClickMode::Enter || state.clickMode == ClickMode::Move ||
           state.clickMode == ClickMode::ClearStart;
}

} // namespace

int targetField(const GameState& state, int from, int steps, int colour) {
    const Board& board = state.board;
    if (!board.isField(from) || colour < 1 || colour > kColourCount)
        return 0;
    // The goal test applies to every field entered, not just the last. A roll of 3 from just
    // before the goal fails if either of the first two goal fields is taken, so figures there
    // cannot be jumped.
    for (int i = 0; i < steps; ++i) {
        from = board[from].next[colour];
        if (from == 0)
            return 0;
        if (board[from].kind == FieldKind::Goal && occupantOf(state, from).player != 0)
            return 0;
    }
    return from;
}

bool canMove(const GameState& state, int figure) {
    const int player = state.currentPlayer;
    const int field = state.players[player].figures[figure];
    if (!state.board.isField(field) || state.board[field].kind == FieldKind::Home)
        return false;
    const int target = targetField(state, field, state.dice, player);
    // An own figure on the target blocks the move; an opponent's does not, since landFigure
    // captures it.
    return target != 0 && !hasFigureOn(state, player, target);
}

bool anyMove(const GameState& state) {
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (canMove(state, f))
            return true;
    }
    return false;
}

CapturingMove capturingMove(const GameState& state) {
    const int player = state.currentPlayer;
    CapturingMove capturing;
    // The loop runs on after a hit, so a later figure replaces an earlier one: if figures 1 and 3
    // could both capture, the result is 3 with the owner of its victim.
    for (int f = 1; f <= state.board.figureCount; ++f) {
        const int field = state.players[player].figures[f];
        if (!state.board.isField(field) || state.board[field].kind == FieldKind::Home)
            continue;
        const Occupant there = occupantOf(state, reachedField(state, field, state.dice, player));
        if (there.player != 0 && there.player != player)
            capturing = {f, there.player};
    }
    return capturing;
}

int capturingFigure(GameState& state) {
    const CapturingMove capturing = capturingMove(state);
    // Without a possible capture pustenVictim keeps its former value, so it means something only
    // together with a pustenFigure.
    if (capturing.figure != -1)
        state.pustenVictim = capturing.victim;
    return capturing.figure;
}

bool allHomeOrGoal(const GameState& state) {
    const auto& figures = state.current().figures;
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (!isKind(state.board, figures[f], FieldKind::Home) &&
            !isKind(state.board, figures[f], FieldKind::Goal))
            return false;
    }
    return true;
}

bool goalPacked(const GameState& state) {
    const int player = state.currentPlayer;
    // A figure still on the way rules out a packed goal, whatever the goal fields look like.
    if (anyFigureOn(state, player, FieldKind::Start) ||
        anyFigureOn(state, player, FieldKind::Track))
        return false;
    // Goal fields of a colour are numbered consecutively outwards-in, so the figures there are
    // packed when the innermost is taken and the taken fields form one unbroken run.
    int count = 0;
    int lowest = 0;
    int highest = 0;
    for (int f = 1; f <= state.board.figureCount; ++f) {
        const int field = state.players[player].figures[f];
        if (!isKind(state.board, field, FieldKind::Goal))
            continue;
        lowest = count == 0 ? field : std::min(lowest, field);
        highest = count == 0 ? field : std::max(highest, field);
        ++count;
    }
    // No figure on the way and none in the goal counts as packed, so a player with everything at
    // home may still repeat the roll under strict rules.
    if (count == 0)
        return true;
    // Suppose the goal fields were 41 to 44. Figures on 43 and 44 pass: 44 has no successor and 44
    // - 43 equals 2 - 1. Figures on 42 and 44 fail on the gap, and 42 and 43 fail because 43 still
    // has a successor.
    return state.board[highest].next[player] == 0 && highest - lowest == count - 1;
}

// Reckons from the start field itself and does not check that a figure stands there.
bool startFigureCanMove(const GameState& state) {
    const int player = state.currentPlayer;
    const int target = targetField(state, startFieldOf(state.board, player), state.dice, player);
    return target != 0 && !hasFigureOn(state, player, target);
}

bool mayRepeatRoll(const GameState& state, const RuleSettings& rules) {
    if (!rules.threeRolls)
        return allAtHome(state, state.currentPlayer);
    // anyMove depends on the roll just made, so the same position may allow a repeat after one
    // roll and not after another.
    if (anyMove(state) || !allHomeOrGoal(state))
        return false;
    // Strict rules also refuse the repeat when goal figures could still close up, even though this
    // roll moves none of them.
    return !rules.strict || goalPacked(state);
}

std::vector<int> choosableFigures(const GameState& state) {
    std::vector<int> figures;
    for (int figure = 1; figure <= state.board.figureCount; ++figure) {
        if (state.board.isField(state.current().figures[figure]) && isClickable(state, figure))
            figures.push_back(figure);
    }
    return figures;
}

bool isClickable(const GameState& state, int figure) {
    const int player = state.currentPlayer;
    const int field = state.players[player].figures[figure];
    switch (state.clickMode) {
    case ClickMode::Enter:
        return isKind(state.board, field, FieldKind::Home);
    case ClickMode::Move:
        return canMove(state, figure);
    case ClickMode::ClearStart:
        return field != 0 && field == startFieldOf(state.board, player);
    // In other modes nothing is clickable, so choosableFigures comes back empty.
    default:
        return false;
    }
}

Step boardClick(GameContext& ctx, int x, int y) {
    GameState& state = ctx.state;
    // A click outside the awaited move, or before every copy is ready, is dropped without an
    // explanation.
    if (!moveAwaited(state) || !ctx.sync->everywhere(SyncPoint::Ready))
        co_return;
    const int field = fieldAt(state.board, x, y);
    if (field == 0)
        co_return;
    const int player = state.currentPlayer;
    const std::string& name = state.players[player].name;
    const Occupant occupant = occupantOf(state, field);
    // Ownership is settled before the click mode, because refusalFor judges the figure number as
    // one of the current player's.
    if (occupant.player != 0 && occupant.player != player) {
        co_await refuse(ctx, "Diese Figur gehört nicht DIR, sondern ",
                        state.players[occupant.player].name, "!");
        co_return;
    }
    if (occupant.player == 0) {
        co_await refuse(ctx, "Auf diesem Feld steht doch keine Figur, ", name, "!?");
        co_return;
    }

    const int figure = occupant.figure;
    switch (refusalFor(state, field, figure)) {
    case ModeRefusal::NotAtHome:
        co_await refuse(ctx, "Du musst eine neue Figur setzen, ", name, "!");
        co_return;
    case ModeRefusal::CannotMove:
        co_await refuse(ctx, "Diese Figur kannst Du nicht setzen, ", name, "!");
        co_return;
    case ModeRefusal::NotOnStart:
        co_await refuse(ctx, "Du musst jetzt Dein Startfeld räumen, ", name, "!");
        co_return;
    case ModeRefusal::None:
        break;
    }
    co_await makeMove(ctx, player, figure, true);
}

bool moveAllowed(const GameState& state, int player, int figure) {
    // The order matters: moveAwaited vouches for the seat, and the figure range is checked before
    // either number is used as an index.
    if (!moveAwaited(state) || player != state.currentPlayer || figure < 1 ||
        figure > state.board.figureCount)
        return false;
    const int field = state.players[player].figures[figure];
    return state.board.isField(field) && refusalFor(state, field, figure) == ModeRefusal::None;
}

Step makeMove(GameContext& ctx, int player, int figure, bool here) {
    GameState& state = ctx.state;
    // Kept for the closing Moved event, since stepFigure overwrites the position.
    const int from = state.players[player].figures[figure];
    // Missing a capture is punished just for a free choice. When the player had to enter a figure
    // or clear the start field, clearing pustenFigure makes pustenDue false.
    if (state.clickMode != ClickMode::Move)
        state.pustenFigure = 0;
    ctx.events.tell(event::MoveBegan{player, figure, here});
    // Entering is a landing too, so an opponent on the start field is captured.
    if (state.clickMode == ClickMode::Enter)
        co_await landFigure(ctx, player, figure, startFieldOf(state.board, player));
    else
        co_await walkFigure(ctx, player, figure);

    state.moveDone = true;
    ctx.sync->pass(SyncPoint::Ready);
    // From here moveAwaited is false, and a second click can no longer start another move.
    state.clickMode = ClickMode::Done;
    ctx.events.tell(event::Moved{player, figure, from, state.players[player].figures[figure]});
}

Step stepFigure(GameContext& ctx, int player, int figure, int field) {
    GameState& state = ctx.state;
    // Raised before moveAside, which books the return relative to this number.
    ++state.moveCounter;
    if (!state.running || !state.board.isField(field))
        co_return;
    state.moving = true;
    const bool ownStart = field == startFieldOf(state.board, player);
    if (ownStart)
        ctx.events.tell(event::Sound{kSoundEnter});
    // Looked up while the mover's stored position is still the old one, so the result is whoever
    // was there before.
    const Occupant jumped = occupantOf(state, field);
    if (jumped.player != 0 && (jumped.player != player || jumped.figure != figure))
        co_await moveAside(ctx, jumped, field);
    // 60 frames onto the own start field, else 20.
    const int frames = !ctx.rules.animations ? 0 : ownStart ? 60 : 20;
    co_await ctx.events.show(
        event::FigureHop{player, figure, state.players[player].figures[figure], field, frames});
    if (!ownStart)
        ctx.events.tell(event::Sound{kSoundStep});
    // Runs after the hop, so a jumped figure returns once the mover has left its field. An entry
    // booked in this same step is not due yet and stays.
    if (state.stepBackCount > 0)
        co_await stepBackDueFigures(ctx);
    // Written last: the hop event above needs the old position as its starting point.
    state.players[player].figures[figure] = field;
}

Step landFigure(GameContext& ctx, int player, int figure, int field) {
    GameState& state = ctx.state;
    if (!state.running)
        co_return;
    // Opponents go home before the mover's own step, so stepFigure then finds the field free and
    // pushes nobody aside.
    for (int other = 1; other <= state.playerCount; ++other) {
        const int victim = other == player ? 0 : figureOn(state, other, field);
        if (victim == 0)
            continue;
        ctx.events.tell(event::Sound{kSoundCapture});
        co_await ctx.events.show(event::Pause{kCapturePauseMilliseconds});
        const int home = freeHomeField(state, other);
        ctx.events.tell(event::Captured{other, victim, field, home});
        co_await stepFigure(ctx, other, victim, home);
        ++state.timesCaptured[other];
        // Makes pustenDue false, even if the capture was made by a different figure than the one
        // noted.
        state.captureMade = true;
        ++state.players[player].points;
        ctx.events.tell(event::SeatsChanged{});
    }
    co_await stepFigure(ctx, player, figure, field);
}

bool pustenDue(const GameState& state) {
    // The victim indexes the seat table in pustenCheck, so a value outside the seats in play means
    // no penalty.
    return state.pustenFigure != 0 && !state.captureMade && state.pustenVictim >= 1 &&
           state.pustenVictim <= state.playerCount;
}

Step pustenCheck(GameContext& ctx) {
    GameState& state = ctx.state;
    const int victim = state.pustenVictim;
    if (!pustenDue(state))
        co_return;
    const int player = state.currentPlayer;
    ctx.events.tell(event::Prompt{compose(ctx.text, "Du hättest ", state.players[victim].name,
                                          " schlagen müssen, ", state.players[player].name, "!!")});
    // The point goes to the opponent who was spared, not to the player who missed the capture.
    ++state.players[victim].points;
    ctx.events.tell(event::SeatsChanged{});
    ctx.events.tell(event::Sound{kSoundPusten});
    co_await ctx.events.show(event::Pause{kPustenPauseMilliseconds});
    ctx.events.tell(event::Sound{kSoundCapture});
    co_await ctx.events.show(event::Pause{kCapturePauseMilliseconds});
    const int home = freeHomeField(state, player);
    ctx.events.tell(event::Pusten{player, state.pustenFigure, victim, home});
    // A plain step is enough, as a free home field holds nobody to capture. It starts from the
    // figure's present field, even if that figure was the one just moved.
    co_await stepFigure(ctx, player, state.pustenFigure, home);
}

} // namespace zorbel::core
