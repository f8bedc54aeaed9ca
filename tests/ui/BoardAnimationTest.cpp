// The figures' moves as the window shows them: at the pace of the view's frames, or at once.

#include "game/ui/BoardAnimation.h"

#include "game/core/Figures.h"
#include "game/display/BoardView.h"

#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using zorbel::display::BoardView;

// Each test gets a fresh classic board for two with the figures at home. The tests then change
// state_ or the scene directly, so no rules or game session take part.
class BoardAnimationTest : public testing::Test {
protected:
    void SetUp() override {
        state_.variant = zorbel::core::Variant::Classic;
        state_.playerCount = 2;
        // The scene reads state_, so the board and the home places must be filled in before
        // figures are built and placed.
        buildBoard(state_.board, state_.variant);
        placeFiguresAtHome(state_);
        scene_.buildFigures();
        scene_.placeAllFigures();
    }

    glm::vec3 restingOn(int field) const {
        const zorbel::core::BoardField& f = state_.board[field];
        return {BoardView::sceneX(f.x), BoardView::kRestHeight, BoardView::sceneZ(f.y)};
    }

    // Runs the event loop until `done` came; the milliseconds it took, or -1.
    qint64 waitForDone(const bool& done) {
        // `done` is taken by reference, because the callback changes it while qWaitFor runs the
        // event loop. After five seconds without it the answer is -1, which the callers' check for
        // at least 0 turns into a failure.
        QElapsedTimer timer;
        timer.start();
        return QTest::qWaitFor([&] { return done; }, 5000) ? timer.elapsed() : -1;
    }

    // Declared in this order because scene_ is built from state_, and animation_ from both;
    // destruction runs the other way round.
    zorbel::core::GameState state_;
    BoardView scene_{state_};
    zorbel::ui::BoardAnimation animation_{scene_, state_};
};

TEST_F(BoardAnimationTest, AHopTakesAPictureForEveryTwoOfItsFrames) {
    state_.players[1].figures[1] = 49;
    scene_.placeGameFigures();
    bool done = false;
    animation_.hop({1, 1, 49, 50, 20}, [&] { done = true; });
    EXPECT_FALSE(done) << "the end comes from the event loop";
    EXPECT_GT(scene_.figurePos(1, 1).y, BoardView::kRestHeight) << "the first picture at once";
    const qint64 took = waitForDone(done);
    ASSERT_GE(took, 0);
    // Ten pictures, 30 ms apart: the last one 270 ms after the first (the timer may be a
    // little early, but never a whole frame).
    EXPECT_GE(took, 8 * zorbel::ui::BoardAnimation::kFrameMilliseconds);
    // state_ still has the figure on 49, so this position comes from the hop itself and not from
    // placing the figures anew.
    EXPECT_EQ(scene_.figurePos(1, 1), restingOn(50));
}

TEST_F(BoardAnimationTest, AFigureStepsAsideAndBack) {
    scene_.placeFigure(3, 2, {100, 34, 200}, false);
    bool done = false;
    animation_.stepAside({3, 2, 1, -1}, [&] { done = true; });
    ASSERT_GE(waitForDone(done), 0);
    // The direction 1, -1 moves the figure 50 units each way: x from 100 to 150, z from 200 to
    // 150. Stepping back is given the same direction, not the opposite one.
    EXPECT_EQ(scene_.figurePos(3, 2), glm::vec3(150, 34, 150));
    done = false;
    animation_.stepBack({3, 2, 1, -1}, [&] { done = true; });
    ASSERT_GE(waitForDone(done), 0);
    EXPECT_EQ(scene_.figurePos(3, 2), glm::vec3(100, 34, 200));
}

// The others stand at rest while a figure hops, but one that stands aside stays there.
TEST_F(BoardAnimationTest, FiguresStandingAsideStayAsideWhileAnotherHops) {
    state_.players[2].figures[1] = 20;
    scene_.placeGameFigures();
    animation_.setPaced(false);
    bool done = false;
    animation_.stepAside({2, 1, 0, 1}, [&] { done = true; });
    ASSERT_GE(waitForDone(done), 0);
    const glm::vec3 aside = scene_.figurePos(2, 1);
    done = false;
    animation_.hop({1, 1, 1, 49, 60}, [&] { done = true; });
    ASSERT_GE(waitForDone(done), 0);
    EXPECT_EQ(scene_.figurePos(2, 1), aside);
    EXPECT_EQ(scene_.figurePos(1, 1), restingOn(49));
}

TEST_F(BoardAnimationTest, UnpacedMovesEndAtOnceAndStopEndsWithoutAWord) {
    animation_.setPaced(false);
    bool done = false;
    animation_.hop({1, 2, 2, 49, 60}, [&] { done = true; });
    // Checked before the event loop runs: an unpaced hop has the figure at its goal on return,
    // while its callback may still be to come.
    EXPECT_EQ(scene_.figurePos(1, 2), restingOn(49));
    EXPECT_GE(waitForDone(done), 0);

    animation_.setPaced(true);
    bool stopped = false;
    animation_.hop({1, 2, 49, 50, 20}, [&] { stopped = true; });
    animation_.stop();
    // Longer than the roughly 300 ms that a paced hop of 20 frames takes, so a callback that
    // survived stop() would have come by now.
    QTest::qWait(400);
    EXPECT_FALSE(stopped);
}

TEST_F(BoardAnimationTest, ChoosableFiguresBobUntilStopped) {
    state_.currentPlayer = 1;
    state_.players[1].figures[1] = 52;
    state_.dice = 3;
    state_.clickMode = zorbel::core::ClickMode::Move;
    scene_.placeGameFigures();
    animation_.setRules({.blinkMode = 1, .blinkInterval = 60});
    animation_.bobChoosableFigures();
    float highest = 0;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            // The figure goes up and down, and a poll sees just the height of that moment, so the
            // peak so far is kept.
            highest = std::max(highest, scene_.figurePos(1, 1).y);
            return highest > BoardView::kRestHeight;
        },
        1000))
        << "the choosable figure never rose";
    EXPECT_EQ(scene_.figurePos(1, 2).y, BoardView::kRestHeight) << "at home, it cannot move";
    animation_.stopBobbing();
    // Stopping must also put the figure back at rest, whatever height it had reached.
    EXPECT_EQ(scene_.figurePos(1, 1), restingOn(52));
}

} // namespace
