// Real copies that vanish mid-game, as programs on the internet do: a joining copy killed for
// good (the computer plays its seat to the end), killed and started again (it comes back into
// its seat), and the leader killed (the joining copies say so and end). Side by side, over IPv6
// loopback where the system has it.

#include "tests/net/NetTestSupport.h"
#include "tests/play/RealCopies.h"
#include "tests/play/ResultCheck.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

using namespace play;

namespace {

constexpr int kGamesMilliseconds = 900000;

TEST(LostCopyTest, GamesGoOnOrEndCleanlyWhenACopyIsKilled) {
    const bool ipv6 = zorbel::testing::hasIpv6Loopback();
    if (!ipv6)
        std::cout << "this system has no IPv6: the games use IPv4 loopback\n";
    const QStringList two{QStringLiteral("Anna"), QStringLiteral("Bert")};
    const QString seats = QStringLiteral("computer:Robo,remote,remote");
    std::vector<GameSetup> setups = {
        {QStringLiteral("joiner-killed"), seats, two, 3, false, 20270103},
        {QStringLiteral("joiner-restarted"), seats, two, 3, false, 20270104},
        {QStringLiteral("leader-killed"), seats, two, 3, false, 20270105},
    };
    const GameSetup::Mishap mishaps[] = {GameSetup::Mishap::JoinerKilled,
                                         GameSetup::Mishap::JoinerRestarted,
                                         GameSetup::Mishap::LeaderKilled};
    for (std::size_t i = 0; i < setups.size(); ++i) {
        setups[i].animations = false;
        setups[i].mishap = mishaps[i];
        setups[i].leaderHost = ipv6 ? QStringLiteral("::1") : QStringLiteral("127.0.0.1");
    }
    playAndExpectEveryOutcome(setups, kGamesMilliseconds);
    if (!ipv6)
        return;
    // The leader listens on IPv6 and IPv4 with one socket, and shows where each copy came from.
    for (const GameSetup& setup : setups) {
        QFile leaderLog(gamesFolder().filePath(setup.name + QStringLiteral("/leader.log")));
        ASSERT_TRUE(leaderLog.open(QIODevice::ReadOnly));
        const QString lines = QString::fromLocal8Bit(leaderLog.readAll());
        for (const QString& joiner : setup.joiners)
            EXPECT_TRUE(lines.contains(QStringLiteral(": %1 von ::1\n").arg(joiner)))
                << setup.name.toStdString() << ": " << joiner.toStdString()
                << " was seated from ::1";
    }
}

} // namespace
