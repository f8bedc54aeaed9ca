// Whole games between real copies of the program, as people play them: three processes on one
// machine, each with its own home, one leading and two joining over loopback, with real timing.
// Some lose a copy mid-game, as programs on the internet do: a joining copy killed for good
// (the computer plays its seat to the end), killed and started again (it comes back into its
// seat), and the leader killed (the joining copies say so and end); those find the leader at
// the IPv6 loopback address where the system has one.

#include "tests/net/NetTestSupport.h"
#include "tests/play/RealCopies.h"
#include "tests/play/ResultCheck.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

using namespace play;

namespace {

// The games run at the same time; each takes a few minutes.
constexpr int kGamesMilliseconds = 900000;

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

bool ipv6() {
    return zorbel::testing::hasIpv6Loopback();
}

std::vector<GameSetup> mishapSetups() {
    const QStringList two{QStringLiteral("Anna"), QStringLiteral("Bert")};
    const QString seats = QStringLiteral("computer:Robo,remote,remote");
    const QString host = ipv6() ? QStringLiteral("::1") : QStringLiteral("127.0.0.1");
    struct Case {
        const char* name;
        std::uint64_t seed;
        GameSetup::Mishap mishap;
    };
    const Case cases[] = {
        {"joiner-killed", 20270103, GameSetup::Mishap::JoinerKilled},
        {"joiner-restarted", 20270104, GameSetup::Mishap::JoinerRestarted},
        {"leader-killed", 20270105, GameSetup::Mishap::LeaderKilled},
    };
    std::vector<GameSetup> setups;
    for (const Case& c : cases) {
        setups.push_back({.name = QString::fromLatin1(c.name),
                          .leaderSeats = seats,
                          .joiners = two,
                          .seed = c.seed,
                          .mishap = c.mishap,
                          .leaderHost = host});
    }
    return setups;
}

struct PlayedGame {
    GameSetup setup;
    GameOutcome outcome;
};

// The games of this file are played once, all at the same time; each test looks at its own.
const std::vector<PlayedGame>& playedGames() {
    static const std::vector<PlayedGame> games = [] {
        std::vector<GameSetup> setups = pairedSetups();
        for (GameSetup& setup : mishapSetups())
            setups.push_back(std::move(setup));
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

TEST(RealGameTest, EveryCopyEndsEachDreierQuickieWithTheSameResult) {
    int paired = 0;
    for (const PlayedGame& game : playedGames()) {
        if (game.setup.mishap != GameSetup::Mishap::None)
            continue;
        ++paired;
        expectOutcome(game.setup, game.outcome);
    }
    EXPECT_EQ(paired, 2);
}

TEST(RealGameTest, AGameGoesOnOrEndsCleanlyWhenACopyIsKilled) {
    if (!ipv6())
        std::cout << "this system has no IPv6: these games use IPv4 loopback\n";
    for (const PlayedGame& game : playedGames()) {
        if (game.setup.mishap == GameSetup::Mishap::None)
            continue;
        expectOutcome(game.setup, game.outcome);
        if (!ipv6())
            continue;
        // The leader listens on IPv6 and IPv4 with one socket, and shows where each copy came
        // from.
        QFile leaderLog(gamesFolder().filePath(game.setup.name + QStringLiteral("/leader.log")));
        ASSERT_TRUE(leaderLog.open(QIODevice::ReadOnly));
        const QString lines = QString::fromLocal8Bit(leaderLog.readAll());
        for (const QString& joiner : game.setup.joiners)
            EXPECT_TRUE(lines.contains(QStringLiteral(": %1 von ::1\n").arg(joiner)))
                << game.setup.name.toStdString() << ": " << joiner.toStdString()
                << " was seated from ::1";
    }
}

} // namespace
