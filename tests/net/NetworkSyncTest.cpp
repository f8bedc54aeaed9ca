// The points of a turn at which the copies of a network game wait for each other, on a joining
// copy and on the leader: what each sends when, and when the game goes on.

#include "game/net/NetworkSync.h"

#include "game/core/GameSession.h"
#include "game/core/HeadlessPlayer.h"
#include "game/core/ProtocolCodes.h"
#include "tests/support/EventLog.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace zorbel;
using namespace zorbel::core::code;
using P = zorbel::core::TurnPhase;

namespace {

class SentCodes : public net::NetworkSync::Messenger {
public:
    void toLeader(int code) override { sent.push_back(code); }
    void toEveryRemoteSeat(int code) override { sent.push_back(1000 + code); }
    // What went out since the last look: codes to the leader, and 1000 + code to the seats.
    std::vector<int> take() { return std::exchange(sent, {}); }
    std::vector<int> sent;
};

// Tells the sync of every roll, as the network layer does.
class RollWatch : public core::EventObserver {
public:
    explicit RollWatch(net::NetworkSync& sync)
        : sync_(sync) {}
    void onEvent(const core::GameEvent& event) override {
        if (std::holds_alternative<core::event::Rolled>(event))
            sync_.rollMade();
    }

private:
    net::NetworkSync& sync_;
};

// A two-seat game on this copy's session: seat 1 played here by the person, seat 2 on another
// copy.
class NetworkSyncTest : public ::testing::Test {
protected:
    NetworkSyncTest() {
        session_.events().setPlayer(&clock_);
        session_.events().addObserver(log_);
        session_.events().addObserver(rolls_);
    }

    void start(bool leading) {
        core::GameState& state = session_.state();
        state.variant = core::Variant::Classic;
        state.playerCount = 2;
        state.players[1].name = "Anna";
        state.players[2].name = "Bert";
        state.players[2].isRemote = true;
        session_.setParticipant(2, &otherCopy_);
        sync_.begin(leading, leading ? 0 : 1);
        session_.setSync(&sync_);
        session_.start();
        for (int f = 1; f <= 4; ++f)
            state.players[1].figures[f] = 51 + f;
    }

    void settle() {
        for (int i = 0; i < 8; ++i)
            tick(session_, clock_);
    }

    void clickField(int field) {
        const core::BoardField& at = session_.state().board[field];
        session_.clickBoard(session_.person(), at.x, at.y);
    }

    core::GameRandom random_{7};
    core::GameSession session_{random_};
    core::GameState& state_ = session_.state();
    core::HeadlessPlayer clock_;
    EventLog log_;
    core::Participant otherCopy_;
    SentCodes sent_;
    net::NetworkSync sync_{session_.state(), sent_};
    RollWatch rolls_{sync_};
};

TEST_F(NetworkSyncTest, JoiningCopyReportsEachPointAndWaitsForTheLeader) {
    start(false);
    settle();
    EXPECT_EQ(sent_.take(), std::vector<int>{kTurnReached}); // once, however long it waits
    EXPECT_TRUE(log_.prompts.empty());
    sync_.reachedEverywhere(kTurnReachedEverywhere);
    settle();
    EXPECT_EQ(log_.prompts.back(), "Anna darf nun würfeln...");

    session_.roll(session_.person());
    EXPECT_EQ(sent_.take(), std::vector<int>{kRollShown});
    settle();
    EXPECT_EQ(state_.phase, P::Rolled) << "the leader decides when the roll was seen";
    sync_.reachedEverywhere(kRollShownEverywhere);
    state_.dice = 3;
    session_.rollAcknowledged();
    settle();
    EXPECT_EQ(sent_.take(), std::vector<int>{kReady});
    clickField(55);
    EXPECT_FALSE(state_.moveDone) << "not before every copy is ready";
    sync_.reachedEverywhere(kReadyEverywhere);
    clickField(55);
    EXPECT_TRUE(state_.moveDone);
    settle();
    EXPECT_EQ(sent_.take(), std::vector<int>{kMoveShown});
    EXPECT_EQ(state_.phase, P::AwaitMove) << "until the leader confirms";
    sync_.reachedEverywhere(kMoveShownEverywhere);
    settle();
    EXPECT_NE(state_.phase, P::AwaitMove);
}

TEST_F(NetworkSyncTest, LeaderWaitsForEveryTurnReport) {
    start(true);
    settle();
    EXPECT_EQ(state_.phase, P::OfferRoll);
    EXPECT_TRUE(log_.prompts.empty());
    EXPECT_TRUE(sent_.take().empty());
    sync_.reported(2, kTurnReached);
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kTurnReachedEverywhere});
    sync_.reported(2, kTurnReached); // a repeated report is not answered again
    EXPECT_TRUE(sent_.take().empty());
    settle();
    EXPECT_EQ(log_.prompts.back(), "Anna darf nun würfeln...");
    EXPECT_FALSE(sync_.hasReached(1, core::SyncPoint::TurnStart)) << "passed";
}

TEST_F(NetworkSyncTest, LeaderSendsTurnReachedWhenItsOwnSeatsCompleteIt) {
    start(true);
    // The remote seat's report came before the leader reached the turn start.
    sync_.reported(2, kTurnReached);
    EXPECT_TRUE(sent_.take().empty());
    settle();
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kTurnReachedEverywhere});
    EXPECT_EQ(log_.prompts.back(), "Anna darf nun würfeln...");
}

TEST_F(NetworkSyncTest, LeaderDecidesTheRollOnceEveryCopyShowedIt) {
    start(true);
    sync_.reported(2, kTurnReached);
    settle();
    sent_.take();
    // The remote copy's report comes while the leader's die still rolls.
    struct ReportWhileRolling : core::EventObserver {
        net::NetworkSync& sync;
        explicit ReportWhileRolling(net::NetworkSync& sync)
            : sync(sync) {}
        void onEvent(const core::GameEvent& event) override {
            if (std::holds_alternative<core::event::DieRolling>(event))
                sync.reported(2, kRollShown);
        }
    } report(sync_);
    session_.events().addObserver(report);
    session_.roll(session_.person());
    session_.events().removeObserver(report);
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kRollShownEverywhere});
    EXPECT_NE(state_.phase, P::Rolled);
    EXPECT_FALSE(sync_.hasReached(2, core::SyncPoint::RollShown));
}

TEST_F(NetworkSyncTest, LeaderWaitsForTheRemoteRollReport) {
    start(true);
    sync_.reported(2, kTurnReached);
    settle();
    session_.roll(session_.person());
    settle();
    EXPECT_EQ(state_.phase, P::Rolled);
    sent_.take();
    sync_.reported(2, kRollShown);
    session_.rollAcknowledged();
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kRollShownEverywhere});
    EXPECT_NE(state_.phase, P::Rolled);
}

// A copy that got the go-ahead may report the next turn start (a finished seat is passed over)
// before the leader's engine moved past this one: the report counts once it has.
TEST_F(NetworkSyncTest, ReportsForTheNextPointWaitUntilTheLeaderPassedThisOne) {
    start(true);
    settle();
    sync_.reported(2, kTurnReached);
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kTurnReachedEverywhere});
    sync_.reported(2, kTurnReached); // already the next turn start's
    EXPECT_TRUE(sent_.take().empty());
    tick(session_, clock_);
    EXPECT_FALSE(sync_.hasReached(2, core::SyncPoint::TurnStart)) << "this one is passed";
    sync_.takeHeldReports();
    EXPECT_TRUE(sync_.hasReached(2, core::SyncPoint::TurnStart)) << "the held report counts";
}

} // namespace

namespace {

// A report that a roll has been shown counts only once there is a roll.
TEST_F(NetworkSyncTest, ARollShownBeforeAnyRollWasMadeDoesNotCount) {
    start(true);
    sync_.reported(2, kTurnReached);
    settle();
    sent_.take();
    sync_.reported(2, kRollShown); // nobody has rolled yet
    EXPECT_FALSE(sync_.hasReached(2, core::SyncPoint::RollShown));
    session_.roll(session_.person());
    settle();
    EXPECT_EQ(state_.phase, P::Rolled) << "the early report did not count";
    EXPECT_TRUE(sent_.take().empty());
    sync_.reported(2, kRollShown);
    session_.rollAcknowledged();
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kRollShownEverywhere});
}

// However many ticks the leader waits after a move, every copy is told once that it has been
// shown everywhere.
TEST_F(NetworkSyncTest, EveryCopyIsToldOnceThatTheMoveWasShown) {
    start(true);
    sync_.reported(2, kTurnReached);
    settle();
    session_.roll(session_.person());
    sync_.reported(2, kRollShown);
    state_.dice = 3;
    session_.rollAcknowledged();
    settle();
    sync_.reported(2, kReady);
    const core::BoardField& field = state_.board[55];
    session_.clickBoard(session_.person(), field.x, field.y);
    ASSERT_TRUE(state_.moveDone);
    sent_.take();
    tick(session_, clock_); // the leader has shown it, the other copy not yet
    EXPECT_EQ(state_.phase, P::AwaitMove);
    sync_.reported(2, kMoveShown);
    for (int i = 0; i < 5; ++i)
        tick(session_, clock_);
    const std::vector<int> sent = sent_.take();
    EXPECT_EQ(std::ranges::count(sent, 1000 + kMoveShownEverywhere), 1);
    EXPECT_NE(state_.phase, P::AwaitMove);
}

} // namespace

namespace {

// The leader's sync alone, for a game of three seats: seat 1 here, seats 2 and 3 on other
// copies.
class LeaderSeats : public ::testing::Test {
protected:
    LeaderSeats() {
        state_.playerCount = 3;
        state_.players[2].isRemote = true;
        state_.players[3].isRemote = true;
        sync_.begin(true, 0);
    }

    core::GameState state_;
    SentCodes sent_;
    net::NetworkSync sync_{state_, sent_};
};

TEST_F(LeaderSeats, AFinishingCountsOncePerSeat) {
    sync_.reach(core::SyncPoint::FinishSeen);
    sync_.reported(2, kFinishSeen);
    sync_.reported(2, kFinishSeen);
    EXPECT_FALSE(sync_.everywhere(core::SyncPoint::FinishSeen)) << "seat 3 has not seen it";
    sync_.reported(3, kFinishSeen);
    EXPECT_TRUE(sync_.everywhere(core::SyncPoint::FinishSeen));
}

// The others do not wait for a seat whose copy is gone; a point complete without it is told.
TEST_F(LeaderSeats, AnAbsentSeatIsNotWaitedFor) {
    sync_.reach(core::SyncPoint::TurnStart);
    sync_.reported(2, kTurnReached);
    EXPECT_TRUE(sent_.take().empty());
    sync_.seatAbsent(3);
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kTurnReachedEverywhere});
    EXPECT_TRUE(sync_.everywhere(core::SyncPoint::TurnStart));
    sync_.pass(core::SyncPoint::TurnStart);
    sync_.reach(core::SyncPoint::FinishSeen);
    sync_.reported(2, kFinishSeen);
    EXPECT_TRUE(sync_.everywhere(core::SyncPoint::FinishSeen));
}

// A copy that comes back finds what every copy has reached reached for it too, and reports
// the rest itself.
TEST_F(LeaderSeats, ASeatThatIsBackReportsWhatIsNotCompleteYet) {
    sync_.seatAbsent(3);
    sync_.reach(core::SyncPoint::TurnStart);
    sync_.reported(2, kTurnReached);
    sync_.reach(core::SyncPoint::Ready);
    EXPECT_EQ(sync_.completePoints(), 1 << int(core::SyncPoint::TurnStart));
    sync_.seatBack(3);
    EXPECT_TRUE(sync_.everywhere(core::SyncPoint::TurnStart));
    EXPECT_FALSE(sync_.everywhere(core::SyncPoint::Ready));
    sent_.take();
    sync_.reported(2, kReady);
    EXPECT_TRUE(sent_.take().empty()) << "seat 3 is not ready yet";
    sync_.reported(3, kReady);
    EXPECT_EQ(sent_.take(), std::vector<int>{1000 + kReadyEverywhere});
}

// A seat taken over here is as far on as this copy, and from then on counts as its own.
TEST_F(LeaderSeats, ASeatPlayedHereIsAsFarOnAsThisCopy) {
    sync_.seatAbsent(3);
    sync_.reach(core::SyncPoint::TurnStart);
    state_.players[3].isRemote = false;
    sync_.seatPlayedHere(3);
    EXPECT_TRUE(sync_.hasReached(3, core::SyncPoint::TurnStart));
    EXPECT_FALSE(sync_.everywhere(core::SyncPoint::TurnStart)) << "seat 2 is still to come";
    sync_.reported(2, kTurnReached);
    EXPECT_TRUE(sync_.everywhere(core::SyncPoint::TurnStart));
}

} // namespace
