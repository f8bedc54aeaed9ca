// Whole games between real copies of the program, as people play them: three processes on one
// machine, each with its own home, one leading and two joining over loopback, with real timing.

#include "tests/play/RealCopies.h"
#include "tests/play/ResultCheck.h"

#include <gtest/gtest.h>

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

TEST(RealGameTest, EveryCopyEndsEachDreierQuickieWithTheSameResult) {
    std::vector<GameSetup> setups = pairedSetups();
    ASSERT_EQ(setups.size(), 2u);
    // Hops field by field only cost time here; the waits between the steps of a turn, where
    // network messages come in, stay as they are.
    for (GameSetup& setup : setups)
        setup.animations = false;
    playAndExpectEveryOutcome(setups, kGamesMilliseconds);
}

} // namespace
