#include "game/ui/Autoplay.h"

#include "game/ui/dialogs/MessageBox.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

constexpr qint64 kPlayMilliseconds = 300000;

// Two human seats of a local game played without a person: the computer plays them, and the
// game ends with everyone placed.
TEST(AutoplayTest, PlaysTheHumanSeatsWithTheComputerToTheEnd) {
    Robot robot;
    std::unique_ptr<zorbel::ui::MainWindow> window = makeWindow(5);
    new zorbel::ui::Autoplay(*window, 0);
    startGame(*window, robot, {"Anna", "Bert"}, {false, false}, 3);
    zorbel::core::GameState& state = window->state();
    ASSERT_TRUE(state.running);
    EXPECT_FALSE(state.players[1].isComputer) << "the seats stay people's seats";
    int rolls = 0;
    bool armed = false;
    // The autoplay looks on its own timer, in real time, so the game is ticked with a short
    // real pause between ticks, until it is over.
    QElapsedTimer playing;
    playing.start();
    while (state.running && playing.elapsed() < kPlayMilliseconds) {
        window->runActionTick();
        rolls += armed && !state.diceArmed ? 1 : 0;
        armed = state.diceArmed;
        QTest::qWait(1);
    }
    ASSERT_FALSE(state.running) << "the game is not over after " << rolls << " rolls";
    EXPECT_GT(rolls, 20);
    EXPECT_NE(state.players[1].place, 0);
    EXPECT_NE(state.players[2].place, 0);
    EXPECT_TRUE(robot.messages.empty());
    // The last placing dialog may still be on its way when the game has ended.
    EXPECT_TRUE(QTest::qWaitFor([&] { return robot.placings.size() == 3u; }, 5000))
        << robot.placings.size() << " placings";
}

// A real message box is answered with its default button, without a person.
TEST(AutoplayTest, AnswersAMessageBoxWithItsDefaultButton) {
    std::unique_ptr<zorbel::ui::MainWindow> window = makeWindow(5);
    new zorbel::ui::Autoplay(*window, 50);
    EXPECT_EQ(zorbel::ui::dialogs::messageBox(
                  window.get(), QStringLiteral("Weiter?"), QStringLiteral("Frage"),
                  zorbel::core::MessageIcon::Question, zorbel::core::MessageButtons::YesNo),
              zorbel::core::MessageAnswer::Yes);
}

} // namespace
