#include "ui/main/Autoplay.h"

#include "UiTestSupport.h"
#include "ui/dialogs/MessageBox.h"

#include <QApplication>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// Two human seats of a local game played without a person: every roll is a click on the die,
// every move a click on the 3D view, and the game ends with everyone placed.
TEST(AutoplayTest, PlaysTheHumanSeatsThroughTheDieAndTheBoardToTheEnd) {
    Robot robot;
    std::unique_ptr<TformMain> window = makeWindow(5);
    startGame(*window, robot, {"Anna", "Bert"}, {false, false}, 3);
    zorbel::GameState& state = window->state();
    ASSERT_TRUE(state.running);
    new Autoplay(*window, 0);
    int rolls = 0;
    bool armed = false;
    ASSERT_TRUE(tickUntil(
        *window,
        [&] {
            rolls += armed && !state.diceArmed ? 1 : 0;
            armed = state.diceArmed;
            return !state.running;
        },
        400000));
    EXPECT_GT(rolls, 20);
    EXPECT_NE(state.players[1].place, 0);
    EXPECT_NE(state.players[2].place, 0);
    // Every click found its figure: no refusal on the way.
    EXPECT_TRUE(robot.messages.empty());
    EXPECT_EQ(robot.placings.size(), 3u);
}

// A real message box is answered with its default button, without a person.
TEST(AutoplayTest, AnswersAMessageBoxWithItsDefaultButton) {
    std::unique_ptr<TformMain> window = makeWindow(5);
    new Autoplay(*window, 50);
    EXPECT_EQ(dialogs::messageBox(window.get(), QStringLiteral("Weiter?"), QStringLiteral("Frage"),
                                  zorbel::MessageIcon::Question, zorbel::MessageButtons::YesNo),
              zorbel::MessageAnswer::Yes);
}

} // namespace
