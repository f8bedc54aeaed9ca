// A whole local game played with the keyboard alone: every roll the W key, every move a number
// key or the highlight moved with Tab and taken with Enter or Space, all pressed on the 3D view.

#include "game/core/ComputerPlayer.h"
#include "game/core/Figures.h"
#include "game/display/BoardView.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "tests/ui/UiTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// Presses the keys the person at the window would: W when the die may be rolled, and for the
// figure the computer would choose by turns its number key, Tab and Enter, Tab and Space.
class KeyboardPlayer {
public:
    explicit KeyboardPlayer(zorbel::ui::MainWindow& window)
        : window_(window) {}

    int rolls = 0;
    int moves = 0;

    void act() {
        const zorbel::core::GameState& state = window_.state();
        if (!state.running || window_.session().busy())
            return;
        zorbel::display::BoardView* view = window_.scene();
        ASSERT_TRUE(activate(window_));
        if (state.diceArmed && window_.diceDialog()->isVisible()) {
            QTest::keyClick(view, Qt::Key_W);
            ++rolls;
            return;
        }
        if (state.phase != zorbel::core::TurnPhase::AwaitMove || state.moveDone)
            return;
        // Every choice starts without a highlight, also the one after a six.
        ASSERT_EQ(view->keyboardHighlight(), std::nullopt) << "move " << moves;
        const int field = zorbel::core::computerClickField(state, window_.rules());
        const int figure = zorbel::core::figureOn(state, state.currentPlayer, field);
        ASSERT_GT(figure, 0);
        switch (moves % 3) {
        case 0:
            QTest::keyClick(view, static_cast<Qt::Key>(Qt::Key_0 + figure));
            break;
        case 1:
            tabTo(figure);
            QTest::keyClick(view, Qt::Key_Return);
            break;
        default:
            tabTo(figure);
            QTest::keyClick(view, Qt::Key_Space);
            break;
        }
        ++moves;
    }

private:
    void tabTo(int figure) {
        zorbel::display::BoardView* view = window_.scene();
        for (int presses = 0; presses <= window_.state().board.figureCount; ++presses) {
            QTest::keyClick(view, Qt::Key_Tab);
            if (view->keyboardHighlight() && view->keyboardHighlight()->figure == figure)
                return;
        }
        FAIL() << "Tab never reached figure " << figure;
    }

    zorbel::ui::MainWindow& window_;
};

TEST(KeyboardGame, TwoPeoplePlayAWholeGameWithTheKeyboard) {
    Robot robot;
    std::unique_ptr<zorbel::ui::MainWindow> window = makeWindow(5);
    startGame(*window, robot, {"Anna", "Bert"}, {false, false}, 0);
    const zorbel::core::GameState& state = window->state();
    ASSERT_TRUE(state.running);
    KeyboardPlayer person(*window);
    ASSERT_TRUE(playToTheEnd(*window, [&] { person.act(); }));
    ASSERT_FALSE(state.running);
    EXPECT_GT(person.rolls, 20);
    EXPECT_GT(person.moves, 10);
    EXPECT_NE(state.players[1].place, 0);
    EXPECT_NE(state.players[2].place, 0);
    EXPECT_EQ(robot.placings.size(), 3u);
    EXPECT_TRUE(robot.messages.empty()) << "every key chose a figure that may move";
}

} // namespace
