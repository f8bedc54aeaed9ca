/*
 * Plays the leader's side of a network game from one input: each operation's first byte picks a
 * message, a run of ticks or a user action, and checkNetCopy follows it. Messages go straight into
 * handleMessage, so no peer socket is needed. The seeds write the same bytes through NetScript, so
 * a change in reading order must be made in both places.
 */
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/NetGameFuzz.h"
#include "tests/fuzz/Targets.h"

namespace zorbel::fuzz {
namespace {

// Connections the messages come from; the transport never sees them.
constexpr int kConnections = 3;

// An input byte modulo kLeaderActions picks the action, so reordering these names gives existing
// inputs another meaning.
enum LeaderAction { kSeatRequest, kReleaseSeat, kStartGame, kAbort, kLeaderActions };

// The new-game command: the dialog's seats with a seated request play from their copies, the
// other chosen seats are computers. Seats are packed in dialog order.
void startGame(testing::Copy& leader, int chosenSeats, int variant) {
    core::GameState& state = leader.state;
    const auto& requests = leader.net.requests();
    net::NetGame::SeatRequests seatRequests{};
    int players = 0;
    for (int seat = 1; seat <= core::kMaxPlayers; ++seat) {
        const int request = leader.net.dialogSeatRequest(seat);
        // Bit seat - 1 of chosenSeats stands for the seat: 0x5 without requests takes seats 1 and
        // 3, which become players 1 and 2, named Robo 1 and Robo 3.
        if (request == 0 && !(chosenSeats & 1 << (seat - 1)))
            continue;
        core::PlayerSlot& slot = state.players[++players];
        // One input can start several games, so the slot is first cleared of the previous player's
        // name and flags.
        slot = zorbel::core::PlayerSlot{};
        if (request != 0) {
            slot.name = requests[request - 1].name;
            slot.picture = requests[request - 1].picture;
            slot.isRemote = true;
            // Keyed by the packed player number, not the dialog seat; request numbers start at 1.
            seatRequests[players] = request;
        } else {
            slot.name = "Robo " + std::to_string(seat);
            slot.isComputer = true;
        }
    }
    // With nobody chosen, no slot has been written and the state stays as it was.
    if (players == 0)
        return;
    state.playerCount = players;
    state.variant = static_cast<zorbel::core::Variant>(variant);
    leader.net.sendStartNotices(seatRequests);
    leader.session.start(false);
    leader.net.beginWhenReady();
}

std::vector<std::uint8_t> picture(std::uint32_t colour) {
    return net::encodePicture(testing::testPicture(colour).get());
}

} // namespace

// A leader listening for copies receives what the input says they send, from three
// connections, while its user seats requests, starts games or aborts and its timer runs.
int fuzzNetLeader(const std::uint8_t* data, std::size_t size) {
    prepareFuzzEnvironment();
    testing::Copy leader(11);
    FUZZ_CHECK(leader.net.startListening(0));

    FuzzInput input(data, size);
    // An input cut off inside an operation still completes it: missing numbers read as 0 and a
    // message gets just the bytes left.
    for (int done = 0; done < kMaxNetOperations && !input.atEnd(); ++done) {
        switch (input.below(kNetOperations)) {
        case kNetMessage: {
            const int connection = 1 + input.below(kConnections);
            leader.net.handleMessage(connection, "10.0.0." + std::to_string(connection),
                                     toVector(input.sizedRun()));
            break;
        }
        case kNetTicks:
            for (int tick = input.byte(); tick > 0; --tick)
                leader.tick();
            break;
        case kNetUser:
            switch (input.below(kLeaderActions)) {
            case kSeatRequest: {
                // The number comes from the input alone, so it may name a request nobody has made.
                const int request = 1 + input.below(net::NetGame::kMaxRequests);
                leader.net.seatRequest(request, 1 + input.below(core::kMaxPlayers));
                break;
            }
            case kReleaseSeat:
                leader.net.releaseDialogSeat(1 + input.below(core::kMaxPlayers));
                break;
            case kStartGame: {
                // Read in its own statement, because C++ leaves the evaluation order of arguments
                // open and the mask must come before the variant.
                const int chosenSeats = input.byte();
                startGame(leader, chosenSeats, input.below(4));
                break;
            }
            case kAbort:
                leader.net.abort();
                break;
            }
            break;
        }
        checkNetCopy(leader);
    }
    return 0;
}

std::vector<QByteArray> netLeaderSeeds() {
    NetScript seated;
    seated.message(net::codeMessage(1), 0)
        .message(net::textMessage(3, "Anna"), 0)
        .message(net::pictureMessage(69, picture(0xC04020)), 0)
        .message(net::codeMessage(1), 1)
        .message(net::textMessage(3, "Bert"), 1)
        .user(kSeatRequest, {0, 1});
    NetScript playing = seated;
    // The bytes {0, 1} above ask for request 1 at seat 2; mask 0x1 adds a computer at seat 1, so a
    // seated request plays as player 2.
    playing.user(kStartGame, {0x1, 0})
        .message(net::codeMessage(55), 0)
        .message(net::codeMessage(57), 0)
        .message(net::codeMessage(67), 0)
        .message(net::codeMessage(70), 0)
        .message(net::codeMessage(59), 0)
        .ticks(40)
        .message(net::codeMessage(78), 0)
        .ticks(200)
        .message(net::codeMessage(74), 0)
        .ticks(100)
        .message(net::codeMessage(76), 0)
        .ticks(100)
        .message(net::codeMessage(62), 0)
        .ticks(300)
        .message(net::textMessage(21, "6"), 0)
        .message(net::textMessage(61, "21"), 0)
        .ticks(100)
        .message(net::codeMessage(64), 0);
    NetScript withdrawn = seated;
    withdrawn.message(net::codeMessage(66), 0).message(net::codeMessage(66), 1).user(kAbort);
    return {seated.result(), playing.result(), withdrawn.result()};
}

} // namespace zorbel::fuzz
