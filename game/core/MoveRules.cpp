/*
 * Decides which figures may move for the current dice value and click mode, and carries a move
 * out. A window click and a replayed move both end in boardClick, which checks the gate, the
 * occupant and the mode before anything moves. The walk then goes through stepFigure for passed
 * fields and landFigure for the last one, where captures happen. Rule queries and moves share the
 * dice, the click mode and the figure positions in GameState. A missed capture is noted in the
 * Pusten fields and punished later by pustenCheck.
 */
#include "game/core/MoveRules.h"

#include "game/core/Figures.h"
#include "game/core/NetSync.h"
#include "game/core/Text.h"

#include <algorithm>
#include <array>

namespace zorbel::core {

namespace {

constexpr int kSoundRefused = 1;
constexpr int kSoundEnter = 4;
constexpr int kSoundCapture = 5;
constexpr int kSoundStep = 7;
constexpr int kSoundPusten = 8;
constexpr int kSoundAside = 9;
constexpr int kSoundStepBack = 10;

// Walk without the goal blocking test, stopping where the successors end.
int reachedField(const GameState& state, int from, int steps, int colour) {
    for (int i = 0; i < steps; ++i) {
        // Successors are stored per colour, so two colours on the same field can go different
        // ways; 0 marks the end of the route.
        const int next = state.board.fields[from].next[colour];
        if (next == 0)
            break;
        from = next;
    }
    return from;
}

// The values from + delta * i / frames for i = 1, 2, ..., each rounded to nearest with halves
// to even. Kept as an exact quotient and remainder that grow by a constant per frame, because
// this runs for every frame of every step.
class FrameRamp {
public:
    // Splits delta into a floored step and a non-negative remainder. For delta -7 over 20 frames
    // the step is -1 and the remainder 13, since -20 + 13 = -7.
    FrameRamp(int from, int delta, int frames)
        : frames_(frames)
        , step_(floorDivide(delta, frames))
        , stepRemainder_(delta - step_ * frames)
        , quotient_(from) {}

    int next() {
        if (step_ == 0 && stepRemainder_ == 0)
            return quotient_; // no movement along this axis
        quotient_ += step_;
        remainder_ += stepRemainder_;
        // The remainder stays below frames_ by carrying into the quotient. From 10 with delta -7
        // over 20 frames, the first call holds 9 and 13/20 and returns 10; the second holds 8 and
        // 26/20, carried to 9 and 6/20, and returns 9.
        if (remainder_ >= frames_) {
            remainder_ -= frames_;
            ++quotient_;
        }
        // Comparing doubled integers avoids fractions. At exactly half, only an odd quotient goes
        // up: 0.5 gives 0 and 1.5 gives 2.
        const bool up =
            2 * remainder_ > frames_ || (2 * remainder_ == frames_ && quotient_ % 2 != 0);
        return quotient_ + (up ? 1 : 0);
    }

private:
    // Division in C++ truncates toward zero, so a negative remainder needs one less; this holds
    // for a positive b, as the frame counts are.
    static int floorDivide(int a, int b) { return a / b - (a % b < 0 ? 1 : 0); }

    int frames_;
    int step_;
    int stepRemainder_;
    int quotient_;
    int remainder_ = 0;
};

bool hasPendingStepBack(const GameState& state, int player, int figure) {
    for (int i = 0; i < state.stepBackCount; ++i) {
        if (state.stepBacks[i].player == player && state.stepBacks[i].figure == figure)
            return true;
    }
    return false;
}

// Redraws the other figures at hop 0 on their own fields before a step. Figures still standing
// aside are left out, or they would jump back before their step-back is shown.
void showOthersAtRest(GameContext& ctx, int player, int figure) {
    const GameState& state = ctx.state;
    for (int p = 1; p <= state.playerCount; ++p) {
        for (int f = 1; f <= state.board.figureCount; ++f) {
            const int field = state.players[p].figures[f];
            if ((p == player && f == figure) || !state.board.isField(field) ||
                (state.stepBackCount > 0 && hasPendingStepBack(state, p, f)))
                continue;
            ctx.host.showFigureHop(p, f, 0, state.board[field].x, state.board[field].y);
        }
    }
}

// Only the picture moves aside: the jumped figure keeps its field in the state, and an entry is
// queued to bring it back.
void moveJumpedFigureAside(GameContext& ctx, int player, int figure, int field) {
    GameState& state = ctx.state;
    const Occupant jumped = occupantOf(state, field);
    if (jumped.player == 0 || (jumped.player == player && jumped.figure == figure))
        return;
    const BoardField& at = state.board[field];
    ctx.host.playSound(kSoundAside);
    ctx.host.showSidestep(jumped.player, jumped.figure, at.sideX, at.sideY);
    if (state.stepBackCount < static_cast<int>(state.stepBacks.size())) {
        // Due one step later: if moveCounter is 12 during this step, the entry waits for 13 and is
        // handled at the end of the next stepFigure call.
        state.stepBacks[state.stepBackCount++] = {jumped.player, jumped.figure,
                                                  state.moveCounter + 1, at.sideX, at.sideY};
    }
}

// Hop percentages i * 100 / frames, rounded to nearest (20 and 60 frames give no halves).
template <int Frames>
constexpr std::array<int, Frames + 1> kHopPercent = [] {
    std::array<int, Frames + 1> percent{};
    // Works in half percents so that integer division rounds to nearest: for i = 1 of 60, 200 / 60
    // = 3 and (3 + 1) / 2 = 2. The last frame gives exactly 100.
    for (int i = 1; i <= Frames; ++i)
        percent[i] = (i * 200 / Frames + 1) / 2;
    return percent;
}();

template <int Frames>
void animateHop(GameContext& ctx, int player, int figure, const BoardField& source,
                const BoardField& target) {
    FrameRamp x(source.x, target.x - source.x, Frames);
    FrameRamp y(source.y, target.y - source.y, Frames);
    for (int i = 1; i <= Frames; ++i) {
        const int xNow = x.next();
        ctx.host.showFigureHop(player, figure, kHopPercent<Frames>[i], xNow, y.next());
        // The scene is redrawn on every second frame, so 20 frames cause 10 redraws and 60 cause
        // 30.
        if (i % 2 == 0)
            ctx.host.sceneTick();
    }
}

// A figure's hop from one field to the next: 60 frames onto its own start field, else 20.
void showHop(GameContext& ctx, int player, int figure, int from, int to, bool ownStart) {
    const Board& board = ctx.state.board;
    // Without a valid starting field the source equals the target, so both ramps have delta 0 and
    // the figure hops in place.
    const BoardField& source = board[board.isField(from) ? from : to];
    const BoardField& target = board[to];
    if (ctx.rules.animations && ownStart)
        animateHop<60>(ctx, player, figure, source, target);
    else if (ctx.rules.animations)
        animateHop<20>(ctx, player, figure, source, target);
    else
        ctx.host.showFigureHop(player, figure, 0, target.x, target.y);
}

void stepBackDueFigures(GameContext& ctx) {
    GameState& state = ctx.state;
    int kept = 0;
    // Compacts the list in place. kept never exceeds i, so no entry is overwritten before it has
    // been read, and the remaining ones keep their order.
    for (int i = 0; i < state.stepBackCount; ++i) {
        const PendingStepBack entry = state.stepBacks[i];
        if (entry.atMove == state.moveCounter) {
            ctx.host.playSound(kSoundStepBack);
            ctx.host.showStepBack(entry.player, entry.figure, entry.sideX, entry.sideY);
        } else {
            state.stepBacks[kept++] = entry;
        }
    }
    state.stepBackCount = kept;
}

// A refusal speaks to the player who clicked on this copy. A move replayed from another copy
// was that copy's to refuse; here it is dropped without a word.
void refuse(GameContext& ctx, ClickSource source, std::string_view first, const std::string& name,
            std::string_view last) {
    if (source == ClickSource::Replay)
        return;
    ctx.host.playSound(kSoundRefused);
    ctx.host.showMessage(compose(ctx.text, first, name, last), "Hinweis", MessageIcon::None,
                         MessageButtons::Ok);
}

// Why the click mode does not allow the current player's figure on the field to move.
enum class ModeRefusal { None, NotAtHome, CannotMove, NotOnStart };

// Expects a valid field and one of the three clickable modes; callers pass clickAllowed first,
// which is why the default branch can stand for ClearStart.
ModeRefusal refusalFor(const GameState& state, int field, int figure) {
    switch (state.clickMode) {
    case ClickMode::Enter:
        return state.board[field].kind == FieldKind::Home ? ModeRefusal::None
                                                          : ModeRefusal::NotAtHome;
    case ClickMode::Move:
        return state.board[field].kind != FieldKind::Home && canMove(state, figure)
                   ? ModeRefusal::None
                   : ModeRefusal::CannotMove;
    default: // ClickMode::ClearStart
        return field == startFieldOf(state.board, state.currentPlayer) && canMove(state, figure)
                   ? ModeRefusal::None
                   : ModeRefusal::NotOnStart;
    }
}

void announceMove(GameContext& ctx, int player, int figure) {
    const GameState& state = ctx.state;
    if (state.netMode == NetMode::Local)
        return;
    // The text is the player followed by the figure, so player 2 moving figure 3 sends "23".
    compose(ctx.text, player, figure);
    if (state.netMode == NetMode::Client)
        ctx.host.sendTextToLeader(code::kMoveReported, ctx.text);
    else
        ctx.host.sendTextToAllRemote(code::kMoveReported, ctx.text);
}

// Follows the successors without checking for 0, so canMove must have accepted the figure for the
// same dice value. With a 3 the figure steps over two fields and lands on the third, the only one
// where it can capture.
void walkFigure(GameContext& ctx, int player, int figure) {
    int field = ctx.state.players[player].figures[figure];
    for (int step = 1; step <= ctx.state.dice; ++step) {
        field = ctx.state.board[field].next[player];
        if (step < ctx.state.dice)
            stepFigure(ctx, player, figure, field);
        else
            landFigure(ctx, player, figure, field);
    }
}

bool clickAllowed(const GameState& state, ClickSource source) {
    if (state.phase != TurnPhase::AwaitMove || !state.running || !seatsInRange(state))
        return false;
    if (state.clickMode != ClickMode::Enter && state.clickMode != ClickMode::Move &&
        state.clickMode != ClickMode::ClearStart)
        return false;
    // A window click also needs the other seats to be ready and a local current player. A replayed
    // move skips both tests, because it can belong to a remote seat.
    return source == ClickSource::Replay || (otherSeatsReady(state) && !state.current().isRemote);
}

} // namespace

// Returns 0 if the start or colour is invalid, if the route ends before all steps are used, or if
// an occupied goal field lies on the way. Zero steps return the starting field.
int targetField(const GameState& state, int from, int steps, int colour) {
    const Board& board = state.board;
    if (!board.isField(from) || colour < 1 || colour > kColourCount)
        return 0;
    for (int i = 0; i < steps; ++i) {
        from = board[from].next[colour];
        if (from == 0)
            return 0;
        // Tested at each step, not just the last, so figures cannot be jumped inside the goal,
        // whereas occupied fields of other kinds can be passed.
        if (board[from].kind == FieldKind::Goal && occupantOf(state, from).player != 0)
            return 0;
    }
    return from;
}

// Home figures are excluded, since they leave home through Enter mode instead of walking the dice
// value.
bool canMove(const GameState& state, int figure) {
    const int player = state.currentPlayer;
    const int field = state.players[player].figures[figure];
    if (!state.board.isField(field) || state.board[field].kind == FieldKind::Home)
        return false;
    const int target = targetField(state, field, state.dice, player);
    // Only the player's own figure blocks the target; an opponent there is a capture.
    return target != 0 && !hasFigureOn(state, player, target);
}

bool anyMove(const GameState& state) {
    for (int f = 1; f <= state.board.figureCount; ++f) {
        if (canMove(state, f))
            return true;
    }
    return false;
}

// Returns -1 if no figure can capture. Later hits replace earlier ones: if figures 2 and 4 can
// both capture, the result is 4 together with its victim.
int capturingFigure(GameState& state) {
    const int player = state.currentPlayer;
    int capturing = -1;
    int victim = 0;
    for (int f = 1; f <= state.board.figureCount; ++f) {
        const int field = state.players[player].figures[f];
        if (!state.board.isField(field) || state.board[field].kind == FieldKind::Home)
            continue;
        const Occupant there = occupantOf(state, reachedField(state, field, state.dice, player));
        if (there.player != 0 && there.player != player) {
            capturing = f;
            victim = there.player;
        }
    }
    // Written only on a hit, so pustenVictim keeps its former value when -1 is returned.
    if (capturing != -1)
        state.pustenVictim = victim;
    return capturing;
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

// Looks at the current player's figures and fails at once if one is on a start or track field.
// With none in the goal, the result is true.
bool goalPacked(const GameState& state) {
    const int player = state.currentPlayer;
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
    if (count == 0)
        return true;
    // If the innermost field were 63, figures on 62 and 63 would pass, as 63 - 62 = 2 - 1; figures
    // on 61 and 63 would fail, as 2 is not 1.
    return state.board[highest].next[player] == 0 && highest - lowest == count - 1;
}

// Tests only the walk from the start field; whether a figure of the player stands there is for the
// caller to know.
bool startFigureCanMove(const GameState& state) {
    const int player = state.currentPlayer;
    const int target = targetField(state, startFieldOf(state.board, player), state.dice, player);
    return target != 0 && !hasFigureOn(state, player, target);
}

// Judges the position for the current dice value and does not look at rollAttempt. Without three
// rolls, all figures must be at home. With them, no figure may be able to move and all must be at
// home or in the goal; strict play also demands a packed goal.
bool mayRepeatRoll(const GameState& state, const RuleSettings& rules) {
    if (!rules.threeRolls)
        return allAtHome(state, state.currentPlayer);
    if (anyMove(state) || !allHomeOrGoal(state))
        return false;
    return !rules.strict || goalPacked(state);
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
    default:
        return false;
    }
}

// Runs a click from the gate to the completed move. Until the refusal tests are passed no figure
// moves and the click mode stays, so the player can click again after a refusal.
void boardClick(GameContext& ctx, ClickSource source, int x, int y) {
    GameState& state = ctx.state;
    if (!clickAllowed(state, source))
        return;
    const int field = fieldAt(state.board, x, y);
    if (field == 0)
        return;
    const int player = state.currentPlayer;
    const std::string& name = state.players[player].name;
    const Occupant occupant = occupantOf(state, field);
    if (occupant.player != 0 && occupant.player != player) {
        refuse(ctx, source, "Diese Figur gehört nicht DIR, sondern ",
               state.players[occupant.player].name, "!");
        return;
    }
    if (occupant.player == 0) {
        refuse(ctx, source, "Auf diesem Feld steht doch keine Figur, ", name, "!?");
        return;
    }

    const int figure = occupant.figure;
    // Entering a figure or clearing the start field is forced by the mode, so a noted Pusten
    // figure is dropped and pustenCheck will do nothing.
    if (state.clickMode != ClickMode::Move)
        state.pustenFigure = 0;
    switch (refusalFor(state, field, figure)) {
    case ModeRefusal::NotAtHome:
        refuse(ctx, source, "Du musst eine neue Figur setzen, ", name, "!");
        return;
    case ModeRefusal::CannotMove:
        refuse(ctx, source, "Diese Figur kannst Du nicht setzen, ", name, "!");
        return;
    case ModeRefusal::NotOnStart:
        refuse(ctx, source, "Du musst jetzt Dein Startfeld räumen, ", name, "!");
        return;
    case ModeRefusal::None:
        break;
    }

    // Only the copy where the click was made announces the move; announcing replays too would send
    // the same move round again.
    if (source == ClickSource::Window)
        announceMove(ctx, player, figure);
    // Entering goes straight to the start field whatever the dice shows; the other modes walk the
    // dice value.
    if (state.clickMode == ClickMode::Enter)
        landFigure(ctx, player, figure, startFieldOf(state.board, player));
    else
        walkFigure(ctx, player, figure);

    state.moveDone = true;
    // Includes slot 0, which holds this copy's own flags, so that readiness has to be confirmed
    // anew after the move.
    for (PlayerSlot& slot : state.players)
        slot.ackReady = false;
    // Done is not a clickable mode, so clickAllowed turns away further clicks.
    state.clickMode = ClickMode::Done;
    if (ctx.observer)
        ctx.observer->onMove(player, figure, field, state.players[player].figures[figure]);
}

// Applies the tests of a replayed click without showing or changing anything. The player and
// figure ranges are checked before they serve as array indices.
bool moveAllowed(const GameState& state, int player, int figure) {
    if (!clickAllowed(state, ClickSource::Replay) || player != state.currentPlayer || figure < 1 ||
        figure > state.board.figureCount)
        return false;
    const int field = state.players[player].figures[figure];
    return state.board.isField(field) && refusalFor(state, field, figure) == ModeRefusal::None;
}

bool replayMove(GameContext& ctx, int player, int figure) {
    const GameState& state = ctx.state;
    if (!moveAllowed(state, player, figure))
        return false;
    const int field = state.players[player].figures[figure];
    // The move is turned back into a click on the figure's field, so replayed and local moves
    // share one path. It works because fieldAt finds the field again from the field's own
    // coordinates.
    boardClick(ctx, ClickSource::Replay, state.board[field].x, state.board[field].y);
    return true;
}

// Performs one hop and records the new field. It does not look for captures, so landFigure has to
// clear an opponent from the field beforehand.
void stepFigure(GameContext& ctx, int player, int figure, int field) {
    GameState& state = ctx.state;
    // Raised before the hop, so that figures moved aside by the preceding step come due in this
    // one.
    ++state.moveCounter;
    if (!state.running || !state.board.isField(field))
        return;
    state.moving = true;
    const bool ownStart = field == startFieldOf(state.board, player);
    // Entering the start field sounds before the hop; an ordinary step sounds after it.
    if (ownStart)
        ctx.host.playSound(kSoundEnter);
    showOthersAtRest(ctx, player, figure);
    moveJumpedFigureAside(ctx, player, figure, field);
    showHop(ctx, player, figure, state.players[player].figures[figure], field, ownStart);
    if (!ownStart)
        ctx.host.playSound(kSoundStep);
    stepBackDueFigures(ctx);
    // Stored last, because the hop starts from the old field and the search for a jumped figure
    // has to find whoever was there before.
    state.players[player].figures[figure] = field;
}

// Ends a move: opponents on the field are sent home first, then the figure takes the last step.
// Each capture gives the moving player one point and adds one to the victim's timesCaptured.
void landFigure(GameContext& ctx, int player, int figure, int field) {
    GameState& state = ctx.state;
    if (!state.running)
        return;
    for (int other = 1; other <= state.playerCount; ++other) {
        const int victim = other == player ? 0 : figureOn(state, other, field);
        if (victim == 0)
            continue;
        ctx.host.playSound(kSoundCapture);
        ctx.host.wait(300);
        ctx.host.wait(300);
        // Looked up while the victim still stands on the contested field, so its own home place is
        // not yet counted as taken.
        const int home = freeHomeField(state, other);
        if (ctx.observer)
            ctx.observer->onCapture(other, victim, field, home);
        stepFigure(ctx, other, victim, home);
        ++state.timesCaptured[other];
        // Spares the player the Pusten penalty, since pustenCheck returns when a capture was made.
        state.captureMade = true;
        ++state.players[player].points;
        ctx.host.refreshSeatPanels();
    }
    stepFigure(ctx, player, figure, field);
}

void pustenCheck(GameContext& ctx) {
    GameState& state = ctx.state;
    const int victim = state.pustenVictim;
    // Nothing happens without a noted figure, after a capture, or with a victim outside the seats
    // in play; the range test also guards the indexing below.
    if (state.pustenFigure == 0 || state.captureMade || victim < 1 || victim > state.playerCount)
        return;
    const int player = state.currentPlayer;
    ctx.host.showPrompt(compose(ctx.text, "Du hättest ", state.players[victim].name,
                                " schlagen müssen, ", state.players[player].name, "!!"));
    // The player who should have been captured gets the point, while the current player's noted
    // figure goes home.
    ++state.players[victim].points;
    ctx.host.refreshSeatPanels();
    ctx.host.playSound(kSoundPusten);
    ctx.host.wait(1500);
    ctx.host.playSound(kSoundCapture);
    ctx.host.wait(300);
    ctx.host.wait(300);
    const int home = freeHomeField(state, player);
    if (ctx.observer)
        ctx.observer->onPusten(player, state.pustenFigure, victim, home);
    // The figure leaves from where it stands now, which may be its new field if it was the one
    // just moved.
    stepFigure(ctx, player, state.pustenFigure, home);
}

} // namespace zorbel::core
