// Real copies that vanish mid-game, as programs on the internet do: a joining copy killed for
// good (the computer plays its seat to the end), killed and started again (it comes back into
// its seat), and the leader killed (the joining copies say so and end). Side by side, over IPv6
// loopback.

#include "tests/play/RealCopies.h"
#include "tests/play/ResultCheck.h"

#include <gtest/gtest.h>

using namespace play;

namespace {

constexpr int kGamesMilliseconds = 900000;

TEST(LostCopyTest, GamesGoOnOrEndCleanlyWhenACopyIsKilled) {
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
        setups[i].leaderHost = QStringLiteral("::1");
    }
    playAndExpectEveryOutcome(setups, kGamesMilliseconds);
}

} // namespace
