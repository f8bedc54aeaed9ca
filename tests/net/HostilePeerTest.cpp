#include "tests/net/NetGameFixture.h"
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "game/net/Transport.h"

using namespace zorbel;
using namespace zorbel::testing;

namespace {

std::vector<std::uint8_t> Code(int code) {
    std::vector<std::uint8_t> message(6, 0);
    message[0] = static_cast<std::uint8_t>(code);
    message[1] = 6;
    return message;
}

std::vector<std::uint8_t> Text(int code, const std::string& text) {
    std::vector<std::uint8_t> message(text.size() + 7, 0);
    message[0] = static_cast<std::uint8_t>(code);
    WriteLe(&message[1], static_cast<std::uint32_t>(text.size() + 1), 4);
    std::copy(text.begin(), text.end(), message.begin() + 5);
    return message;
}

// A data frame whose header says what the caller wants, carrying `length` bytes.
std::vector<std::uint8_t> Forged(std::uint32_t id, std::uint16_t chunk, std::uint32_t total,
                                 std::uint16_t length, bool last) {
    const std::vector<std::uint8_t> bytes(length, 0x5A);
    return EncodeDataFrame({id, chunk, total, length, last}, bytes.data());
}

int MessagesWithCode(const StreamFrames& frames, int code) {
    return static_cast<int>(
        std::count_if(frames.messages.begin(), frames.messages.end(),
                      [&](const auto& m) { return !m.empty() && m[0] == code; }));
}

class HostilePeerTest : public NetGameFixture {
protected:
    // Sends the bytes from a raw connection and runs the leader until `replies` frames came
    // back. The joined copies do not tick meanwhile, so the game waits for them.
    StreamFrames SendAndCollect(RawPeer& raw, const std::vector<std::uint8_t>& bytes,
                                std::size_t acks, int codeExpected = 0) {
        std::vector<std::uint8_t> inbox;
        raw.Send(bytes);
        RunUntil({&leader}, [&] {
            raw.DrainInto(inbox);
            const StreamFrames frames = SplitStream(inbox);
            return frames.acks.size() >= acks &&
                   (codeExpected == 0 || MessagesWithCode(frames, codeExpected) > 0);
        });
        // What else arrives in a few more rounds belongs to the same answer.
        RunUntil(
            {&leader}, [] { return false; }, 100);
        raw.DrainInto(inbox);
        return SplitStream(inbox);
    }
};

TEST_F(HostilePeerTest, MalformedFramesAndMessagesLeaveTheGameRunning) {
    // A peer that asked for a seat before the game and never got one.
    RawPeer raw;
    ASSERT_TRUE(raw.Connect(Port()));
    StreamFrames answer = SendAndCollect(raw, DataFrame(1, Code(1)), 1, 2);
    EXPECT_EQ(MessagesWithCode(answer, 2), 1);
    JoinTwoAndStart();

    // A join request during the game is refused; the peer stays unrecorded.
    RawPeer late;
    ASSERT_TRUE(late.Connect(Port()));
    answer = SendAndCollect(late, DataFrame(1, Code(1)), 1, 65);
    EXPECT_EQ(MessagesWithCode(answer, 65), 1);
    EXPECT_EQ(leader.net.Requests().size(), 3u);

    // Frames that do not fit their message are dropped without an acknowledgement.
    std::vector<std::uint8_t> forged;
    for (const auto& frame : {
             Forged(50, 1, 100, 100, true),                     // no message is open
             Forged(51, 0, 5u << 20, kChunkBytes, false),       // longer than allowed
             Forged(52, 0, 5, 10, true),                        // more bytes than the total
             Forged(53, 0, 100, 40, true),                      // last, but bytes missing
             Forged(54, 0, 100, 40, false),                     // short chunk, not last
             Forged(55, 0, 0, 0, true),                         // empty message
             Forged(56, 0, 3000, kChunkBytes, false),           // opens a message ...
             Forged(56, 2, 3000, 450, true),                    // ... skips chunk 1
             Forged(56, 1, 3000, 450, true),                    // ... now nothing is open
             EncodeAckFrame({0, 0}), EncodeAckFrame({9999, 3}), // acknowledgements of
             EncodeAckFrame({1, 0}), EncodeAckFrame({2, 7}),    // nothing this peer has
         })
        forged.insert(forged.end(), frame.begin(), frame.end());
    // Then one good message: its acknowledgement is the only one.
    const auto probe = DataFrame(60, Code(200));
    forged.insert(forged.end(), probe.begin(), probe.end());
    answer = SendAndCollect(raw, forged, 2);
    ASSERT_EQ(answer.acks.size(), 2u);
    EXPECT_EQ(answer.acks[0].id, 56u) << "only the opening chunk of the skipped message";
    EXPECT_EQ(answer.acks[1].id, 60u);

    // Well-framed messages that must not act: unknown codes, texts without their zero,
    // game messages from a connection without a seat, pictures that do not decode. All but
    // the names, pictures and the withdrawal are dropped before they reach the game.
    std::vector<std::vector<std::uint8_t>> messages = {
        {21},
        {3, 0xFF, 0xFF, 0xFF, 0xFF, 'x', 0},
        {3, 3, 0, 0, 0, 'a', 'b', 'c'},
        Text(21, "6"),
        Text(61, "11"),
        Text(3, std::string(300, 'n')),
        Code(74),
        Code(62),
        Code(76),
        Code(78),
        Code(81),
        Code(59),
        Code(55),
        Code(57),
        Code(67),
        Code(70),
        Code(66),
        Code(64),
        Code(60),
        Code(79),
        Code(63),
        PictureMessage(69, {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0x7F, 0xFF, 0x7F, 0xFF, 3}),
        PictureMessage(69, std::vector<std::uint8_t>(500, 0x42)),
        {69, 0xFF, 0xFF, 0, 0, 0, 1, 2, 3},
    };
    std::vector<std::uint8_t> burst;
    std::uint32_t id = 100;
    for (const auto& message : messages) {
        const auto frame = DataFrame(id++, message);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    answer = SendAndCollect(raw, burst, messages.size());
    EXPECT_EQ(answer.acks.size(), messages.size());
    EXPECT_EQ(MessagesWithCode(answer, 6), 3) << "a picture is answered even when refused";
    EXPECT_EQ(answer.messages.size(), 3u) << "nothing else is answered";
    EXPECT_TRUE(leader.state.running);
    EXPECT_EQ(leader.state.netMode, NetMode::Leader);

    // A frame longer than a chunk cannot be framed: that connection alone is closed.
    raw.Send(Forged(70, 0, 4000, 2551, false));
    std::vector<std::uint8_t> inbox;
    EXPECT_TRUE(RunUntil({&leader, &anna, &bert}, [&] { return !raw.DrainInto(inbox); }));

    // A peer cannot make the leader hold more than two largest messages open.
    RawPeer hoarder;
    ASSERT_TRUE(hoarder.Connect(Port()));
    std::vector<std::uint8_t> opened;
    for (std::uint32_t big = 1; big <= 3; ++big) {
        const auto frame = Forged(big, 0, kMaxMessageBytes, kChunkBytes, false);
        opened.insert(opened.end(), frame.begin(), frame.end());
    }
    answer = SendAndCollect(hoarder, opened, 2);
    EXPECT_EQ(answer.acks.size(), 2u);

    // The seated copy itself tries what is not its turn or not a real roll or move.
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert},
                         [&] { return leader.state.currentPlayer == 1 && leader.state.running; }))
        << Describe(leader) << Describe(anna) << Describe(bert);
    anna.net.SendTextToLeader(kMsgRoll, "6");
    anna.net.SendTextToLeader(kMsgRoll, "9");
    anna.net.SendTextToLeader(kMsgMove, "11");
    anna.net.SendTextToLeader(kMsgMove, "29");
    anna.net.SendTextToLeader(kMsgMove, "2");
    anna.net.SendTextToLeader(3, "Eve");

    ASSERT_TRUE(RunUntil(
        {&leader, &anna, &bert},
        [&] { return !leader.state.running && !anna.state.running && !bert.state.running; }))
        << Describe(leader) << Describe(anna) << Describe(bert);
    for (const GameState* copy : {&anna.state, &bert.state}) {
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(copy->players[p].figures, leader.state.players[p].figures);
            EXPECT_EQ(copy->players[p].points, leader.state.players[p].points);
            EXPECT_EQ(copy->players[p].place, leader.state.players[p].place);
        }
        EXPECT_EQ(copy->timesCaptured, leader.state.timesCaptured);
    }
    EXPECT_EQ(leader.state.nextPlace, 4) << "the game went on to its end";
    EXPECT_TRUE(leader.host.messages.empty()) << leader.host.messages[0].text;
}

// Joins a raw peer as a copy that asked for a seat: the leader answers with "recorded".
void AskForSeat(RawPeer& raw, Copy& leader) {
    std::vector<std::uint8_t> inbox;
    raw.Send(DataFrame(1, Code(1)));
    ASSERT_TRUE(RunUntil({&leader}, [&] {
        raw.DrainInto(inbox);
        return MessagesWithCode(SplitStream(inbox), 2) == 1;
    }));
}

// Runs the leader until the other side has closed the raw peer's connection.
bool ClosedByLeader(Copy& leader, RawPeer& raw) {
    std::vector<std::uint8_t> inbox;
    return RunUntil({&leader}, [&] { return !raw.DrainInto(inbox); });
}

// The outgoing table serves every peer: a stranger cannot make the leader queue anything but
// the answer to a join request, a peer that does not acknowledge what it is sent is dropped
// before it holds more than its share, and what waits for a peer that has gone is freed.
TEST_F(HostilePeerTest, NoPeerCanExhaustTheOutgoingTable) {
    const auto picture = PictureMessage(69, EncodePicture(TestPicture(0x808080).get()));
    std::vector<std::uint8_t> pictures;
    for (std::uint32_t id = 2; id <= 311; ++id) {
        const auto frames = DataFrames(id, picture);
        pictures.insert(pictures.end(), frames.begin(), frames.end());
    }
    RawPeer stranger;
    ASSERT_TRUE(stranger.Connect(Port()));
    BackgroundSend strangerPictures(stranger, pictures);

    RawPeer asking;
    ASSERT_TRUE(asking.Connect(Port()));
    AskForSeat(asking, leader);
    {
        BackgroundSend askingPictures(asking, pictures);
        EXPECT_TRUE(ClosedByLeader(leader, asking));
    }

    // More copies than the table has entries ask for a seat and go before acknowledging.
    for (int peer = 0; peer < Transport::kOutgoingEntries + 10; ++peer) {
        RawPeer passing;
        ASSERT_TRUE(passing.Connect(Port()));
        AskForSeat(passing, leader);
        passing.Close();
        ASSERT_TRUE(RunUntil({&leader}, [&] {
            for (int request = 1; request <= int(leader.net.Requests().size()); ++request) {
                if (leader.net.RequestConnected(request))
                    return false;
            }
            return true;
        }));
    }

    JoinTwoAndStart();
    ExpectPlayGoesOn();
}

// 100,000 tiny messages, of a code nobody may send and of one a seat-asking copy may send:
// both flooders are dropped and the leader goes on answering the others at once.
TEST_F(HostilePeerTest, FloodersAreDroppedAndTheLeaderStaysResponsive) {
    constexpr std::uint32_t kFlood = 100000;
    const auto flood = [](int code) {
        std::vector<std::uint8_t> bytes;
        for (std::uint32_t id = 2; id < 2 + kFlood; ++id) {
            const auto frame = DataFrame(id, Code(code));
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
        return bytes;
    };
    RawPeer stranger;
    ASSERT_TRUE(stranger.Connect(Port()));
    RawPeer asking;
    ASSERT_TRUE(asking.Connect(Port()));
    AskForSeat(asking, leader);
    {
        BackgroundSend unknown(stranger, flood(200));
        BackgroundSend withdrawals(asking, flood(66));
        EXPECT_TRUE(ClosedByLeader(leader, stranger));
        EXPECT_TRUE(ClosedByLeader(leader, asking));
    }
    JoinTwoAndStart();
    ExpectPlayGoesOn();
}

// Connections that never ask for a seat do not count against the limit of peers, and are
// closed after a while; so is one that stalls in the middle of a frame.
TEST_F(HostilePeerTest, IdleConnectionsNeitherKeepOthersOutNorStay) {
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 2 * Transport::kMaxPeers; ++i) {
        idle.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(idle.back()->Connect(Port()));
    }
    JoinTwoAndStart();

    leader.net.SetStrangerTimeout(std::chrono::milliseconds(200));
    RawPeer silent;
    ASSERT_TRUE(silent.Connect(Port()));
    RawPeer stalled;
    ASSERT_TRUE(stalled.Connect(Port()));
    const auto frame = DataFrame(1, Code(1));
    stalled.Send(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 9));
    EXPECT_TRUE(ClosedByLeader(leader, silent));
    EXPECT_TRUE(ClosedByLeader(leader, stalled));
    ExpectPlayGoesOn();
}

// A peer whose complete messages the game has not taken yet is not read any further once they
// fill its budget; memory stays bounded while the user-interface thread is busy elsewhere.
TEST_F(HostilePeerTest, MessagesWaitingForTheGameAreBoundedPerPeer) {
    RawPeer hoarder;
    ASSERT_TRUE(hoarder.Connect(Port()));
    AskForSeat(hoarder, leader);
    const std::size_t messageBytes = 1u << 20;
    const auto name = Text(3, std::string(messageBytes - 7, 'x'));
    std::vector<std::uint8_t> names;
    constexpr std::uint32_t kNames = 40;
    for (std::uint32_t id = 2; id < 2 + kNames; ++id) {
        const auto frames = DataFrames(id, name);
        names.insert(names.end(), frames.begin(), frames.end());
    }
    {
        BackgroundSend send(hoarder, names);
        // Nothing is handed over meanwhile: only the receive side runs. It acknowledges each
        // chunk it takes, until it stops reading.
        std::size_t acknowledged = 0;
        while (hoarder.Receive(kAckFrameBytes, 500).size() == kAckFrameBytes)
            ++acknowledged;
        const std::size_t chunksPerName = (name.size() + kChunkBytes - 1) / kChunkBytes;
        EXPECT_LE(acknowledged * kChunkBytes,
                  Transport::kBytesPerConnection + 2 * chunksPerName * kChunkBytes);
        EXPECT_LT(acknowledged, kNames * chunksPerName);
    }
    JoinTwoAndStart();
    ExpectPlayGoesOn();
}

// A well-formed move the rules refuse, sent by a seated copy, is dropped by the leader and
// goes to nobody else: refusal boxes belong to the copy whose player clicked.
TEST_F(HostilePeerTest, RefusedMoveOfAnotherCopyOpensNoBoxAnywhere) {
    JoinTwoAndStart();
    const int seat = anna.state.localSeat;
    const auto refusedFigure = [&](const GameState& state) {
        for (int figure = 1; figure <= state.board.figureCount; ++figure) {
            if (!MoveAllowed(state, seat, figure))
                return figure;
        }
        return 0;
    };
    // Anna waits as soon as one of her figures may not move.
    bool sent = false;
    anna.holdOwnMove = [&] {
        return !sent && refusedFigure(anna.state) != 0;
    };
    ASSERT_TRUE(RunUntil({&leader, &anna, &bert},
                         [&] {
                             const GameState& state = leader.state;
                             return state.phase == TurnPhase::AwaitMove &&
                                    state.currentPlayer == seat && !state.moveDone &&
                                    refusedFigure(state) != 0;
                         }))
        << Describe(leader) << Describe(anna);
    const int figure = refusedFigure(leader.state);
    anna.net.SendTextToLeader(kMsgMove, std::to_string(seat) + std::to_string(figure));
    const auto figures = leader.state.players[seat].figures;
    RunUntil(
        {&leader, &anna, &bert}, [] { return false; }, 200);
    EXPECT_FALSE(leader.state.moveDone);
    EXPECT_EQ(leader.state.players[seat].figures, figures);
    sent = true;

    PlayToTheEndInAgreement();
    for (const Copy* copy : {&leader, &anna, &bert})
        EXPECT_TRUE(copy->host.messages.empty()) << copy->host.messages[0].text;
}

// A leader that sends what a joining copy must not take: out-of-range counts, seats, variants,
// names, pictures, rolls and moves.
TEST(HostileLeaderTest, JoiningCopyTakesOnlyWellFormedAnswers) {
    RawPeer leader;
    const std::uint16_t port = leader.Listen();
    Copy anna{7};
    anna.net.SetOwnPlayer("Anna", TestPicture(0xFF0000));
    ASSERT_TRUE(anna.net.Join("127.0.0.1", port));
    ASSERT_TRUE(leader.Accept());

    std::vector<std::uint8_t> inbox;
    std::uint32_t id = 1;
    const auto send = [&](std::initializer_list<std::vector<std::uint8_t>> messages) {
        for (const auto& message : messages)
            leader.Send(DataFrame(id++, message));
        RunUntil(
            {&anna}, [] { return false; }, 150);
        leader.DrainInto(inbox);
    };
    send({Code(2), Code(49), Code(54)});
    send({Text(56, "9"), Text(56, "0"), Text(56, "x"), Text(56, "1"), {56, 2, 0, 0, 0, '3'}});
    EXPECT_EQ(anna.state.playerCount, 0);
    send({Text(56, "3")});
    send({Text(58, "A,B"), Text(58, "A,B,C,D"), Text(58, "R," + std::string(300, 'x') + ",C")});
    EXPECT_FALSE(anna.SaidStatus("Spielerdaten wurden empfangen"));
    send({Text(58, "Robo#,X,Bert")});
    send({Text(68, "4"), Text(68, "-1"), Text(68, "1")});
    const auto jpeg = EncodePicture(TestPicture(0x00FF00).get());
    send({PictureMessage(13, std::vector<std::uint8_t>(300, 0x42)), PictureMessage(13, jpeg),
          PictureMessage(14, jpeg), PictureMessage(16, jpeg), PictureMessage(15, jpeg)});
    send({Code(60)});

    const GameState& state = anna.state;
    EXPECT_EQ(anna.starts, 1);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.playerCount, 3);
    EXPECT_EQ(state.localSeat, 2);
    EXPECT_EQ(state.variant, Variant::Long5);
    EXPECT_TRUE(state.players[1].isComputer);
    EXPECT_FALSE(state.players[1].picture) << "the picture that did not decode";
    EXPECT_EQ(state.players[2].name, "X");
    EXPECT_FALSE(state.players[2].isRemote);
    ASSERT_TRUE(state.players[3].picture);
    const auto said = std::count(anna.status.begin(), anna.status.end(),
                                 std::string("Bild von Spieler 1 erhalten"));
    EXPECT_EQ(said, 1);

    const auto figures = state.players;
    send({Text(21, "0"),
          Text(21, "7"),
          Text(61, "99"),
          Text(61, "2"),
          Text(61, "21"),
          Text(61, "15"),
          {21, 2, 0, 0, 0, '6'},
          {200},
          Code(65)});
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(state.players[p].figures, figures[p].figures);
    EXPECT_EQ(state.dice, 0);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.netMode, NetMode::Client);

    const StreamFrames frames = SplitStream(inbox);
    for (int code : {1, 3, 55, 57, 67, 70, 72, 59})
        EXPECT_EQ(MessagesWithCode(frames, code), 1) << code;
    EXPECT_EQ(MessagesWithCode(frames, 71), 0) << "its own picture is not asked for";
}

} // namespace
