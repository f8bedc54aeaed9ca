/*
 * Several copies of the game run in one process and are joined over loopback TCP, so each test can
 * check that they stay in step. A test usually has copies join the leader, gives them dialog
 * seats, starts from the leader and then calls runUntil, which handles Qt events for the whole
 * process but ticks only the copies it is given. Leaving a copy out therefore holds its engine
 * back while its messages are still handled, and the synchronisation tests rely on this. After the
 * start, each copy changes its own game state, and the states are compared at the end.
 */
#include "game/core/StrongPlayer.h"
#include "tests/net/NetGameFixture.h"

using namespace zorbel;
using namespace zorbel::testing;

namespace {

using NetGameTest = NetGameFixture;

TEST_F(NetGameTest, JoiningSeatingAndAWholeGameAcrossTheNetwork) {
    Copy carla{4};
    joinAs(anna_, "Anna", 0xFF0000);
    joinAs(bert_, "Bert", 0x00FF00);
    joinAs(carla, "Carla", 0x0000FF);
    // The exact list can be compared because joinAs returns only after the last of these lines has
    // come and the leader has the picture.
    EXPECT_EQ(anna_.status,
              (std::vector<std::string>{"Schicke meinen Namen...", "Ich soll mein Bild schicken",
                                        "Warten auf Spielleiter..."}));
    annaRequest_ = leader_.requestNamed("Anna");
    bertRequest_ = leader_.requestNamed("Bert");
    const int carlaRequest = leader_.requestNamed("Carla");
    // The order is fixed because each joinAs waits until the leader holds that request before the
    // next copy joins.
    EXPECT_EQ(leader_.net.pending(), (std::vector<int>{annaRequest_, bertRequest_, carlaRequest}));
    EXPECT_EQ(leader_.net.requests()[annaRequest_ - 1].address, "127.0.0.1");
    // Request numbers count from 1 and the vector from 0, hence the subtraction. A number of 0
    // means that no request has that name, which joinAs has already ruled out here.
    const auto& annaPicture = *leader_.net.requests()[annaRequest_ - 1].picture;
    EXPECT_EQ(annaPicture.width, 100);
    // Index 5050 is row 50, column 50 of the 100 pixel wide picture (50 * 100 + 50), well away
    // from the edges. The shift is done before the mask and leaves the red byte. JPEG is lossy, so
    // 247 to 255 passes for the 255 that was sent.
    EXPECT_NEAR(int(annaPicture.pixels[5050] >> 16 & 0xFF), 0xFF, 8) << "red after JPEG";

    // Carla is seated and taken off again; she sends her name anew and waits once more.
    ASSERT_TRUE(leader_.net.seatRequest(carlaRequest, 2));
    // Seating takes the request off the pending list within the call itself, so nothing has to be
    // run before this check.
    EXPECT_FALSE(leader_.isPending(carlaRequest));
    leader_.net.releaseDialogSeat(2);
    // Both sides are awaited because Carla notes the line on her own copy, while the leader lists
    // her again only when her message arrives. The request keeps its old number.
    ASSERT_TRUE(runUntil({&leader_, &carla}, [&] {
        return carla.saidStatus("Schicke Namen erneut...") && leader_.isPending(carlaRequest);
    }));
    EXPECT_TRUE(carla.saidStatus("Der Spielleiter hat Ihnen die Spielernummer 2 gegeben."));
    EXPECT_TRUE(carla.saidStatus("Der Spielleiter hat Sie aus der Spielerliste entfernt."));

    // Dialog seats 3 and 4, seat 2 left empty: they play as players 2 and 3.
    ASSERT_TRUE(leader_.net.seatRequest(annaRequest_, 3));
    ASSERT_TRUE(leader_.net.seatRequest(bertRequest_, 4));
    EXPECT_EQ(leader_.net.dialogSeatRequest(3), annaRequest_);
    // At this stage localSeat is the dialog seat. It changes to the player number when the game
    // starts, for Anna from 3 to 2.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] { return anna_.net.localSeat() == 3 && bert_.net.localSeat() == 4; }));

    startFromLeader({{"Anna", annaRequest_}, {"Bert", bertRequest_}});
    // No events have run since the start command, so no answer from the joining copies can have
    // been handled yet.
    EXPECT_EQ(leader_.state.phase, zorbel::core::TurnPhase::Idle)
        << "the leader waits for its seats";
    EXPECT_TRUE(leader_.session.sync().networked());
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_, &carla}, [&] {
        return anna_.starts == 1 && bert_.starts == 1 && carla.joinsEnded == 1;
    }));
    EXPECT_TRUE(carla.saidStatus("Der Spielleiter hat das Spiel leider ohne Sie begonnen."));
    EXPECT_FALSE(carla.net.playing());

    EXPECT_EQ(anna_.net.localSeat(), 2);
    EXPECT_EQ(bert_.net.localSeat(), 3);
    for (Copy* copy : {&anna_, &bert_}) {
        const zorbel::core::GameState& state = copy->state;
        EXPECT_EQ(state.playerCount, 3);
        EXPECT_EQ(state.variant, zorbel::core::Variant::Classic);
        EXPECT_EQ(state.players[1].name, "Robo");
        EXPECT_EQ(state.players[2].name, "Anna");
        EXPECT_EQ(state.players[3].name, "Bert");
        for (int p = 1; p <= 3; ++p) {
            // A joining copy treats every seat but its own as remote, including the computer seat
            // 1, which is played on the leader.
            EXPECT_EQ(state.players[p].isRemote, p != copy->net.localSeat());
            ASSERT_TRUE(state.players[p].picture) << "seat " << p;
            EXPECT_EQ(state.players[p].picture->width, 100);
        }
        EXPECT_TRUE(copy->saidStatus("Anzahl Spieler empfangen: 3"));
        EXPECT_TRUE(copy->saidStatus("Bild von Spieler 1 erhalten"));
    }
    // The socket now leads to Bert's player number 3, no longer to his dialog seat 4.
    EXPECT_EQ(leader_.net.senderSeat(leader_.net.requests()[bertRequest_ - 1].socket), 3);

    // A copy asking to join now is told that a game runs, and is not recorded.
    Copy late{5};
    late.net.setOwnPlayer("Dora", nullptr);
    ASSERT_TRUE(late.net.join("127.0.0.1", port()));
    // The three playing copies keep ticking while the late one asks, so the refusal happens in the
    // middle of a live game.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_, &late}, [&] { return late.joinsEnded == 1; }));
    // The refusal is the only line, so the late copy was turned away before it reported sending a
    // name.
    EXPECT_EQ(late.status, (std::vector<std::string>{"Da läuft schon ein Spiel"}));
    EXPECT_FALSE(late.net.playing());
    // The three are Anna, Bert and Carla: a request that was left out of the game still keeps its
    // entry.
    EXPECT_EQ(leader_.net.requests().size(), 3u);

    playToTheEndInAgreement();
    // nextPlace is one above the last place given, so 4 means that all three seats have got a
    // place.
    EXPECT_EQ(leader_.state.nextPlace, 4);
    EXPECT_GT(anna_.rollsMadeHere(), 0) << "Anna rolled on her copy";
    EXPECT_GT(std::ranges::count_if(bert_.log.rolls, [](const auto& roll) { return !roll.here; }),
              0)
        << "the others' rolls came to Bert's copy";
    // The leader rolls only for seat 1, so its own rolls must match in number the rolls for player
    // 1 that Anna's copy logged.
    EXPECT_EQ(
        leader_.rollsMadeHere(),
        std::ranges::count_if(anna_.log.rolls, [](const auto& roll) { return roll.player == 1; }))
        << "the computer's rolls went out";
    for (Copy* copy : {&leader_, &anna_, &bert_}) {
        EXPECT_FALSE(copy->net.playing()) << "back to local after the game";
        EXPECT_FALSE(copy->session.sync().networked());
        EXPECT_TRUE(copy->notices.empty());
    }
}

// Without a seat of its own the leader still takes part in every synchronisation point: it
// tells the others to go on only once its own engine got there, also when that engine lags
// behind the copies (here it handles messages but does not tick for a while after a move).
TEST_F(NetGameTest, LeaderWithoutASeatOfItsOwnPlaysAWholeGame) {
    // Without a leader seat the remote players are numbered from 1: Anna becomes player 1 and Bert
    // player 2.
    joinTwoAndStart(false);
    ASSERT_EQ(leader_.state.playerCount, 2);
    EXPECT_EQ(anna_.net.localSeat(), 1);
    // This stops the leader just after a move is done, before it ticks on to the next
    // synchronisation point.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return leader_.state.phase == zorbel::core::TurnPhase::AwaitMove && leader_.state.moveDone;
    }));
    // The condition never holds, so this simply runs for 300 ms and the result is ignored on
    // purpose. The leader is not in the list and does not tick, but its messages are still handled
    // through the shared event loop.
    runUntil(
        {&anna_, &bert_}, [] { return false; }, 300);
    playToTheEndInAgreement();
    EXPECT_EQ(leader_.state.nextPlace, 3);
}

// A copy whose engine has not ticked since it reported the turn start gets the go-ahead and
// the roll at once; the roll waits until its own engine has offered it.
TEST_F(NetGameTest, RollThatComesBeforeTheDieIsOfferedWaitsForIt) {
    joinTwoAndStart();
    const int seat = anna_.net.localSeat();
    // From here on Anna's copy is left out of the ticking, which freezes its engine right after it
    // reported the turn start.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return anna_.state.phase == zorbel::core::TurnPhase::OfferRoll &&
               anna_.net.sync().hasReached(seat, zorbel::core::SyncPoint::TurnStart);
    }));
    // A die value on Bert's copy shows that the roll has gone out. The 100 ms that follow give the
    // same message time to reach Anna's copy, whose engine still stands still.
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
    // All three copies must stand at the same turn before their states are changed by hand, or the
    // edit would fall at different points of the game.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return leader_.state.currentPlayer == 2 && anna_.state.currentPlayer == 2 &&
               bert_.state.currentPlayer == 2;
    }));
    for (Copy* copy : {&leader_, &anna_, &bert_}) {
        zorbel::core::GameState& state = copy->state;
        // The figures fill the goal fields in order: figure 1 stands on the first one, figure 3
        // two fields further. Every copy gets the same edit, since the final comparison covers
        // figures and places.
        for (int f = 1; f <= state.board.figureCount; ++f)
            state.players[1].figures[f] = firstGoalOf(state.board, 1) + f - 1;
        ASSERT_TRUE(allInGoal(state, 1));
        state.players[1].place = 1;
        state.nextPlace = 2;
    }
    // The leader is held at the turn start of the finished seat 1. Number 0 is the leader's own
    // entry in the synchronisation, apart from the player seats, which count from 1.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] {
        return leader_.state.currentPlayer == 1 &&
               leader_.state.phase == zorbel::core::TurnPhase::OfferRoll &&
               leader_.net.sync().hasReached(0, zorbel::core::SyncPoint::TurnStart);
    }));
    const auto reachedAnnasTurn = [](const Copy& copy) {
        return copy.state.currentPlayer == 2 &&
               copy.state.phase == zorbel::core::TurnPhase::OfferRoll &&
               copy.net.sync().hasReached(copy.net.localSeat(), zorbel::core::SyncPoint::TurnStart);
    };
    // Only the joining copies tick, so they pass over seat 1 and report player 2's turn start
    // while the leader is still at the previous one.
    ASSERT_TRUE(runUntil({&anna_, &bert_},
                         [&] { return reachedAnnasTurn(anna_) && reachedAnnasTurn(bert_); }))
        << describe(leader_) << describe(anna_) << describe(bert_);
    const zorbel::core::GameState& lead = leader_.state;
    // Reaching player 2's roll offer is not enough, because a leader that had lost the early
    // reports could stand there waiting for them. It has to get past that point, and the short
    // limit of 5 seconds makes a standstill show quickly.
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

// Watches the leader's strong seat 1: which figure it would choose at each ordinary move, and
// whether that figure moved.
class StrongSeatWatch : public zorbel::core::EventObserver {
public:
    StrongSeatWatch(const zorbel::core::GameState& state, const zorbel::core::RuleSettings& rules)
        : state_(state)
        , rules_(rules) {}
    // The choice is worked out when the figure is asked for, while the board is still as it was
    // before the move, and is compared when the move begins. If the strong choice is 3, the
    // standard one 2 and figure 3 moves, all three counters go up by one.
    void onEvent(const zorbel::core::GameEvent& event) override {
        using namespace zorbel::core::event;
        if (const auto* wanted = std::get_if<FigureWanted>(&event)) {
            if (wanted->player != 1 || wanted->mode != zorbel::core::ClickMode::Move)
                return;
            chosen_ = strongChoice(state_, rules_);
            differs_ = computerChoice(state_) != chosen_;
        } else if (const auto* move = std::get_if<MoveBegan>(&event)) {
            // Without a remembered choice the move did not follow an ordinary request to seat 1,
            // so it is not counted.
            if (move->player != 1 || chosen_ == 0)
                return;
            ++decisions;
            followed += move->figure == chosen_ ? 1 : 0;
            unlikeStandard += differs_ ? 1 : 0;
            // Clearing the choice makes each one count for a single move.
            chosen_ = 0;
        }
    }
    int decisions = 0;
    int followed = 0;
    int unlikeStandard = 0;

private:
    const zorbel::core::GameState& state_;
    const zorbel::core::RuleSettings& rules_;
    // Figures count from 1, so 0 can stand for no choice waiting.
    int chosen_ = 0;
    bool differs_ = false;
};

TEST_F(NetGameTest, AStrongComputerSeatIsPlayedOnTheLeader) {
    joinAs(anna_, "Anna", 0xFF0000);
    annaRequest_ = leader_.requestNamed("Anna");
    ASSERT_TRUE(leader_.net.seatRequest(annaRequest_, 2));
    ASSERT_TRUE(runUntil({&leader_, &anna_}, [&] { return anna_.net.localSeat() == 2; }));
    StrongSeatWatch watch(leader_.state, leader_.session.rules());
    // The watch is added before the start so that it sees the first move too.
    leader_.session.events().addObserver(watch);
    startFromLeader({{"Anna", annaRequest_}}, true, zorbel::core::ComputerStrength::Strong);
    ASSERT_TRUE(runUntil({&leader_, &anna_},
                         [&] { return !leader_.state.running && !anna_.state.running; }))
        << describe(leader_) << describe(anna_);
    // Anna's copy only replays the leader's moves: it does not know how Robo plays.
    EXPECT_EQ(anna_.state.players[1].strength, zorbel::core::ComputerStrength::Normal);
    expectSameGame(leader_.state, anna_.state, "Anna's copy");
    // A minimum number of decisions keeps the next comparison from passing on an almost empty
    // count.
    EXPECT_GT(watch.decisions, 5);
    EXPECT_EQ(watch.followed, watch.decisions);
    // At least one choice must differ from the standard one, otherwise a seat playing at normal
    // strength would pass the check above as well.
    EXPECT_GT(watch.unlikeStandard, 0);
    EXPECT_TRUE(anna_.notices.empty());
    // The session belongs to the fixture and outlives this local watch, so the watch is taken off
    // before it goes.
    leader_.session.events().removeObserver(watch);
}

TEST_F(NetGameTest, AbortFromAJoiningCopyReachesEveryone) {
    joinTwoAndStart();
    ASSERT_TRUE(
        runUntil({&leader_, &anna_, &bert_}, [&] { return leader_.state.currentPlayer == 2; }));
    // abort tells the others, and stop ends the game on this copy, so the wait below only has to
    // look at the leader and Bert.
    anna_.net.abort();
    anna_.session.stop();
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] { return !leader_.state.running && !bert_.state.running; }));
    // The leader can name the seat that gave up, while Bert's copy gets a general text that leaves
    // open who it was.
    ASSERT_EQ(leader_.notices.size(), 1u);
    EXPECT_EQ(leader_.notices[0].first, "Spieler 2 hat das Spiel abgebrochen.");
    EXPECT_EQ(leader_.notices[0].second, "Hinweis");
    ASSERT_EQ(bert_.notices.size(), 1u) << describe(bert_);
    EXPECT_EQ(bert_.notices[0].first,
              "Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.");
    EXPECT_EQ(bert_.joinsEnded, 1) << "Anfrage senden is usable again";
    for (Copy* copy : {&leader_, &anna_, &bert_}) {
        EXPECT_FALSE(copy->net.playing());
        EXPECT_FALSE(copy->session.sync().networked());
    }
}

TEST_F(NetGameTest, AbortFromTheLeaderReachesEveryone) {
    joinTwoAndStart();
    leader_.net.abort();
    leader_.session.stop();
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] { return !anna_.state.running && !bert_.state.running; }));
    EXPECT_EQ(anna_.notices.size(), 1u);
    EXPECT_EQ(bert_.notices.size(), 1u);
}

TEST_F(NetGameTest, WithdrawnRequestsLeaveTheListOrFreeTheirSeat) {
    joinAs(anna_, "Anna", 0xFF0000);
    joinAs(bert_, "Bert", 0x00FF00);
    annaRequest_ = leader_.requestNamed("Anna");
    bertRequest_ = leader_.requestNamed("Bert");
    ASSERT_TRUE(leader_.net.seatRequest(bertRequest_, 1));
    anna_.net.withdraw();
    bert_.net.withdraw();
    // Withdrawing stops Anna's listening within the call, before any event is handled.
    EXPECT_FALSE(anna_.net.isListening());
    // Anna waits in the list and Bert holds dialog seat 1, and their two messages may arrive in
    // either order, so each effect is awaited by itself.
    ASSERT_TRUE(runUntil({&leader_}, [&] { return !leader_.released.empty(); }));
    ASSERT_TRUE(runUntil({&leader_}, [&] { return leader_.net.pending().empty(); }));
    // Only the seated request causes a release, reported as seat and request number. Anna's just
    // leaves the pending list.
    EXPECT_EQ(leader_.released, (std::vector<std::pair<int, int>>{{1, bertRequest_}}));
    EXPECT_EQ(leader_.net.dialogSeatRequest(1), 0);
}

TEST_F(NetGameTest, LeaderWithoutNetworkSeatsStartsAtOnceAsALocalGame) {
    startFromLeader({});
    // With no remote seat to wait for, the first roll is on offer as soon as the start command
    // returns, without a single tick.
    EXPECT_EQ(leader_.state.phase, zorbel::core::TurnPhase::OfferRoll);
    EXPECT_FALSE(leader_.session.sync().networked());
    EXPECT_FALSE(leader_.net.isListening());
}

TEST_F(NetGameTest, ListeningStopsAndStartsAgainOnTheSamePort) {
    // The port is read while the leader still listens, since the system picked it when the fixture
    // asked for port 0.
    const std::uint16_t leaderPort = port();
    leader_.net.stopListening();
    EXPECT_FALSE(leader_.net.leading());
    Copy other{9};
    // join succeeds even though nobody listens on the port. The failure comes later, as a notice
    // and the end of the join.
    ASSERT_TRUE(other.net.join("127.0.0.1", leaderPort));
    ASSERT_TRUE(runUntil({&other}, [&] { return other.joinsEnded == 1; }));
    EXPECT_EQ(other.notices.at(0).second, "Verbindungsfehler");
    EXPECT_FALSE(other.net.playing());
    ASSERT_TRUE(leader_.net.startListening(leaderPort));
    EXPECT_TRUE(leader_.net.leading());
}

} // namespace
