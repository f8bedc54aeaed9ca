// Whole games between real copies of the program, as people play them: three processes on one
// machine, each with its own home, one leading and two joining over loopback, with real timing.

#include "RealCopies.h"
#include "ResultCheck.h"

#include <gtest/gtest.h>
#include <iostream>

using namespace play;

namespace {

constexpr int kGameMilliseconds = 240000;

class RealGameTest : public ::testing::TestWithParam<GameSetup> {};

TEST_P(RealGameTest, EveryCopyEndsTheDreierQuickieWithTheSameResult) {
    const GameSetup& setup = GetParam();
    RealGame game(setup, gamesFolder());
    const GameOutcome outcome = game.play(kGameMilliseconds);
    ASSERT_TRUE(outcome.agreed) << outcome.failure.toStdString();
    std::cout << setup.name.toStdString() << ": " << outcome.seconds << " s\n";
    const QStringList computerSeats = setup.leaderSeats.contains(QLatin1String("computer:Robo"))
                                          ? QStringList{"Robo"}
                                          : QStringList{};
    expectCompleteResult(outcome.result, setup.variant, computerSeats + setup.joiners);
}

INSTANTIATE_TEST_SUITE_P(Setups, RealGameTest, ::testing::ValuesIn(standardSetups(20261214)),
                         [](const ::testing::TestParamInfo<GameSetup>& info) {
                             return QString(info.param.name).replace(u'-', u'_').toStdString();
                         });

} // namespace
