// A whole local game played as a person plays it: every roll a click on the die in the dice
// window, every move a mouse press on the figure in the 3D view.

#include "game/core/ComputerPlayer.h"
#include "game/display/BoardView.h"
#include "game/ui/SeatPanel.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "tests/ui/UiTestSupport.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// Presses the mouse where the person at the window would: the die when it may be rolled, and
// the figure the computer would choose when a figure is wanted.
class MousePlayer {
public:
    explicit MousePlayer(zorbel::ui::MainWindow& window)
        : window_(window) {}

    int rolls = 0;
    int moves = 0;

    void act() {
        const zorbel::core::GameState& state = window_.state();
        if (!state.running || window_.session().busy())
            return;
        zorbel::ui::dialogs::DiceWindow* dice = window_.diceDialog();
        if (state.diceArmed && dice->isVisible()) {
            QTest::mouseClick(dice, Qt::LeftButton, {},
                              zorbel::ui::dialogs::DiceWindow::kDieArea.center());
            ++rolls;
            return;
        }
        if (state.phase != zorbel::core::TurnPhase::AwaitMove || state.moveDone)
            return;
        const int field = zorbel::core::computerClickField(state, window_.rules());
        if (!state.board.isField(field))
            return;
        zorbel::display::BoardView* scene = window_.scene();
        // Where the figure shows: one in front may cover the field it stands on.
        const QPoint point = scene->windowPointForField(field);
        ASSERT_TRUE(scene->rect().contains(point));
        QTest::mousePress(scene, Qt::LeftButton, {}, point);
        QTest::mouseRelease(scene, Qt::LeftButton, {}, point);
        ++moves;
    }

private:
    zorbel::ui::MainWindow& window_;
};

TEST(MouseGame, TwoPeoplePlayAWholeGameWithTheMouse) {
    Robot robot;
    std::unique_ptr<zorbel::ui::MainWindow> window = makeWindow(9);
    startGame(*window, robot, {"Anna", "Bert"}, {false, false}, 3);
    const zorbel::core::GameState& state = window->state();
    ASSERT_TRUE(state.running);
    MousePlayer person(*window);
    ASSERT_TRUE(playToTheEnd(*window, [&] { person.act(); }));
    ASSERT_FALSE(state.running);
    for (int seat = 1; seat <= 2; ++seat)
        EXPECT_FALSE(window->seatPanel(seat)->isCurrent()) << "no seat's turn after the end";
    EXPECT_GT(person.rolls, 20);
    EXPECT_GT(person.moves, 10);
    EXPECT_NE(state.players[1].place, 0);
    EXPECT_NE(state.players[2].place, 0);
    EXPECT_TRUE(robot.messages.empty()) << "every press found its figure";
}

} // namespace
