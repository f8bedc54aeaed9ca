// A joining copy that loses its connection mid-game: the others are told, the leader keeps the
// seat for a minute, the copy may come back with its token into the game as it stands, and
// otherwise the computer plays the seat to the end. A joining copy that loses its leader says
// so. Copies connected in memory, in lock-step on virtual clocks.

#include "tests/net/WireGame.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zorbel;
using zorbel::testing::Copy;
using zorbel::testing::WireGame;
using P = zorbel::core::TurnPhase;

namespace {

using StateTest = std::function<bool(const core::GameState&)>;

constexpr int kAnna = 2;

bool rollShown(const core::GameState& state) {
    return (state.phase == P::Idle || state.phase == P::Rolled) && !state.diceArmed;
}
bool figureWanted(const core::GameState& state) {
    return state.phase == P::AwaitMove && !state.moveDone;
}
bool moveShown(const core::GameState& state) {
    return state.phase == P::AwaitMove && state.moveDone;
}
bool annasTurn(const core::GameState& state) {
    return state.currentPlayer == kAnna;
}

// The leader's computer seat, Anna at seat 2 and Bert at seat 3, some moves into the game.
class SeatAway : public ::testing::Test {
protected:
    void SetUp() override {
        game_.joinAndSeat(leader_, {{&anna(), 2}, {&bert_, 3}});
        game_.start(leader_, core::Variant::Classic, {"Anna", "Bert"},
                    core::ComputerStrength::Normal);
        ASSERT_TRUE(game_.runUntil([&] { return leader_.state.moveCounter >= 6; }));
        ASSERT_FALSE(anna().token.empty()) << "a seated copy is given its token";
        token_ = anna().token;
    }

    Copy& anna() { return game_.copy(annaName_); }

    // Plays until the leader's state passes the test, then Anna's copy ends as a killed
    // program does.
    void annaVanishesWhen(const StateTest& when) {
        ASSERT_TRUE(game_.runUntil([&] { return leader_.state.running && when(leader_.state); }))
            << zorbel::testing::describe(leader_);
        game_.remove(annaName_);
    }

    // Anna starts her program again and joins with the token she was given.
    void annaComesBackWhen(const StateTest& when, const std::string& token) {
        ASSERT_TRUE(game_.runUntil([&] { return when(leader_.state); }))
            << zorbel::testing::describe(leader_);
        annaName_ = "anna again";
        Copy& back = game_.add(annaName_, 7);
        back.net.setOwnPlayer("Anna", zorbel::testing::testPicture(0xFF0000));
        ASSERT_TRUE(back.net.join("leader", net::kGamePort, token));
    }

    void playToTheEnd() {
        ASSERT_TRUE(game_.runUntil([&] { return game_.everyGameOver(); }))
            << zorbel::testing::describe(leader_) << zorbel::testing::describe(bert_);
        EXPECT_EQ(leader_.state.nextPlace, 4) << "the game came to its end";
    }

    WireGame game_;
    Copy& leader_ = game_.add("leader", 1);
    std::string annaName_ = "anna";
    Copy& annaFirst_ = game_.add(annaName_, 2);
    Copy& bert_ = game_.add("bert", 3);
    std::string token_;
};

// A parameter's name, for the test's: its letters and digits.
struct NameOfCase {
    template <typename Info> std::string operator()(const Info& info) const {
        std::string name = info.param.name;
        std::erase_if(name, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
        return name;
    }
} nameOfCase;

struct Moment {
    const char* name;
    StateTest when;
};

const Moment kVanishing[] = {
    {"at a turn start",
     [](const core::GameState& s) {
         return s.phase == P::OfferRoll;
     }},
    {"while her die is offered",
     [](const core::GameState& s) {
         return annasTurn(s) && s.diceArmed;
     }},
    {"while her roll is shown",
     [](const core::GameState& s) {
         return annasTurn(s) && rollShown(s);
     }},
    {"while she is to choose a figure",
     [](const core::GameState& s) {
         return annasTurn(s) && figureWanted(s);
     }},
    {"while another seat's roll is shown",
     [](const core::GameState& s) {
         return !annasTurn(s) && rollShown(s);
     }},
    {"while another seat's move is shown",
     [](const core::GameState& s) {
         return !annasTurn(s) && moveShown(s);
     }},
};

class SeatAwayAt : public SeatAway, public ::testing::WithParamInterface<Moment> {};

// Nobody comes back: after the countdown the computer plays her seat, and the two copies left
// agree on the whole game.
TEST_P(SeatAwayAt, TheComputerTakesTheSeatAfterAMinute) {
    annaVanishesWhen(GetParam().when);
    ASSERT_TRUE(game_.runUntil([&] { return bert_.away[kAnna] != 0; }));
    EXPECT_EQ(leader_.net.secondsAway(kAnna), 60);
    game_.runRounds(1000);
    EXPECT_EQ(leader_.net.secondsAway(kAnna), 50) << "ten seconds later";
    EXPECT_EQ(bert_.away[kAnna], 50) << "every copy counts down";
    EXPECT_FALSE(leader_.net.seatPlayedByComputer(kAnna));
    ASSERT_TRUE(game_.runUntil([&] { return bert_.net.seatPlayedByComputer(kAnna); }, 5001));
    EXPECT_TRUE(leader_.net.seatPlayedByComputer(kAnna));
    playToTheEnd();
    const std::vector<std::string> told{"away 2", "computer 2"};
    EXPECT_EQ(leader_.seatNotices, told);
    EXPECT_EQ(bert_.seatNotices, told);
    expectSameResults(game_, {"leader", "bert"});
}

INSTANTIATE_TEST_SUITE_P(Moments, SeatAwayAt, ::testing::ValuesIn(kVanishing), nameOfCase);

TEST_F(SeatAway, TheLeaderMayHandTheSeatToTheComputerAtOnce) {
    annaVanishesWhen([](const core::GameState& s) { return annasTurn(s) && s.diceArmed; });
    ASSERT_TRUE(game_.runUntil([&] { return leader_.net.secondsAway(kAnna) != 0; }));
    leader_.net.handSeatToComputer(kAnna);
    const long before = leader_.state.moveCounter;
    ASSERT_TRUE(game_.runUntil([&] { return leader_.state.moveCounter > before; }, 500))
        << "the game goes on without waiting for the minute";
    playToTheEnd();
    expectSameResults(game_, {"leader", "bert"});
}

// Where the game stands when she comes back: the points the others have reached stay reached
// for her copy, the rest it reaches on its own.
const Moment kReturning[] = {
    {"while her die waits",
     [](const core::GameState& s) {
         return annasTurn(s) && s.diceArmed;
     }},
    {"at another seat's turn start",
     [](const core::GameState& s) {
         return !annasTurn(s) && s.phase == P::OfferRoll;
     }},
    {"while another seat's die is offered",
     [](const core::GameState& s) {
         return !annasTurn(s) && s.diceArmed;
     }},
    {"while another seat chooses",
     [](const core::GameState& s) {
         return !annasTurn(s) && figureWanted(s);
     }},
    {"while another seat's move is shown",
     [](const core::GameState& s) {
         return !annasTurn(s) && moveShown(s);
     }},
};

class SeatBackAt : public SeatAway, public ::testing::WithParamInterface<Moment> {};

TEST_P(SeatBackAt, TheCopyComesBackIntoTheGameAsItStands) {
    annaVanishesWhen([](const core::GameState& s) { return !annasTurn(s) && s.diceArmed; });
    annaComesBackWhen(GetParam().when, token_);
    ASSERT_TRUE(game_.runUntil([&] { return anna().net.playing(); }));
    EXPECT_EQ(anna().net.localSeat(), kAnna);
    playToTheEnd();
    EXPECT_FALSE(leader_.net.seatPlayedByComputer(kAnna));
    EXPECT_EQ(bert_.seatNotices, (std::vector<std::string>{"away 2", "back 2"}));
    EXPECT_NE(anna().state.players[1].picture, nullptr) << "the pictures came again";
    expectSameResults(game_, {"leader", "bert", "anna again"});
}

INSTANTIATE_TEST_SUITE_P(Moments, SeatBackAt, ::testing::ValuesIn(kReturning), nameOfCase);

// Bert's copy lags behind, so that the leader waits for him at a point of the computer seat's
// turn when Anna's copy goes and comes back: it must reach that point again before the game
// goes on.
struct LaggingAt {
    const char* name;
    core::SyncPoint point;
    // When Bert's copy stops: it has not reported the point yet and will not in flight.
    std::function<bool(const Copy& leader, const Copy& bert)> stopsWhen;
};

const LaggingAt kLagging[] = {
    {"the roll shown", core::SyncPoint::RollShown,
     [](const Copy& leader, const Copy&) {
         return leader.state.currentPlayer == 1 && leader.state.diceArmed;
     }},
    {"ready for the move", core::SyncPoint::Ready,
     [](const Copy& leader, const Copy& bert) {
         const net::NetworkSync& sync = bert.net.sync();
         return leader.state.currentPlayer == 1 && sync.hasReached(3, core::SyncPoint::RollShown) &&
                !sync.everywhere(core::SyncPoint::RollShown);
     }},
};

class SeatBackWhileLagging : public SeatAway, public ::testing::WithParamInterface<LaggingAt> {};

TEST_P(SeatBackWhileLagging, TheReturningCopyReachesThePointTheLeaderWaitsAt) {
    const LaggingAt& lagging = GetParam();
    // Not every turn of the computer seat comes to the point (a roll may allow no move).
    bool waiting = false;
    for (int turn = 0; turn < 30 && !waiting; ++turn) {
        ASSERT_TRUE(game_.runUntil([&] { return lagging.stopsWhen(leader_, bert_); }));
        game_.hold("bert", true);
        waiting = game_.runUntil(
            [&] {
                return leader_.net.sync().hasReached(0, lagging.point) && !leader_.session.busy();
            },
            500);
        if (!waiting) {
            game_.hold("bert", false);
            ASSERT_TRUE(game_.runUntil([&] { return leader_.state.currentPlayer != 1; }));
        }
    }
    ASSERT_TRUE(waiting) << "the leader waits for Bert at the point";
    annaVanishesWhen([](const core::GameState&) { return true; });
    game_.runRounds(10);
    annaComesBackWhen([](const core::GameState&) { return true; }, token_);
    game_.runRounds(300);
    EXPECT_FALSE(leader_.net.sync().everywhere(lagging.point)) << "Bert still lags";
    game_.hold("bert", false);
    playToTheEnd();
    expectSameResults(game_, {"leader", "bert", "anna again"});
}

INSTANTIATE_TEST_SUITE_P(Points, SeatBackWhileLagging, ::testing::ValuesIn(kLagging), nameOfCase);

TEST_F(SeatAway, TheCopyComesBackWhileItsOwnFigureIsWanted) {
    annaVanishesWhen([](const core::GameState& s) { return annasTurn(s) && figureWanted(s); });
    annaComesBackWhen([](const core::GameState&) { return true; }, token_);
    playToTheEnd();
    expectSameResults(game_, {"leader", "bert", "anna again"});
}

// Without her token nobody takes her seat: a wrong one is refused and the copy is treated as
// a new one, which a running game turns away.
TEST_F(SeatAway, AWrongTokenTakesNoSeat) {
    annaVanishesWhen([](const core::GameState& s) { return annasTurn(s) && s.diceArmed; });
    std::string wrong = token_;
    wrong[0] = wrong[0] == '0' ? '1' : '0';
    annaComesBackWhen([](const core::GameState&) { return true; }, wrong);
    ASSERT_TRUE(game_.runUntil([&] { return anna().saidStatus("Da läuft schon ein Spiel"); }));
    EXPECT_TRUE(anna().saidStatus("Der Platz im laufenden Spiel ist nicht mehr frei."));
    EXPECT_FALSE(anna().net.playing());
    EXPECT_NE(leader_.net.secondsAway(kAnna), 0) << "the seat still waits for its copy";
    ASSERT_TRUE(game_.runUntil([&] { return leader_.net.seatPlayedByComputer(kAnna); }));
    playToTheEnd();
}

TEST_F(SeatAway, ATokenIsOfNoUseOnceTheComputerHasTheSeat) {
    annaVanishesWhen([](const core::GameState& s) { return annasTurn(s) && s.diceArmed; });
    ASSERT_TRUE(game_.runUntil([&] { return leader_.net.secondsAway(kAnna) != 0; }));
    leader_.net.handSeatToComputer(kAnna);
    annaComesBackWhen([](const core::GameState&) { return true; }, token_);
    ASSERT_TRUE(game_.runUntil([&] { return anna().saidStatus("Da läuft schon ein Spiel"); }));
    playToTheEnd();
}

TEST_F(SeatAway, JoiningCopiesSayThatTheLeaderIsGone) {
    game_.runRounds(50);
    game_.remove("leader");
    ASSERT_TRUE(
        game_.runUntil([&] { return anna().leadersLost == 1 && bert_.leadersLost == 1; }, 100));
    for (Copy* copy : {&anna(), &bert_}) {
        EXPECT_FALSE(copy->state.running);
        EXPECT_FALSE(copy->net.playing());
        EXPECT_TRUE(copy->token.empty());
    }
}

// A game that comes to its end closes the connections; nobody takes that for a loss.
TEST_F(SeatAway, TheEndOfTheGameIsNoLoss) {
    playToTheEnd();
    EXPECT_EQ(anna().leadersLost, 0);
    EXPECT_EQ(bert_.leadersLost, 0);
    EXPECT_TRUE(leader_.seatNotices.empty());
    EXPECT_TRUE(anna().token.empty()) << "the token is of no more use";
}

// A seated copy gone before play begins: the computer takes the seat at once and the game
// starts without it.
TEST(SeatAwayBeforeStart, TheComputerTakesTheSeatAndTheGameStarts) {
    WireGame game;
    Copy& leader = game.add("leader", 51);
    Copy& anna = game.add("anna", 52);
    Copy& bert = game.add("bert", 53);
    game.joinAndSeat(leader, {{&anna, 2}, {&bert, 3}});
    game.start(leader, core::Variant::Quick3, {"Anna", "Bert"}, core::ComputerStrength::Normal);
    game.remove("bert");
    ASSERT_TRUE(game.runUntil([&] { return anna.starts == 1; }));
    EXPECT_TRUE(leader.net.seatPlayedByComputer(3));
    EXPECT_TRUE(anna.net.seatPlayedByComputer(3));
    ASSERT_TRUE(game.runUntil([&] { return game.everyGameOver(); }));
    expectSameResults(game, {"leader", "anna"});
}

} // namespace
