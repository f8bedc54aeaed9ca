#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/NetGameFuzz.h"
#include "tests/fuzz/Targets.h"
#include "game/core/MoveRules.h"
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"

namespace zorbel::fuzz {
namespace {

// The first connection of a new transport; a joining copy has only the one to its leader.
constexpr int kLeaderConnection = 1;

enum ClientAction { kBoardClick, kWithdraw, kAbort, kClientActions };

std::vector<std::uint8_t> picture(std::uint32_t colour) {
    return EncodePicture(testing::TestPicture(colour).get());
}

} // namespace

// A joining copy, from its join request on, receives what the input says its leader sends,
// while its action timer runs and its user clicks, withdraws or aborts.
int fuzzNetClient(const std::uint8_t* data, std::size_t size) {
    prepareFuzzEnvironment();
    // The copy connects to a socket that only takes the connection; what its leader says is
    // handed to the copy directly.
    testing::RawPeer leader;
    const std::uint16_t port = leader.Listen();
    testing::Copy copy(7);
    copy.net.SetOwnPlayer("Anna", testing::TestPicture(0xC04020));
    FUZZ_CHECK(copy.net.Join("127.0.0.1", port));
    FUZZ_CHECK(leader.Accept());

    FuzzInput input(data, size);
    for (int done = 0; done < kMaxNetOperations && !input.atEnd(); ++done) {
        switch (input.below(kNetOperations)) {
        case kNetMessage:
            copy.net.HandleMessage(kLeaderConnection, "127.0.0.1", toVector(input.sizedRun()));
            break;
        case kNetTicks:
            for (int tick = input.byte(); tick > 0; --tick)
                copy.Tick();
            break;
        case kNetUser:
            switch (input.below(kClientActions)) {
            case kBoardClick:
                BoardClick(copy.ctx, ClickSource::Window, input.word() % 1025, input.word() % 1025);
                break;
            case kWithdraw:
                copy.net.Withdraw();
                break;
            case kAbort:
                copy.net.Abort();
                break;
            }
            break;
        }
        checkNetCopy(copy);
    }
    return 0;
}

std::vector<QByteArray> netClientSeeds() {
    NetScript joined;
    joined.message(CodeMessage(2))
        .message(CodeMessage(12))
        .message(CodeMessage(6))
        .message(CodeMessage(49))
        .message(CodeMessage(54))
        .message(TextMessage(56, "2"))
        .message(TextMessage(58, "Robo #1,Anna"))
        .message(TextMessage(68, "0"))
        .message(PictureMessage(13, picture(0x2040C0)))
        .message(CodeMessage(60));
    NetScript playing = joined;
    playing.ticks(40)
        .message(CodeMessage(79))
        .ticks(40)
        .message(TextMessage(21, "6"))
        .ticks(200)
        .message(CodeMessage(75))
        .ticks(40)
        .message(CodeMessage(77))
        .message(TextMessage(61, "11"))
        .ticks(300)
        .message(CodeMessage(63))
        .ticks(100);
    NetScript refused;
    refused.message(CodeMessage(2)).message(CodeMessage(65)).user(kWithdraw);
    NetScript aborted = joined;
    aborted.ticks(20).message(CodeMessage(64)).ticks(5);
    return {joined.result(), playing.result(), refused.result(), aborted.result()};
}

} // namespace zorbel::fuzz
