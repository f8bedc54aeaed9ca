#include "game/core/MoveRules.h"
#include "game/core/ProtocolCodes.h"
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "game/net/Transport.h"
#include "tests/net/NetGameFixture.h"

using namespace zorbel;
using namespace zorbel::testing;

namespace {

std::vector<std::uint8_t> code(int code) {
    std::vector<std::uint8_t> message(6, 0);
    message[0] = static_cast<std::uint8_t>(code);
    message[1] = 6;
    return message;
}

std::vector<std::uint8_t> text(int code, const std::string& text) {
    std::vector<std::uint8_t> message(text.size() + 7, 0);
    message[0] = static_cast<std::uint8_t>(code);
    zorbel::net::writeLe(&message[1], static_cast<std::uint32_t>(text.size() + 1), 4);
    std::copy(text.begin(), text.end(), message.begin() + 5);
    return message;
}

// A data frame whose header says what the caller wants, carrying `length` bytes.
std::vector<std::uint8_t> forgedFrame(std::uint32_t id, std::uint16_t chunk, std::uint32_t total,
                                      std::uint16_t length, bool last) {
    const std::vector<std::uint8_t> bytes(length, 0x5A);
    return zorbel::net::encodeDataFrame({id, chunk, total, length, last}, bytes.data());
}

int messagesWithCode(const StreamFrames& frames, int code) {
    return static_cast<int>(
        std::count_if(frames.messages.begin(), frames.messages.end(),
                      [&](const auto& m) { return !m.empty() && m[0] == code; }));
}

class HostilePeerTest : public NetGameFixture {
protected:
    // Sends the bytes from a raw connection and runs the leader until `replies` frames came
    // back. The joined copies do not tick meanwhile, so the game waits for them.
    StreamFrames sendAndCollect(RawPeer& raw, const std::vector<std::uint8_t>& bytes,
                                std::size_t acks, int codeExpected = 0) {
        std::vector<std::uint8_t> inbox;
        raw.send(bytes);
        runUntil({&leader_}, [&] {
            raw.drainInto(inbox);
            const StreamFrames frames = splitStream(inbox);
            return frames.acks.size() >= acks &&
                   (codeExpected == 0 || messagesWithCode(frames, codeExpected) > 0);
        });
        // What else arrives in a few more rounds belongs to the same answer.
        runUntil(
            {&leader_}, [] { return false; }, 100);
        raw.drainInto(inbox);
        return splitStream(inbox);
    }
};

TEST_F(HostilePeerTest, MalformedFramesAndMessagesLeaveTheGameRunning) {
    // A peer that asked for a seat before the game, sent its name and picture and never got
    // a seat.
    RawPeer raw;
    ASSERT_TRUE(raw.connect(port()));
    StreamFrames answer = sendAndCollect(raw, dataFrame(1, code(1)), 1, 2);
    EXPECT_EQ(messagesWithCode(answer, 2), 1);
    const auto ownPicture =
        zorbel::net::pictureMessage(69, zorbel::net::encodePicture(testPicture(0x808080).get()));
    const auto pictureFrames = dataFrames(3, ownPicture);
    answer = sendAndCollect(raw, join(dataFrame(2, text(3, "Eve")), pictureFrames),
                            1 + splitStream(pictureFrames).messages.size(), 6);
    EXPECT_EQ(messagesWithCode(answer, 6), 1);
    joinTwoAndStart();

    // A join request during the game is refused; the peer stays unrecorded.
    RawPeer late;
    ASSERT_TRUE(late.connect(port()));
    answer = sendAndCollect(late, dataFrame(1, code(1)), 1, 65);
    EXPECT_EQ(messagesWithCode(answer, 65), 1);
    EXPECT_EQ(leader_.net.requests().size(), 3u);

    // Frames that do not fit their message are dropped without an acknowledgement.
    std::vector<std::uint8_t> forged;
    for (const auto& frame : {
             forgedFrame(50, 1, 100, 100, true),                            // no message is open
             forgedFrame(51, 0, 5u << 20, zorbel::net::kChunkBytes, false), // longer than allowed
             forgedFrame(52, 0, 5, 10, true),                           // more bytes than the total
             forgedFrame(53, 0, 100, 40, true),                         // last, but bytes missing
             forgedFrame(54, 0, 100, 40, false),                        // short chunk, not last
             forgedFrame(55, 0, 0, 0, true),                            // empty message
             forgedFrame(56, 0, 3000, zorbel::net::kChunkBytes, false), // opens a message ...
             forgedFrame(56, 2, 3000, 450, true),                       // ... skips chunk 1
             forgedFrame(56, 1, 3000, 450, true),                       // ... now nothing is open
             zorbel::net::encodeAckFrame({0, 0}),
             zorbel::net::encodeAckFrame({9999, 3}), // acknowledgements of
             zorbel::net::encodeAckFrame({1, 0}),
             zorbel::net::encodeAckFrame({2, 7}), // nothing this peer has
         })
        forged.insert(forged.end(), frame.begin(), frame.end());
    // Then one good message: its acknowledgement is the only one.
    const auto probe = dataFrame(60, code(200));
    forged.insert(forged.end(), probe.begin(), probe.end());
    answer = sendAndCollect(raw, forged, 2);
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
        text(21, "6"),
        text(61, "11"),
        text(3, std::string(300, 'n')),
        code(74),
        code(62),
        code(76),
        code(78),
        code(81),
        code(59),
        code(55),
        code(57),
        code(67),
        code(70),
        code(66),
        code(64),
        code(60),
        code(79),
        code(63),
        zorbel::net::pictureMessage(69,
                                    {0xFF, 0xD8, 0xFF, 0xC0, 0, 11, 8, 0x7F, 0xFF, 0x7F, 0xFF, 3}),
        zorbel::net::pictureMessage(69, std::vector<std::uint8_t>(500, 0x42)),
        {69, 0xFF, 0xFF, 0, 0, 0, 1, 2, 3},
    };
    std::vector<std::uint8_t> burst;
    std::uint32_t id = 100;
    for (const auto& message : messages) {
        const auto frame = dataFrame(id++, message);
        burst.insert(burst.end(), frame.begin(), frame.end());
    }
    answer = sendAndCollect(raw, burst, messages.size());
    EXPECT_EQ(answer.acks.size(), messages.size());
    EXPECT_EQ(messagesWithCode(answer, 6), 3) << "a picture is answered even when refused";
    EXPECT_EQ(answer.messages.size(), 3u) << "nothing else is answered";
    EXPECT_TRUE(leader_.state.running);
    EXPECT_TRUE(leader_.net.leading());

    // A frame longer than a chunk cannot be framed: that connection alone is closed.
    raw.send(forgedFrame(70, 0, 4000, 2551, false));
    std::vector<std::uint8_t> inbox;
    EXPECT_TRUE(runUntil({&leader_, &anna_, &bert_}, [&] { return !raw.drainInto(inbox); }));

    // A peer cannot make the leader hold more than two largest messages open.
    RawPeer hoarder;
    ASSERT_TRUE(hoarder.connect(port()));
    std::vector<std::uint8_t> opened;
    for (std::uint32_t big = 1; big <= 3; ++big) {
        const auto frame =
            forgedFrame(big, 0, zorbel::net::kMaxMessageBytes, zorbel::net::kChunkBytes, false);
        opened.insert(opened.end(), frame.begin(), frame.end());
    }
    answer = sendAndCollect(hoarder, opened, 2);
    EXPECT_EQ(answer.acks.size(), 2u);

    // The seated copy itself tries what is not its turn or not a real roll or move.
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] { return leader_.state.currentPlayer == 1 && leader_.state.running; }))
        << describe(leader_) << describe(anna_) << describe(bert_);
    anna_.net.sendTextToLeader(zorbel::core::code::kRollReported, "6");
    anna_.net.sendTextToLeader(zorbel::core::code::kRollReported, "9");
    anna_.net.sendTextToLeader(zorbel::core::code::kMoveReported, "11");
    anna_.net.sendTextToLeader(zorbel::core::code::kMoveReported, "29");
    anna_.net.sendTextToLeader(zorbel::core::code::kMoveReported, "2");
    anna_.net.sendTextToLeader(3, "Eve");

    ASSERT_TRUE(runUntil(
        {&leader_, &anna_, &bert_},
        [&] { return !leader_.state.running && !anna_.state.running && !bert_.state.running; }))
        << describe(leader_) << describe(anna_) << describe(bert_);
    for (const zorbel::core::GameState* copy : {&anna_.state, &bert_.state}) {
        for (int p = 1; p <= 3; ++p) {
            EXPECT_EQ(copy->players[p].figures, leader_.state.players[p].figures);
            EXPECT_EQ(copy->players[p].points, leader_.state.players[p].points);
            EXPECT_EQ(copy->players[p].place, leader_.state.players[p].place);
        }
        EXPECT_EQ(copy->timesCaptured, leader_.state.timesCaptured);
    }
    EXPECT_EQ(leader_.state.nextPlace, 4) << "the game went on to its end";
    EXPECT_TRUE(leader_.notices.empty()) << leader_.notices[0].first;
}

// Joins a raw peer as a copy that asked for a seat: the leader answers with "recorded".
void askForSeat(RawPeer& raw, Copy& leader) {
    std::vector<std::uint8_t> inbox;
    raw.send(dataFrame(1, code(1)));
    ASSERT_TRUE(runUntil({&leader}, [&] {
        raw.drainInto(inbox);
        return messagesWithCode(splitStream(inbox), 2) == 1;
    }));
}

// Runs the leader until the other side has closed the raw peer's connection.
bool closedByLeader(Copy& leader, RawPeer& raw) {
    std::vector<std::uint8_t> inbox;
    return runUntil({&leader}, [&] { return !raw.drainInto(inbox); });
}

// The outgoing table serves every peer: a stranger cannot make the leader queue anything but
// the answer to a join request, a peer that does not acknowledge what it is sent is dropped
// before it holds more than its share, and what waits for a peer that has gone is freed.
TEST_F(HostilePeerTest, NoPeerCanExhaustTheOutgoingTable) {
    const auto picture =
        zorbel::net::pictureMessage(69, zorbel::net::encodePicture(testPicture(0x808080).get()));
    std::vector<std::uint8_t> pictures;
    for (std::uint32_t id = 2; id <= 311; ++id) {
        const auto frames = dataFrames(id, picture);
        pictures.insert(pictures.end(), frames.begin(), frames.end());
    }
    RawPeer stranger;
    ASSERT_TRUE(stranger.connect(port()));
    BackgroundSend strangerPictures(stranger, pictures);

    RawPeer asking;
    ASSERT_TRUE(asking.connect(port()));
    askForSeat(asking, leader_);
    {
        BackgroundSend askingPictures(asking, pictures);
        EXPECT_TRUE(closedByLeader(leader_, asking));
    }

    // More copies than the table has entries ask for a seat and go before acknowledging.
    for (int peer = 0; peer < zorbel::net::Transport::kOutgoingEntries + 10; ++peer) {
        RawPeer passing;
        ASSERT_TRUE(passing.connect(port()));
        askForSeat(passing, leader_);
        passing.close();
        ASSERT_TRUE(runUntil({&leader_}, [&] {
            for (int request = 1; request <= int(leader_.net.requests().size()); ++request) {
                if (leader_.net.requestConnected(request))
                    return false;
            }
            return true;
        }));
    }

    joinTwoAndStart();
    expectPlayGoesOn();
}

// 100,000 tiny messages, of a code nobody may send and of one a seat-asking copy may send:
// both flooders are dropped and the leader goes on answering the others at once.
TEST_F(HostilePeerTest, FloodersAreDroppedAndTheLeaderStaysResponsive) {
    constexpr std::uint32_t kFlood = 100000;
    const auto flood = [](int messageCode) {
        std::vector<std::uint8_t> bytes;
        for (std::uint32_t id = 2; id < 2 + kFlood; ++id) {
            const auto frame = dataFrame(id, code(messageCode));
            bytes.insert(bytes.end(), frame.begin(), frame.end());
        }
        return bytes;
    };
    RawPeer stranger;
    ASSERT_TRUE(stranger.connect(port()));
    RawPeer asking;
    ASSERT_TRUE(asking.connect(port()));
    askForSeat(asking, leader_);
    {
        BackgroundSend unknown(stranger, flood(200));
        BackgroundSend withdrawals(asking, flood(66));
        EXPECT_TRUE(closedByLeader(leader_, stranger));
        EXPECT_TRUE(closedByLeader(leader_, asking));
    }
    joinTwoAndStart();
    expectPlayGoesOn();
}

// Connections that never ask for a seat do not count against the limit of peers, and are
// closed after a while; so is one that stalls in the middle of a frame.
TEST_F(HostilePeerTest, IdleConnectionsNeitherKeepOthersOutNorStay) {
    std::vector<std::unique_ptr<RawPeer>> idle;
    for (int i = 0; i < 2 * zorbel::net::Transport::kMaxPeers; ++i) {
        idle.push_back(std::make_unique<RawPeer>());
        ASSERT_TRUE(idle.back()->connect(port()));
    }
    joinTwoAndStart();

    leader_.net.setStrangerTimeout(std::chrono::milliseconds(200));
    RawPeer silent;
    ASSERT_TRUE(silent.connect(port()));
    RawPeer stalled;
    ASSERT_TRUE(stalled.connect(port()));
    const auto frame = dataFrame(1, code(1));
    stalled.send(std::vector<std::uint8_t>(frame.begin(), frame.begin() + 9));
    EXPECT_TRUE(closedByLeader(leader_, silent));
    EXPECT_TRUE(closedByLeader(leader_, stalled));
    expectPlayGoesOn();
}

// Copies that ask for a seat and then fall silent, some before their name, some before their
// picture: each is answered, none keeps a later copy out, and each is closed once it has been
// connected as long as a stranger may be, while the copy that finished asking stays.
TEST_F(HostilePeerTest, SilentRequestersNeitherLockOthersOutNorStay) {
    struct Said {
        std::vector<std::uint8_t> message;
        int answer;
    };
    const struct {
        const char* name;
        std::vector<Said> said; // each once the answer to the one before has come
    } cases[] = {
        {"join request only", {{code(1), 2}}},
        {"join request and name", {{code(1), 2}, {text(3, "Eve"), 12}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Copy leader{11};
        ASSERT_TRUE(leader.net.startListening(0));
        // Long enough for a real copy to finish asking on a busy machine.
        leader.net.setStrangerTimeout(std::chrono::milliseconds(2000));
        std::vector<std::unique_ptr<RawPeer>> silent;
        for (int i = 0; i < zorbel::net::NetGame::kMaxRequests + 2; ++i) {
            auto& peer = *silent.emplace_back(std::make_unique<RawPeer>());
            ASSERT_TRUE(peer.connect(leader.net.listeningPort()));
            std::vector<std::uint8_t> inbox;
            std::uint32_t id = 1;
            for (const Said& said : c.said) {
                peer.send(dataFrame(id++, said.message));
                ASSERT_TRUE(runUntil({&leader},
                                     [&] {
                                         peer.drainInto(inbox);
                                         return messagesWithCode(splitStream(inbox), said.answer) ==
                                                1;
                                     }))
                    << "requester " << i + 1 << " is answered with " << said.answer;
            }
        }

        Copy anna{12};
        anna.net.setOwnPlayer("Anna", testPicture(0xFF0000));
        ASSERT_TRUE(anna.net.join("127.0.0.1", leader.net.listeningPort()));
        ASSERT_TRUE(runUntil({&leader, &anna},
                             [&] { return anna.saidStatus("Warten auf Spielleiter..."); }));
        for (auto& peer : silent)
            EXPECT_TRUE(closedByLeader(leader, *peer));
        const int request = leader.requestNamed("Anna");
        ASSERT_NE(request, 0);
        EXPECT_TRUE(leader.net.requestConnected(request));
        EXPECT_TRUE(runUntil({&leader, &anna}, [&] {
            return leader.net.pending() == std::vector<int>{request};
        })) << "the silent ones have left the request list";
        EXPECT_EQ(anna.joinsEnded, 0);
    }
}

// A peer whose complete messages the game has not taken yet is not read any further once they
// fill its budget; memory stays bounded while the user-interface thread is busy elsewhere.
TEST_F(HostilePeerTest, MessagesWaitingForTheGameAreBoundedPerPeer) {
    RawPeer hoarder;
    ASSERT_TRUE(hoarder.connect(port()));
    askForSeat(hoarder, leader_);
    const std::size_t messageBytes = 1u << 20;
    const auto name = text(3, std::string(messageBytes - 7, 'x'));
    std::vector<std::uint8_t> names;
    constexpr std::uint32_t kNames = 40;
    for (std::uint32_t id = 2; id < 2 + kNames; ++id) {
        const auto frames = dataFrames(id, name);
        names.insert(names.end(), frames.begin(), frames.end());
    }
    {
        BackgroundSend send(hoarder, names);
        // Nothing is handed over meanwhile: only the receive side runs. It acknowledges each
        // chunk it takes, until it stops reading.
        std::size_t acknowledged = 0;
        while (hoarder.receive(zorbel::net::kAckFrameBytes, 500).size() ==
               zorbel::net::kAckFrameBytes)
            ++acknowledged;
        const std::size_t chunksPerName =
            (name.size() + zorbel::net::kChunkBytes - 1) / zorbel::net::kChunkBytes;
        EXPECT_LE(acknowledged * zorbel::net::kChunkBytes,
                  zorbel::net::Transport::kBytesPerConnection +
                      2 * chunksPerName * zorbel::net::kChunkBytes);
        EXPECT_LT(acknowledged, kNames * chunksPerName);
    }
    joinTwoAndStart();
    expectPlayGoesOn();
}

// A well-formed move the rules refuse, sent by a seated copy, is dropped by the leader and
// goes to nobody else: refusal boxes belong to the copy whose player clicked.
TEST_F(HostilePeerTest, RefusedMoveOfAnotherCopyOpensNoBoxAnywhere) {
    joinTwoAndStart();
    const int seat = anna_.net.localSeat();
    const auto refusedFigure = [&](const zorbel::core::GameState& state) {
        for (int figure = 1; figure <= state.board.figureCount; ++figure) {
            if (!moveAllowed(state, seat, figure))
                return figure;
        }
        return 0;
    };
    // Anna waits as soon as one of her figures may not move.
    bool sent = false;
    anna_.holdOwnMove = [&] {
        return !sent && refusedFigure(anna_.state) != 0;
    };
    ASSERT_TRUE(runUntil({&leader_, &anna_, &bert_},
                         [&] {
                             const zorbel::core::GameState& state = leader_.state;
                             return state.phase == zorbel::core::TurnPhase::AwaitMove &&
                                    state.currentPlayer == seat && !state.moveDone &&
                                    refusedFigure(state) != 0;
                         }))
        << describe(leader_) << describe(anna_);
    const int figure = refusedFigure(leader_.state);
    anna_.net.sendTextToLeader(zorbel::core::code::kMoveReported,
                               std::to_string(seat) + std::to_string(figure));
    const auto figures = leader_.state.players[seat].figures;
    runUntil(
        {&leader_, &anna_, &bert_}, [] { return false; }, 200);
    EXPECT_FALSE(leader_.state.moveDone);
    EXPECT_EQ(leader_.state.players[seat].figures, figures);
    sent = true;

    playToTheEndInAgreement();
    for (const Copy* copy : {&leader_, &anna_, &bert_})
        EXPECT_TRUE(copy->notices.empty()) << copy->notices[0].first;
}

// A leader that sends what a joining copy must not take: out-of-range counts, seats, variants,
// names, pictures, rolls and moves.
TEST(HostileLeaderTest, JoiningCopyTakesOnlyWellFormedAnswers) {
    RawPeer leader;
    const std::uint16_t port = leader.listen();
    Copy anna{7};
    anna.net.setOwnPlayer("Anna", testPicture(0xFF0000));
    ASSERT_TRUE(anna.net.join("127.0.0.1", port));
    ASSERT_TRUE(leader.accept());

    std::vector<std::uint8_t> inbox;
    std::uint32_t id = 1;
    const auto send = [&](std::initializer_list<std::vector<std::uint8_t>> messages) {
        for (const auto& message : messages)
            leader.send(dataFrame(id++, message));
        runUntil(
            {&anna}, [] { return false; }, 150);
        leader.drainInto(inbox);
    };
    send({code(2), code(49), code(54)});
    send({text(56, "9"), text(56, "0"), text(56, "x"), text(56, "1"), {56, 2, 0, 0, 0, '3'}});
    EXPECT_EQ(anna.state.playerCount, 0);
    send({text(56, "3")});
    send({text(58, "A,B"), text(58, "A,B,C,D"), text(58, "R," + std::string(300, 'x') + ",C")});
    EXPECT_FALSE(anna.saidStatus("Spielerdaten wurden empfangen"));
    send({text(58, "Robo#,X,Bert")});
    send({text(68, "4"), text(68, "-1"), text(68, "1")});
    const auto jpeg = zorbel::net::encodePicture(testPicture(0x00FF00).get());
    send({zorbel::net::pictureMessage(13, std::vector<std::uint8_t>(300, 0x42)),
          zorbel::net::pictureMessage(13, jpeg), zorbel::net::pictureMessage(14, jpeg),
          zorbel::net::pictureMessage(16, jpeg), zorbel::net::pictureMessage(15, jpeg)});
    send({code(60)});

    const zorbel::core::GameState& state = anna.state;
    EXPECT_EQ(anna.starts, 1);
    EXPECT_TRUE(state.running);
    EXPECT_EQ(state.playerCount, 3);
    EXPECT_EQ(anna.net.localSeat(), 2);
    EXPECT_EQ(state.variant, zorbel::core::Variant::Long5);
    EXPECT_TRUE(state.players[1].isComputer);
    EXPECT_FALSE(state.players[1].picture) << "the picture that did not decode";
    EXPECT_EQ(state.players[2].name, "X");
    EXPECT_FALSE(state.players[2].isRemote);
    ASSERT_TRUE(state.players[3].picture);
    const auto said = std::count(anna.status.begin(), anna.status.end(),
                                 std::string("Bild von Spieler 1 erhalten"));
    EXPECT_EQ(said, 1);

    const auto figures = state.players;
    send({text(21, "0"),
          text(21, "7"),
          text(61, "99"),
          text(61, "2"),
          text(61, "21"),
          text(61, "15"),
          {21, 2, 0, 0, 0, '6'},
          {200},
          code(65)});
    for (int p = 1; p <= 3; ++p)
        EXPECT_EQ(state.players[p].figures, figures[p].figures);
    EXPECT_EQ(state.dice, 0);
    EXPECT_TRUE(state.running);
    EXPECT_TRUE(anna.net.playing());
    EXPECT_FALSE(anna.net.leading());

    const StreamFrames frames = splitStream(inbox);
    for (int code : {1, 3, 55, 57, 67, 70, 72, 59})
        EXPECT_EQ(messagesWithCode(frames, code), 1) << code;
    EXPECT_EQ(messagesWithCode(frames, 71), 0) << "its own picture is not asked for";
}

} // namespace

namespace {

// Nobody takes a seat without its token: a wrong one is refused, and the connection may not
// guess again.
TEST_F(HostilePeerTest, ARejoinWithAWrongTokenIsRefusedOnce) {
    joinTwoAndStart();
    RawPeer guesser;
    ASSERT_TRUE(guesser.connect(port()));
    StreamFrames answer =
        sendAndCollect(guesser, dataFrame(1, text(core::code::kRejoin, std::string(32, '0'))), 1,
                       core::code::kRejoinRefused);
    EXPECT_EQ(messagesWithCode(answer, core::code::kRejoinRefused), 1);
    answer = sendAndCollect(guesser, dataFrame(2, text(core::code::kRejoin, anna_.token)), 0);
    EXPECT_EQ(messagesWithCode(answer, core::code::kRejoined), 0) << "no second guess";
    EXPECT_EQ(messagesWithCode(answer, core::code::kRejoinRefused), 0);
    EXPECT_EQ(leader_.net.secondsAway(3), 0) << "Anna keeps her seat";
    expectPlayGoesOn();
}

} // namespace
