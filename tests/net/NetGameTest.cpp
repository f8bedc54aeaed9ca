#include "tests/net/NetGameFixture.h"
#include "game/core/StrongPlayer.h"

using namespace zorbel;
using namespace zorbel::testing;

namespace {

int Count(const std::vector<HeadlessHost::Sent>& sent, int code) {
    return static_cast<int>(
        std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.code == code; }));
}

using NetGameTest = NetGameFixture;

TEST_F(NetGameTest, JoiningSeatingAndAWholeGameAcrossTheNetwork) {
    Copy carla{4};
    JoinAs(anna, "Anna", 0xFF0000);
    JoinAs(bert, "Bert", 0x00FF00);
    JoinAs(carla, "Carla", 0x0000FF);
    EXPECT_EQ(anna.status,
              (std::vector<std::string>{"Schicke meinen Namen...", "Ich soll mein Bild schicken",
                                        "Warten auf Spielleiter..."}));
    annaRequest = leader.RequestNamed("Anna");
    bertRequest = leader.RequestNamed("Bert");
    const int carlaRequest = leader.RequestNamed("Carla");
    EXPECT_EQ(leader.net.Pending(), (std::vector<int>{annaRequest, bertRequest, carlaRequest}));
    EXPECT_EQ(leader.net.Requests()[annaRequest - 1].address, "127.0.0.1");
    const auto& annaPicture = *leader.net.Requests()[annaRequest - 1].picture;
    EXPECT_EQ(annaPicture.width, 100);
    EXPECT_NEAR(int(annaPicture.pixels[5050] >> 16 & 0xFF), 0xFF, 8) << "red after JPEG";

    // Carla is seated and taken off again; she sends her name anew and waits once more.
    ASSERT_TRUE(leader.net.SeatRequest(carlaRequest, 2));
    EXPECT_FALSE(leader.IsPending(carlaRequest));
    leader.net.ReleaseDialogSeat(2);
    ASSERT_TRUE(RunUntil({&leader, &carla}, [&] {
        return carla.SaidStatus("Schicke Namen erneut...") && leader.IsPending(carlaRequest);
    }));
    EXPECT_TRUE(carla.SaidStatus("Der Spielleiter hat Ihnen die Spielernummer 2 gegeben."));
    EXPECT_TRUE(carla.SaidStatus("Der Spielleiter hat Sie aus der Spielerliste entfernt."));

    // Dialog seats 3 and 4, seat 2 left empty: they play as players 2 and 3.
    ASSERT_TRUE(leader.net.SeatRequest(annaRequest, 3));
    ASSERT_TRUE(leader.net.SeatRequest(bertRequest, 4));
    EXPECT_EQ(leader.net.DialogSeatRequest(3), annaRequest);
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert},
                         [&] { return anna.state.localSeat == 3 && bert.state.localSeat == 4; }));

    StartFromLeader({{"Anna", annaRequest}, {"Bert", bertRequest}});
    EXPECT_EQ(leader.state.phase, TurnPhase::Idle) << "the leader waits for its seats";
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert, &carla}, [&] {
        return anna.starts == 1 && bert.starts == 1 && carla.joinsEnded == 1;
    }));
    EXPECT_TRUE(carla.SaidStatus("Der Spielleiter hat das Spiel leider ohne Sie begonnen."));
    EXPECT_EQ(carla.state.netMode, NetMode::Local);

    EXPECT_EQ(anna.state.localSeat, 2);
    EXPECT_EQ(bert.state.localSeat, 3);
    for (Copy* copy : {&anna, &bert}) {
        const GameState& state = copy->state;
        EXPECT_EQ(state.playerCount, 3);
        EXPECT_EQ(state.variant, Variant::Classic);
        EXPECT_EQ(state.players[1].name, "Robo");
        EXPECT_EQ(state.players[2].name, "Anna");
        EXPECT_EQ(state.players[3].name, "Bert");
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(state.players[p].isRemote, p != state.localSeat);
            ASSERT_TRUE(state.players[p].picture) << "seat " << p;
            EXPECT_EQ(state.players[p].picture->width, 100);
        }
        EXPECT_TRUE(copy->SaidStatus("Anzahl Spieler empfangen: 3"));
        EXPECT_TRUE(copy->SaidStatus("Bild von Spieler 1 erhalten"));
    }
    EXPECT_EQ(leader.net.SenderSeat(leader.net.Requests()[bertRequest - 1].socket), 3);

    // A copy asking to join now is told that a game runs, and is not recorded.
    Copy late{5};
    late.net.SetOwnPlayer("Dora", nullptr);
    ASSERT_TRUE(late.net.Join("127.0.0.1", Port()));
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert, &late}, [&] { return late.joinsEnded == 1; }));
    EXPECT_EQ(late.status, (std::vector<std::string>{"Da läuft schon ein Spiel"}));
    EXPECT_EQ(late.state.netMode, NetMode::Local);
    EXPECT_EQ(leader.net.Requests().size(), 3u);

    PlayToTheEndInAgreement();
    EXPECT_EQ(leader.state.nextPlace, 4);
    EXPECT_GT(Count(anna.host.sent, kMsgRoll), 0) << "Anna's rolls went to the leader";
    EXPECT_GT(Count(anna.host.sent, kMsgMove), 0);
    EXPECT_GT(Count(leader.host.sent, kMsgRoll), 0) << "the computer's rolls went out";
    for (Copy* copy : {&leader, &anna, &bert}) {
        EXPECT_EQ(copy->state.netMode, NetMode::Local) << "back to local after the game";
        EXPECT_TRUE(copy->host.messages.empty());
    }
}

// Without a seat of its own the leader still takes part in every synchronisation point: it
// tells the others to go on only once its own engine got there, also when that engine lags
// behind the copies (here it handles messages but does not tick for a while after a move).
TEST_F(NetGameTest, LeaderWithoutASeatOfItsOwnPlaysAWholeGame) {
    JoinTwoAndStart(false);
    ASSERT_EQ(leader.state.playerCount, 2);
    EXPECT_EQ(anna.state.localSeat, 1);
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert}, [&] {
        return leader.state.phase == TurnPhase::AwaitMove && leader.state.moveDone;
    }));
    RunUntil(
        {&anna, &bert}, [] { return false; }, 300);
    PlayToTheEndInAgreement();
    EXPECT_EQ(leader.state.nextPlace, 3);
}

// A copy whose engine has not ticked since it reported the turn start gets the go-ahead and
// the roll at once; the roll waits until its own engine has offered it.
TEST_F(NetGameTest, RollThatComesBeforeTheDieIsOfferedWaitsForIt) {
    JoinTwoAndStart();
    const int seat = anna.state.localSeat;
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert}, [&] {
        return anna.state.phase == TurnPhase::OfferRoll && anna.state.players[seat].ackTurn;
    }));
    ASSERT_TRUE(RunUntil({&leader, &bert}, [&] { return bert.state.dice != 0; }));
    RunUntil(
        {&leader, &bert}, [] { return false; }, 100);
    PlayToTheEndInAgreement();
}

// With a finished seat passed over, the joining copies reach the next turn start and report it
// while the leader, which told them to go on, has not moved past the last one yet. Their
// reports count for the next turn start, and the game goes on.
TEST_F(NetGameTest, TurnStartReportedBeforeTheLeaderPassedTheLastOneCounts) {
    JoinTwoAndStart();
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert}, [&] {
        return leader.state.currentPlayer == 2 && anna.state.currentPlayer == 2 &&
               bert.state.currentPlayer == 2;
    }));
    for (Copy* copy : {&leader, &anna, &bert}) {
        GameState& state = copy->state;
        for (int f = 1; f <= state.board.figureCount; ++f)
            state.players[1].figures[f] = FirstGoalOf(state.board, 1) + f - 1;
        ASSERT_TRUE(AllInGoal(state, 1));
        state.players[1].place = 1;
        state.nextPlace = 2;
    }
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert}, [&] {
        return leader.state.currentPlayer == 1 && leader.state.phase == TurnPhase::OfferRoll &&
               leader.state.players[kOwnCopy].ackTurn;
    }));
    const auto reachedAnnasTurn = [](const Copy& copy) {
        return copy.state.currentPlayer == 2 && copy.state.phase == TurnPhase::OfferRoll &&
               copy.state.players[copy.state.localSeat].ackTurn;
    };
    ASSERT_TRUE(
        RunUntil({&anna, &bert}, [&] { return reachedAnnasTurn(anna) && reachedAnnasTurn(bert); }))
        << Describe(leader) << Describe(anna) << Describe(bert);
    const GameState& lead = leader.state;
    ASSERT_TRUE(RunUntil(
        {&leader, &anna, &bert},
        [&] {
            return lead.currentPlayer != 1 &&
                   !(lead.currentPlayer == 2 && lead.phase == TurnPhase::OfferRoll);
        },
        5000))
        << Describe(leader) << Describe(anna) << Describe(bert);
    PlayToTheEndInAgreement();
}

// Watches the leader's strong seat 1: which figure it chose at each ordinary move, and whether
// that figure moved.
class StrongSeatWatch : public GameObserver {
public:
    explicit StrongSeatWatch(GameState& state, const RuleSettings& rules)
        : state_(state)
        , rules_(rules) {}
    void OnPhaseHandled(TurnPhase phase) override {
        // The computer clicks in this tick's handler once every other seat is ready.
        if (phase != TurnPhase::AwaitMove || state_.currentPlayer != 1 || state_.moveDone ||
            state_.clickMode != ClickMode::Move || !OtherSeatsReady(state_))
            return;
        chosen_ = StrongChoice(state_, rules_);
        GameState standard = state_;
        differs_ = ComputerChoice(standard) != chosen_;
    }
    void OnMove(int player, int figure, int, int) override {
        if (player != 1 || chosen_ == 0)
            return;
        ++decisions;
        followed += figure == chosen_ ? 1 : 0;
        unlikeStandard += differs_ ? 1 : 0;
        chosen_ = 0;
    }
    int decisions = 0;
    int followed = 0;
    int unlikeStandard = 0;

private:
    GameState& state_;
    const RuleSettings& rules_;
    int chosen_ = 0;
    bool differs_ = false;
};

TEST_F(NetGameTest, AStrongComputerSeatIsPlayedOnTheLeader) {
    JoinAs(anna, "Anna", 0xFF0000);
    annaRequest = leader.RequestNamed("Anna");
    ASSERT_TRUE(leader.net.SeatRequest(annaRequest, 2));
    ASSERT_TRUE(RunUntil({&leader, &anna}, [&] { return anna.state.localSeat == 2; }));
    StrongSeatWatch watch(leader.state, leader.rules);
    leader.ctx.observer = &watch;
    StartFromLeader({{"Anna", annaRequest}}, true, ComputerStrength::Strong);
    ASSERT_TRUE(
        RunUntil({&leader, &anna}, [&] { return !leader.state.running && !anna.state.running; }))
        << Describe(leader) << Describe(anna);
    // Anna's copy only replays the leader's moves: it does not know how Robo plays.
    EXPECT_EQ(anna.state.players[1].strength, ComputerStrength::Normal);
    ExpectSameGame(leader.state, anna.state, "Anna's copy");
    EXPECT_GT(watch.decisions, 5);
    EXPECT_EQ(watch.followed, watch.decisions);
    EXPECT_GT(watch.unlikeStandard, 0);
    EXPECT_TRUE(anna.host.messages.empty());
}

TEST_F(NetGameTest, AbortFromAJoiningCopyReachesEveryone) {
    JoinTwoAndStart();
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert}, [&] { return leader.state.currentPlayer == 2; }));
    anna.net.Abort();
    anna.state.running = false;
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert},
                         [&] { return !leader.state.running && !bert.state.running; }));
    ASSERT_EQ(leader.host.messages.size(), 1u);
    EXPECT_EQ(leader.host.messages[0].text, "Spieler 2 hat das Spiel abgebrochen.");
    EXPECT_EQ(leader.host.messages[0].caption, "Hinweis");
    ASSERT_EQ(bert.host.messages.size(), 1u) << Describe(bert);
    EXPECT_EQ(bert.host.messages[0].text,
              "Der Spielleiter oder ein anderer Teilnehmer hat das Spiel abgebrochen.");
    EXPECT_EQ(bert.joinsEnded, 1) << "Anfrage senden is usable again";
    for (Copy* copy : {&leader, &anna, &bert})
        EXPECT_EQ(copy->state.netMode, NetMode::Local);
}

TEST_F(NetGameTest, AbortFromTheLeaderReachesEveryone) {
    JoinTwoAndStart();
    leader.net.Abort();
    leader.state.running = false;
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert},
                         [&] { return !anna.state.running && !bert.state.running; }));
    EXPECT_EQ(anna.host.messages.size(), 1u);
    EXPECT_EQ(bert.host.messages.size(), 1u);
}

TEST_F(NetGameTest, WithdrawnRequestsLeaveTheListOrFreeTheirSeat) {
    JoinAs(anna, "Anna", 0xFF0000);
    JoinAs(bert, "Bert", 0x00FF00);
    annaRequest = leader.RequestNamed("Anna");
    bertRequest = leader.RequestNamed("Bert");
    ASSERT_TRUE(leader.net.SeatRequest(bertRequest, 1));
    anna.net.Withdraw();
    bert.net.Withdraw();
    EXPECT_EQ(anna.state.netMode, NetMode::Local);
    ASSERT_TRUE(RunUntil({&leader}, [&] { return !leader.released.empty(); }));
    ASSERT_TRUE(RunUntil({&leader}, [&] { return leader.net.Pending().empty(); }));
    EXPECT_EQ(leader.released, (std::vector<std::pair<int, int>>{{1, bertRequest}}));
    EXPECT_EQ(leader.net.DialogSeatRequest(1), 0);
}

TEST_F(NetGameTest, LeaderWithoutNetworkSeatsStartsAtOnceAsALocalGame) {
    StartFromLeader({});
    EXPECT_EQ(leader.state.phase, TurnPhase::OfferRoll);
    EXPECT_EQ(leader.state.netMode, NetMode::Local);
    EXPECT_FALSE(leader.net.IsListening());
}

TEST_F(NetGameTest, ListeningStopsAndStartsAgainOnTheSamePort) {
    const std::uint16_t port = Port();
    leader.net.StopListening();
    EXPECT_EQ(leader.state.netMode, NetMode::Local);
    Copy other{9};
    EXPECT_FALSE(other.net.Join("127.0.0.1", port));
    EXPECT_EQ(other.host.messages.at(0).caption, "Verbindungsfehler");
    EXPECT_EQ(other.state.netMode, NetMode::Local);
    ASSERT_TRUE(leader.net.StartListening(port));
    EXPECT_EQ(leader.state.netMode, NetMode::Leader);
}

} // namespace
