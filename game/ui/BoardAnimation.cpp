/*
 * Draws the game's move events on the board view. hop and slide each store the caller's done and a
 * closure that draws the next picture, show the first picture at once and leave the rest to a
 * timer; once the closure returns false, finish hands done to the event loop. There is one closure
 * and one done, so a new move has to wait for the end of the last. Bobbing runs on its own timer
 * and reads the game state anew for each picture.
 */
#include "game/ui/BoardAnimation.h"

#include "game/core/FigureBlink.h"
#include "game/core/HopPath.h"
#include "game/core/MoveRules.h"
#include "game/display/BoardView.h"

#include <memory>

namespace zorbel::ui {

namespace {

// Players and figures count from 1, so slot 0 of aside_ stays unused; this check has to come
// before indexing it.
bool isFigure(int player, int figure) {
    return player >= 1 && player <= core::kMaxPlayers && figure >= 1 && figure <= core::kMaxFigures;
}

} // namespace

BoardAnimation::BoardAnimation(display::BoardView& view, const core::GameState& state)
    : view_(view)
    , state_(state) {
    frames_.setInterval(kFrameMilliseconds);
    frames_.setTimerType(Qt::PreciseTimer);
    connect(&frames_, &QTimer::timeout, this, &BoardAnimation::frame);
    bobbing_.setInterval(kFrameMilliseconds);
    connect(&bobbing_, &QTimer::timeout, this, &BoardAnimation::bobFrame);
}

void BoardAnimation::hop(const core::event::FigureHop& hop, std::function<void()> done) {
    const core::Board& board = state_.board;
    // A hop that cannot be drawn still reports its end, or a caller waiting for done would wait
    // forever.
    if (!isFigure(hop.player, hop.figure) || !board.isField(hop.to)) {
        done_ = std::move(done);
        finish();
        return;
    }
    showOthersAtRest(hop.player, hop.figure);
    const core::BoardField& target = board[hop.to];
    if (hop.frames <= 0 || !paced_) {
        view_.showFigureHop(hop.player, hop.figure, 0, target.x, target.y);
        view_.tick();
        done_ = std::move(done);
        finish();
        return;
    }
    // Without a valid start field the figure hops on the spot, from the target to the target.
    const core::BoardField& source = board[board.isField(hop.from) ? hop.from : hop.to];
    auto path = std::make_shared<core::HopPath>(source.x, source.y, target.x, target.y, hop.frames);
    auto left = std::make_shared<int>(hop.frames);
    nextPicture_ = [this, hop, path, left] {
        // Five frames make three pictures of 2, 2 and 1 frames; the third leaves 0 and so returns
        // false.
        for (int i = 0; i<kHopFramesPerPicture&& * left> 0; ++i, --*left) {
            const core::HopFrame frame = path->next();
            view_.showFigureHop(hop.player, hop.figure, frame.percent, frame.x, frame.y);
        }
        return *left > 0;
    };
    // done_ must be set before frame(), since a hop of one or two frames ends within that first
    // call.
    done_ = std::move(done);
    frame();
    frames_.start();
}

void BoardAnimation::stepAside(const core::event::FigureAside& aside, std::function<void()> done) {
    if (isFigure(aside.player, aside.figure))
        aside_[aside.player][aside.figure] = true;
    slide(aside.player, aside.figure, display::BoardView::kSidestep * float(aside.sideX),
          display::BoardView::kSidestep * float(aside.sideY), std::move(done));
}

void BoardAnimation::stepBack(const core::event::FigureBack& back, std::function<void()> done) {
    if (isFigure(back.player, back.figure))
        aside_[back.player][back.figure] = false;
    slide(back.player, back.figure, -display::BoardView::kSidestep * float(back.sideX),
          -display::BoardView::kSidestep * float(back.sideY), std::move(done));
}

// sideY goes straight into scene z: up on the board picture is away from the camera.
void BoardAnimation::slide(int colour, int figure, float dx, float dz, std::function<void()> done) {
    done_ = std::move(done);
    if (!isFigure(colour, figure)) {
        finish();
        return;
    }
    // The way starts where the figure is drawn now, not at its field, so a step back ends on the
    // field only with the same sides as the step aside.
    const glm::vec3 from = view_.figurePos(colour, figure);
    const glm::vec3 to = from + glm::vec3(dx, 0, dz);
    if (!paced_) {
        view_.placeFigure(colour, figure, to, false);
        view_.tick();
        finish();
        return;
    }
    auto shown = std::make_shared<int>(0);
    nextPicture_ = [this, colour, figure, from, to, shown] {
        ++*shown;
        const float part = static_cast<float>(*shown) / display::BoardView::kSlideFrames;
        view_.placeFigure(colour, figure, from + (to - from) * part, false);
        return *shown < display::BoardView::kSlideFrames;
    };
    frame();
    frames_.start();
}

// Every other figure stands on its field, but those standing aside.
void BoardAnimation::showOthersAtRest(int player, int figure) {
    for (int p = 1; p <= state_.playerCount; ++p) {
        for (int f = 1; f <= state_.board.figureCount; ++f) {
            const int field = state_.players[p].figures[f];
            if ((p == player && f == figure) || !state_.board.isField(field) || aside_[p][f])
                continue;
            view_.showFigureHop(p, f, 0, state_.board[field].x, state_.board[field].y);
        }
    }
}

void BoardAnimation::frame() {
    const bool more = nextPicture_ && nextPicture_();
    view_.tick();
    if (!more) {
        frames_.stop();
        // Cleared only after the closure has returned, as it must not be destroyed while it runs.
        nextPicture_ = {};
        finish();
    }
}

// The event loop reports the end, so that nobody answers the game from inside its own call.
void BoardAnimation::finish() {
    // Emptying done_ first makes each end report once and leaves the slot free for the move that
    // done may start.
    if (std::function<void()> done = std::exchange(done_, {}))
        QTimer::singleShot(0, this, std::move(done));
}

void BoardAnimation::bobChoosableFigures() {
    bobbingSince_.start();
    bobFrame();
    bobbing_.start();
}

void BoardAnimation::stopBobbing() {
    // When nothing bobs, the figures are left as drawn, so a call during a slide does not put one
    // back on its field.
    if (!bobbing_.isActive())
        return;
    bobbing_.stop();
    // The figures set down are those of the player current now, so this has to run before the turn
    // passes on.
    const int player = state_.currentPlayer;
    if (player < 1 || player > state_.playerCount)
        return;
    for (int f = 1; f <= state_.board.figureCount; ++f) {
        const int field = state_.players[player].figures[f];
        if (state_.board.isField(field))
            view_.showFigureHop(player, f, 0, state_.board[field].x, state_.board[field].y);
    }
    view_.tick();
}

void BoardAnimation::bobFrame() {
    const int player = state_.currentPlayer;
    if (player < 1 || player > state_.playerCount)
        return;
    const int hop = core::blinkHop(rules_, bobbingSince_.elapsed());
    for (int f = 1; f <= state_.board.figureCount; ++f) {
        const int field = state_.players[player].figures[f];
        if (!state_.board.isField(field))
            continue;
        view_.showFigureHop(player, f, core::isClickable(state_, f) ? hop : 0,
                            state_.board[field].x, state_.board[field].y);
    }
    view_.tick();
}

void BoardAnimation::stop() {
    // Figures stay where the last picture left them and aside_ is kept; unlike stopBobbing,
    // nothing is drawn here.
    frames_.stop();
    nextPicture_ = {};
    done_ = {};
    bobbing_.stop();
}

void BoardAnimation::forgetAside() {
    aside_ = {};
}

} // namespace zorbel::ui
