/*
 * Plays whole network games inside one process: a leader and joining copies, each with its own
 * state and engine, talk over loopback sockets. Tests join and seat the copies, start from the
 * leader and then compare the states once the games end; others cover aborts, withdrawals and
 * listening. The copies named in runUntil are the ones whose engines tick, but its event loop
 * serves the sockets of all of them. Leaving a copy out therefore makes its engine lag while its
 * messages are still handled, and the synchronisation tests rely on that.
 */
#include "game/core/StrongPlayer.h"
#include "tests/net/NetGameFixture.h"

using namespace zorbel;
using namespace zorbel::testing;

namespace {

// Counts what the engine asked its host to send, whether to the leader or to everyone, as NetHost
// records each send before passing it on.
int count(const std::vector<zorbel::core::HeadlessHost::Sent>& sent, int code) {
    return static_cast<int>(
        std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.code == code; }));
}

using NetGameTest = NetGameFixture;

TEST_F(NetGameTest, JoiningSeatingAndAWholeGameAcrossTheNetwork) {
    // A fourth copy beside the fixture's three, with a seed of its own. She joins but gets no seat
    // in the game.
    Copy carla{4};
    joinAs(anna_, "Anna", 0xFF0000);
    joinAs(bert_, "Bert", 0x00FF00);
    joinAs(carla, "Carla", 0x0000FF);
    EXPECT_EQ(anna_.status,
              (std::vector<std::string>{"Schicke meinen Namen...", "Ich soll mein Bild schicken",
                                        "Warten auf Spielleiter..."}));
    annaRequest_ = leader_.requestNamed("Anna");
    bertRequest_ = leader_.requestNamed("Bert");
    const int carlaRequest = leader_.requestNamed("Carla");
    // Waiting requests are listed in the order in which they joined.
    EXPECT_EQ(leader_.net.pending(), (std::vector<int>{annaRequest_, bertRequest_, carlaRequest}));
    // Request numbers start at 1 because 0 stands for none, so the index into the list is one
    // less.
    EXPECT_EQ(leader_.net.requests()[annaRequest_ - 1].address, "127.0.0.1");
    const auto& annaPicture = *leader_.net.requests()[annaRequest_ - 1].picture;
    EXPECT_EQ(annaPicture.width, 100);
    EXPECT_NEAR(int(annaPicture.pixels[5050] >> 16 & 0xFF), 0xFF, 8) << "red after JPEG";

    // Carla is seated and taken off again; she sends her name anew and waits once more.
    ASSERT_TRUE(leader_.net.seatRequest(carlaRequest, 2));
    // Seating takes the request off the waiting list at once, before any event is processed.
    EXPECT_FALSE(leader_.isPending(carlaRequest));
    leader_.net.releaseDialogSeat(2);
    ASSERT_TRUE(runUntil({&leader_, &carla}, [&] {
        return carla.saidStatus("Schicke Namen erneut...") && leader_.isPending(carlaRequest);
    }));
    EXPECT_TRUE(carla.saidStatus("Der Spielleiter hat Ihnen die Spielernummer 2 gegeben."));
    EXPECT_TRUE(carla.saidStatus("Der Spielleiter hat Sie aus der Spielerliste entfernt."));

    // Dialog seats 3 and 4, seat 2 left empty: they play as players 2 and 3.
    ASSERT_TRUE(leader_.net.seatRequest(annaRequest_, 3));
    ASSERT_TRUE(leader_.net.seatRequest(bertRequest_, 4));
    EXPECT_EQ(leader_.net.dialogSeatRequest(3), annaRequest_);
    // Until the start localSeat holds the dialog seat. The game then renumbers the seats without
    // gaps, so 3 and 4 become 2 and 3.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] { return anna_.state.localSeat == 3 && bert_.state.localSeat == 4; }));

    startFromLeader({{"Anna", annaRequest_}, {"Bert", bertRequest_}});
    // No events have run since the start notices went out, so no answer from a copy can have been
    // handled yet.
    EXPECT_EQ(leader_.state.phase, zorbel::core::TurnPhase::Idle)
        << "the leader waits for its seats";
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_, &carla}, [&] {
        return anna_.starts == 1 && bert_.starts == 1 && carla.joinsEnded == 1;
    }));
    EXPECT_TRUE(carla.saidStatus("Der Spielleiter hat das Spiel leider ohne Sie begonnen."));
    EXPECT_EQ(carla.state.netMode, zorbel::core::NetMode::Local);

    EXPECT_EQ(anna_.state.localSeat, 2);
    EXPECT_EQ(bert_.state.localSeat, 3);
    for (Copy* copy : {&anna_, &bert_}) {
        const zorbel::core::GameState& state = copy->state;
        EXPECT_EQ(state.playerCount, 3);
        EXPECT_EQ(state.variant, zorbel::core::Variant::Classic);
        EXPECT_EQ(state.players[1].name, "Robo");
        EXPECT_EQ(state.players[2].name, "Anna");
        EXPECT_EQ(state.players[3].name, "Bert");
        for (int p = 1; p <= 3; ++p) {
            // On a joining copy every seat but its own is remote, the leader's computer seat
            // included.
            EXPECT_EQ(state.players[p].isRemote, p != state.localSeat);
            ASSERT_TRUE(state.players[p].picture) << "seat " << p;
            EXPECT_EQ(state.players[p].picture->width, 100);
        }
        EXPECT_TRUE(copy->saidStatus("Anzahl Spieler empfangen: 3"));
        EXPECT_TRUE(copy->saidStatus("Bild von Spieler 1 erhalten"));
    }
    // The socket leads to the playing seat 3, not to Bert's dialog seat 4.
    EXPECT_EQ(leader_.net.senderSeat(leader_.net.requests()[bertRequest_ - 1].socket), 3);

    // A copy asking to join now is told that a game runs, and is not recorded.
    Copy late{5};
    late.net.setOwnPlayer("Dora", nullptr);
    ASSERT_TRUE(late.net.join("127.0.0.1", port()));
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_, &late}, [&] { return late.joinsEnded == 1; }));
    // The refusal is the only line, so she never got as far as sending her name.
    EXPECT_EQ(late.status, (std::vector<std::string>{"Da läuft schon ein Spiel"}));
    EXPECT_EQ(late.state.netMode, zorbel::core::NetMode::Local);
    // The three are Anna, Bert and Carla: a request keeps its entry, and so its number, even when
    // the game starts without it.
    EXPECT_EQ(leader_.net.requests().size(), 3u);

    playToTheEndInAgreement();
    // Places 1 to 3 have been given out, which leaves 4 as the next.
    EXPECT_EQ(leader_.state.nextPlace, 4);
    EXPECT_GT(count(anna_.host.sent, zorbel::core::code::kRollReported), 0)
        << "Anna's rolls went to the leader";
    EXPECT_GT(count(anna_.host.sent, zorbel::core::code::kMoveReported), 0);
    EXPECT_GT(count(leader_.host.sent, zorbel::core::code::kRollReported), 0)
        << "the computer's rolls went out";
    for (Copy* copy : {&leader_, &anna_, &bert_}) {
        EXPECT_EQ(copy->state.netMode, zorbel::core::NetMode::Local)
            << "back to local after the game";
        EXPECT_TRUE(copy->host.messages.empty());
    }
}

// Without a seat of its own the leader still takes part in every synchronisation point: it
// tells the others to go on only once its own engine got there, also when that engine lags
// behind the copies (here it handles messages but does not tick for a while after a move).
TEST_F(NetGameTest, LeaderWithoutASeatOfItsOwnPlaysAWholeGame) {
    // With no computer seat in front, Anna and Bert become players 1 and 2.
    joinTwoAndStart(false);
    ASSERT_EQ(leader_.state.playerCount, 2);
    EXPECT_EQ(anna_.state.localSeat, 1);
    // Stops the leader just after a move is done, while its engine is still in the move phase.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return leader_.state.phase == zorbel::core::TurnPhase::AwaitMove && leader_.state.moveDone;
    }));
    // The condition never holds, so this runs for the full 300 ms and the result is of no
    // interest. Only Anna and Bert tick meanwhile and can get ahead of the leader.
    runUntil(
        {&anna_, &bert_}, [] { return false; }, 300);
    playToTheEndInAgreement();
    EXPECT_EQ(leader_.state.nextPlace, 3);
}

// A copy whose engine has not ticked since it reported the turn start gets the go-ahead and
// the roll at once; the roll waits until its own engine has offered it.
TEST_F(NetGameTest, RollThatComesBeforeTheDieIsOfferedWaitsForIt) {
    joinTwoAndStart();
    const int seat = anna_.state.localSeat;
    // From here Anna's engine stands still: she has reported the turn start but is left out of the
    // next two runs.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return anna_.state.phase == zorbel::core::TurnPhase::OfferRoll &&
               anna_.state.players[seat].ackTurn;
    }));
    // Once Bert has the roll it has gone out to the copies; the further 100 ms give it time to
    // reach Anna too.
    ASSERT_TRUE(runUntil({&leader_, &bert_}, [&] { return bert_.state.dice != 0; }));
    runUntil(
        {&leader_, &bert_}, [] { return false; }, 100);
    playToTheEndInAgreement();
}

// With a finished seat passed over, the joining copies reach the next turn start and report it
// while the leader, which told them to go on, has not moved past the last one yet. Their
// reports count for the next turn start, and the game goes on.
TEST_F(NetGameTest, TurnStartReportedBeforeTheLeaderPassedTheLastOneCounts) {
    joinTwoAndStart();
    // Waits until seat 1's turn is over on all three copies, so that its figures can be moved by
    // hand without disturbing a turn in progress.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return leader_.state.currentPlayer == 2 && anna_.state.currentPlayer == 2 &&
               bert_.state.currentPlayer == 2;
    }));
    // Every copy runs its own engine on its own state, so the same change goes into all three;
    // otherwise they would drift apart. The figures take consecutive goal fields: figure 1 the
    // first, figure 2 the one after it.
    for (Copy* copy : {&leader_, &anna_, &bert_}) {
        zorbel::core::GameState& state = copy->state;
        for (int f = 1; f <= state.board.figureCount; ++f)
            state.players[1].figures[f] = firstGoalOf(state.board, 1) + f - 1;
        ASSERT_TRUE(allInGoal(state, 1));
        state.players[1].place = 1;
        state.nextPlace = 2;
    }
    // Holds the leader at the finished seat's turn start, with its own report already made.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return leader_.state.currentPlayer == 1 &&
               leader_.state.phase == zorbel::core::TurnPhase::OfferRoll &&
               leader_.state.players[zorbel::core::kOwnCopy].ackTurn;
    }));
    const auto reachedAnnasTurn = [](const Copy& copy) {
        return copy.state.currentPlayer == 2 &&
               copy.state.phase == zorbel::core::TurnPhase::OfferRoll &&
               copy.state.players[copy.state.localSeat].ackTurn;
    };
    // The leader does not tick here, yet still handles the reports and lets the copies go on. They
    // pass over seat 1 and report the start of turn 2 while the leader's engine is still at turn
    // 1.
    ASSERT_TRUE(runUntil({&anna_, &bert_},
                         [&] { return reachedAnnasTurn(anna_) && reachedAnnasTurn(bert_); }))
        << describe(leader_) << describe(anna_) << describe(bert_);
    const zorbel::core::GameState& lead = leader_.state;
    // The leader has to get beyond the start of turn 2, for instance to player 2 in a later phase
    // or to player 3. The limit is 5 seconds instead of 60, so a lost report shows up quickly.
    ASSERT_TRUE(runUntil(
        {&leader_, &anna_, &bert_},
        [&] {
            return lead.currentPlayer != 1 &&
                   !(lead.currentPlayer == 2 && lead.phase == zorbel::core::TurnPhase::OfferRoll);
        },
        5000))
        << describe(leader_) << describe(anna_) << describe(bert_);
    playToTheEndInAgreement();
}

// Watches the leader's strong seat 1: which figure it chose at each ordinary move, and whether
// that figure moved.
class StrongSeatWatch : public zorbel::core::GameObserver {
public:
    // Keeps references, so it sees the live game; both objects must outlive the watch.
    explicit StrongSeatWatch(zorbel::core::GameState& state,
                             const zorbel::core::RuleSettings& rules)
        : state_(state)
        , rules_(rules) {}
    void onPhaseHandled(zorbel::core::TurnPhase phase) override {
        // The computer clicks in this tick's handler once every other seat is ready.
        if (phase != zorbel::core::TurnPhase::AwaitMove || state_.currentPlayer != 1 ||
            state_.moveDone || state_.clickMode != zorbel::core::ClickMode::Move ||
            !otherSeatsReady(state_))
            return;
        // The choice has to be worked out before the figure moves, because the same question on
        // the changed board could have another answer.
        chosen_ = strongChoice(state_, rules_);
        // The ordinary player is asked on a copy, so the live game stays as it is.
        zorbel::core::GameState standard = state_;
        differs_ = computerChoice(standard) != chosen_;
    }
    void onMove(int player, int figure, int, int) override {
        // A chosen figure of 0 means nothing was predicted, as for moves made in another click
        // mode; those are not counted.
        if (player != 1 || chosen_ == 0)
            return;
        ++decisions;
        followed += figure == chosen_ ? 1 : 0;
        unlikeStandard += differs_ ? 1 : 0;
        // Each prediction is used for one move only.
        chosen_ = 0;
    }
    int decisions = 0;
    int followed = 0;
    int unlikeStandard = 0;

private:
    zorbel::core::GameState& state_;
    const zorbel::core::RuleSettings& rules_;
    int chosen_ = 0;
    bool differs_ = false;
};

TEST_F(NetGameTest, AStrongComputerSeatIsPlayedOnTheLeader) {
    joinAs(anna_, "Anna", 0xFF0000);
    annaRequest_ = leader_.requestNamed("Anna");
    ASSERT_TRUE(leader_.net.seatRequest(annaRequest_, 2));
    ASSERT_TRUE(runUntil({&leader_, &anna_}, [&] { return anna_.state.localSeat == 2; }));
    StrongSeatWatch watch(leader_.state, leader_.rules);
    // Set before the start so that no move of seat 1 is missed.
    leader_.ctx.observer = &watch;
    startFromLeader({{"Anna", annaRequest_}}, true, zorbel::core::ComputerStrength::Strong);
    ASSERT_TRUE(runUntil({&leader_, &anna_},
                         [&] { return !leader_.state.running && !anna_.state.running; }))
        << describe(leader_) << describe(anna_);
    // Anna's copy only replays the leader's moves: it does not know how Robo plays.
    EXPECT_EQ(anna_.state.players[1].strength, zorbel::core::ComputerStrength::Normal);
    expectSameGame(leader_.state, anna_.state, "Anna's copy");
    // More than five decisions keep the next check from passing as 0 equals 0. At least one choice
    // must differ from the ordinary player's, or following the strong one would prove nothing.
    EXPECT_GT(watch.decisions, 5);
    EXPECT_EQ(watch.followed, watch.decisions);
    EXPECT_GT(watch.unlikeStandard, 0);
    EXPECT_TRUE(anna_.host.messages.empty());
}

TEST_F(NetGameTest, AbortFromAJoiningCopyReachesEveryone) {
    joinTwoAndStart();
    // Player 2 is Anna, so she leaves during her own turn.
    ASSERT_TRUE(
        runUntil({&leader_, &anna_, &bert_}, [&] { return leader_.state.currentPlayer == 2; }));
    anna_.net.abort();
    // The test stops Anna's own game by hand; the wait below is for the other two, which must
    // learn of it through the network.
    anna_.state.running = false;
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] { return !leader_.state.running && !bert_.state.running; }));
    ASSERT_EQ(leader_.host.messages.size(), 1u);
    // The leader's message names the seat that left, while Bert's copy gets the general wording.
    EXPECT_EQ(leader_.host.messages[0].text, "Spieler 2 hat das Spiel abgebrochen.");
    EXPECT_EQ(leader_.host.messages[0].caption, "Hinweis");
    ASSERT_EQ(bert_.host.messages.size(), 1u) << describe(bert_);
    EXPECT_EQ(bert_.host.messages[0].text,
              "Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.");
    EXPECT_EQ(bert_.joinsEnded, 1) << "Anfrage senden is usable again";
    for (Copy* copy : {&leader_, &anna_, &bert_})
        EXPECT_EQ(copy->state.netMode, zorbel::core::NetMode::Local);
}

TEST_F(NetGameTest, AbortFromTheLeaderReachesEveryone) {
    joinTwoAndStart();
    leader_.net.abort();
    leader_.state.running = false;
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] { return !anna_.state.running && !bert_.state.running; }));
    // One message box each: the abort must not be announced twice.
    EXPECT_EQ(anna_.host.messages.size(), 1u);
    EXPECT_EQ(bert_.host.messages.size(), 1u);
}

TEST_F(NetGameTest, WithdrawnRequestsLeaveTheListOrFreeTheirSeat) {
    joinAs(anna_, "Anna", 0xFF0000);
    joinAs(bert_, "Bert", 0x00FF00);
    annaRequest_ = leader_.requestNamed("Anna");
    bertRequest_ = leader_.requestNamed("Bert");
    // Bert has a seat and Anna is still waiting, so the two withdrawals take different paths on
    // the leader.
    ASSERT_TRUE(leader_.net.seatRequest(bertRequest_, 1));
    anna_.net.withdraw();
    bert_.net.withdraw();
    // The withdrawing copy is local again at once, without an answer from the leader.
    EXPECT_EQ(anna_.state.netMode, zorbel::core::NetMode::Local);
    // The withdrawals come over separate connections, so there is one wait for each and their
    // order does not matter.
    ASSERT_TRUE(runUntil({&leader_}, [&] { return !leader_.released.empty(); }));
    ASSERT_TRUE(runUntil({&leader_}, [&] { return leader_.net.pending().empty(); }));
    // Only Bert's request frees a seat; Anna's just leaves the waiting list.
    EXPECT_EQ(leader_.released, (std::vector<std::pair<int, int>>{{1, bertRequest_}}));
    EXPECT_EQ(leader_.net.dialogSeatRequest(1), 0);
}

TEST_F(NetGameTest, LeaderWithoutNetworkSeatsStartsAtOnceAsALocalGame) {
    // With no remote players the game consists of the computer seat alone. No events run before
    // the checks, so the first turn must begin within the call, and listening must have ended.
    startFromLeader({});
    EXPECT_EQ(leader_.state.phase, zorbel::core::TurnPhase::OfferRoll);
    EXPECT_EQ(leader_.state.netMode, zorbel::core::NetMode::Local);
    EXPECT_FALSE(leader_.net.isListening());
}

TEST_F(NetGameTest, ListeningStopsAndStartsAgainOnTheSamePort) {
    // The fixture listens on port 0, which lets the system pick a free one, so the number has to
    // be read before listening stops.
    const std::uint16_t leaderPort = port();
    leader_.net.stopListening();
    EXPECT_EQ(leader_.state.netMode, zorbel::core::NetMode::Local);
    Copy other{9};
    // Nobody listens on the port now, so join itself returns false and the message box is there
    // without running any events.
    EXPECT_FALSE(other.net.join("127.0.0.1", leaderPort));
    EXPECT_EQ(other.host.messages.at(0).caption, "Verbindungsfehler");
    EXPECT_EQ(other.state.netMode, zorbel::core::NetMode::Local);
    ASSERT_TRUE(leader_.net.startListening(leaderPort));
    EXPECT_EQ(leader_.state.netMode, zorbel::core::NetMode::Leader);
}

} // namespace
