#include "game/store/DataFolder.h"
#include "game/store/SettingsStore.h"
#include "game/ui/dialogs/DiceWindow.h"
#include "tests/ui/UiTestSupport.h"

#include <QApplication>
#include <QDir>
#include <gtest/gtest.h>

using namespace uitest;

namespace {

// Two computer players play a whole classic game in the program as it runs: animations and
// sound on, only the pace is not: every pause and animation is over at once.
TEST(ComputerGame, TwoComputerPlayersPlayAClassicGameToItsEnd) {
    QDir(zorbel::store::dataFolder()).removeRecursively();
    zorbel::store::SettingsStore settings;
    // Both settings must be stored before makeWindow, because the new window is expected to have
    // them already.
    settings.write(QStringLiteral("Animationen"), QStringLiteral("Ja"));
    settings.write(QStringLiteral("SoundsAbspielen"), QStringLiteral("Ja"));
    Robot robot;
    std::unique_ptr<zorbel::ui::MainWindow> window = makeWindow(11);
    ASSERT_TRUE(window->settings().animations);
    ASSERT_TRUE(window->settings().soundOn);
    EXPECT_TRUE(window->sound().started());

    startGame(*window, robot, {"Robo", "Tron"}, {true, true}, 0);
    zorbel::core::GameState& state = window->state();
    ASSERT_EQ(state.playerCount, 2);
    int turns = 0;
    int lastPlayer = 0;
    ASSERT_TRUE(tickUntil(
        *window,
        [&] {
            // The condition also counts turns as it is polled. A turn is a change of the current
            // player, so several rolls in a row by one player count once.
            if (state.currentPlayer != lastPlayer) {
                lastPlayer = state.currentPlayer;
                ++turns;
            }
            return !state.running;
        },
        2'000'000));

    EXPECT_GT(turns, 20);
    // Two placings and the closing message make three.
    ASSERT_EQ(robot.placings.size(), 3u);
    EXPECT_EQ(robot.placings[0].second, QStringLiteral("Sie belegen den 1. Platz!"));
    EXPECT_EQ(robot.placings[1].second, QStringLiteral("Sie belegen den 2. Platz!"));
    EXPECT_EQ(robot.placings[2].first, QStringLiteral("Das war´s, Freunde!"));
    EXPECT_EQ(robot.placings[2].second, QStringLiteral("Dieses Spiel ist damit beendet."));
    EXPECT_EQ(window->statusText(), QStringLiteral("Dieses Spiel ist beendet."));
    const int winner = state.players[1].place == 1 ? 1 : 2;
    // The seats 1 and 2 add up to 3, so 3 - winner is the other one: winner 1 gives seat 2.
    EXPECT_EQ(state.players[3 - winner].place, 2);
    // Who wins is left open, so both names must stand in the first two entries in either order.
    const QStringList listed{window->highScores().entry(1).name,
                             window->highScores().entry(2).name};
    EXPECT_TRUE(listed.contains(QStringLiteral("Robo")));
    EXPECT_TRUE(listed.contains(QStringLiteral("Tron")));
    EXPECT_FALSE(window->diceDialog()->isVisible());
    // No message box on the way: no refused click, no sound or file error.
    EXPECT_TRUE(robot.messages.empty());
}

} // namespace
