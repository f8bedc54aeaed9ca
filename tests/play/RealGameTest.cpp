// Whole games between real copies of the program, as people play them: three processes on one
// machine, each with its own home, one leading and two joining over loopback, with real timing.

#include "tests/net/NetTestSupport.h"
#include "tests/play/RealCopies.h"
#include "tests/play/ResultCheck.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>
#include <iostream>

using namespace play;

namespace {

// The games run at the same time; each takes a few minutes.
constexpr int kGamesMilliseconds = 900000;
const QString kIpv6Game = QStringLiteral("ipv6-loopback-computer-seat");

// Plain loopback with a computer seat on the leader, and the jitter proxy with no leader seat:
// each way of connecting and each kind of leader once. The soak run plays all four pairings.
std::vector<GameSetup> pairedSetups() {
    std::vector<GameSetup> setups;
    for (GameSetup& setup : standardSetups(20261214)) {
        if (setup.throughProxy == !setup.leaderSeats.contains(QLatin1String("computer:")))
            setups.push_back(std::move(setup));
    }
    return setups;
}

// The joining copies ask for the leader at the IPv6 loopback address.
GameSetup ipv6Setup() {
    GameSetup setup = standardSetups(20261215).front();
    setup.name = kIpv6Game;
    setup.leaderHost = QStringLiteral("::1");
    return setup;
}

struct PlayedGame {
    GameSetup setup;
    GameOutcome outcome;
};

// The games of this file are played once, all at the same time; each test looks at its own.
const std::vector<PlayedGame>& playedGames() {
    static const std::vector<PlayedGame> games = [] {
        std::vector<GameSetup> setups = pairedSetups();
        if (zorbel::testing::hasIpv6Loopback())
            setups.push_back(ipv6Setup());
        // Hops field by field only cost time here; the waits between the steps of a turn, where
        // network messages come in, stay as they are.
        for (GameSetup& setup : setups)
            setup.animations = false;
        std::vector<GameOutcome> outcomes = playTogether(setups, gamesFolder(), kGamesMilliseconds);
        std::vector<PlayedGame> played;
        for (std::size_t i = 0; i < setups.size(); ++i)
            played.push_back({std::move(setups[i]), std::move(outcomes[i])});
        return played;
    }();
    return games;
}

void expectAgreedAndComplete(const PlayedGame& game) {
    SCOPED_TRACE(game.setup.name.toStdString());
    const GameOutcome& outcome = game.outcome;
    EXPECT_TRUE(outcome.agreed) << outcome.failure.toStdString();
    if (!outcome.agreed)
        return;
    std::cout << game.setup.name.toStdString() << ": " << outcome.seconds << " s\n";
    const QStringList computerSeats = game.setup.leaderSeats.contains(QLatin1String("computer:"))
                                          ? QStringList{QStringLiteral("Robo")}
                                          : QStringList{};
    expectCompleteResult(outcome.result, game.setup.variant, computerSeats + game.setup.joiners);
}

TEST(RealGameTest, EveryCopyEndsEachDreierQuickieWithTheSameResult) {
    int paired = 0;
    for (const PlayedGame& game : playedGames()) {
        if (game.setup.name == kIpv6Game)
            continue;
        ++paired;
        expectAgreedAndComplete(game);
    }
    EXPECT_EQ(paired, 2);
}

// The leader listens on IPv6 and IPv4 with one socket; the joining copies reach it at ::1, and
// its request list shows them there.
TEST(RealGameTest, CopiesJoiningAtTheIpv6LoopbackPlayToTheEnd) {
    if (!zorbel::testing::hasIpv6Loopback())
        GTEST_SKIP() << "this system has no IPv6: the game over IPv6 loopback is left out";
    const auto& games = playedGames();
    const auto game = std::find_if(games.begin(), games.end(),
                                   [](const PlayedGame& g) { return g.setup.name == kIpv6Game; });
    ASSERT_NE(game, games.end());
    expectAgreedAndComplete(*game);
    QFile leaderLog(gamesFolder().filePath(kIpv6Game + QStringLiteral("/leader.log")));
    ASSERT_TRUE(leaderLog.open(QIODevice::ReadOnly));
    const QString lines = QString::fromLocal8Bit(leaderLog.readAll());
    for (const QString& joiner : game->setup.joiners)
        EXPECT_TRUE(lines.contains(QStringLiteral(": %1 von ::1\n").arg(joiner)))
            << joiner.toStdString() << " was seated from ::1";
}

} // namespace
