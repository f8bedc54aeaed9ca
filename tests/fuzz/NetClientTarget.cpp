#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/NetGameFuzz.h"
#include "tests/fuzz/Targets.h"

namespace zorbel::fuzz {
namespace {

// The first connection of a new transport; a joining copy has only the one to its leader.
constexpr int kLeaderConnection = 1;

enum ClientAction { kBoardClick, kWithdraw, kAbort, kClientActions };

std::vector<std::uint8_t> picture(std::uint32_t colour) {
    return net::encodePicture(testing::testPicture(colour).get());
}

} // namespace

// A joining copy, from its join request on, receives what the input says its leader sends,
// while its action timer runs and its user clicks, withdraws or aborts.
int fuzzNetClient(const std::uint8_t* data, std::size_t size) {
    prepareFuzzEnvironment();
    // The copy connects to a socket that only takes the connection; what its leader says is
    // handed to the copy directly.
    testing::RawPeer leader;
    const std::uint16_t port = leader.listen();
    testing::Copy copy(7);
    copy.net.setOwnPlayer("Anna", testing::testPicture(0xC04020));
    FUZZ_CHECK(copy.net.join("127.0.0.1", port));
    FUZZ_CHECK(leader.accept());

    FuzzInput input(data, size);
    for (int done = 0; done < kMaxNetOperations && !input.atEnd(); ++done) {
        switch (input.below(kNetOperations)) {
        case kNetMessage:
            copy.net.handleMessage(kLeaderConnection, "127.0.0.1", toVector(input.sizedRun()));
            break;
        case kNetTicks:
            for (int tick = input.byte(); tick > 0; --tick)
                copy.tick();
            break;
        case kNetUser:
            switch (input.below(kClientActions)) {
            case kBoardClick:
                copy.session.clickBoard(copy.session.person(), input.word() % 1025,
                                        input.word() % 1025);
                break;
            case kWithdraw:
                copy.net.withdraw();
                break;
            case kAbort:
                copy.net.abort();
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
    joined.message(net::codeMessage(2))
        .message(net::codeMessage(12))
        .message(net::codeMessage(6))
        .message(net::codeMessage(49))
        .message(net::codeMessage(54))
        .message(net::textMessage(56, "2"))
        .message(net::textMessage(58, "Robo #1,Anna"))
        .message(net::textMessage(68, "0"))
        .message(net::pictureMessage(13, picture(0x2040C0)))
        .message(net::codeMessage(60));
    NetScript playing = joined;
    playing.ticks(40)
        .message(net::codeMessage(79))
        .ticks(40)
        .message(net::textMessage(21, "6"))
        .ticks(200)
        .message(net::codeMessage(75))
        .ticks(40)
        .message(net::codeMessage(77))
        .message(net::textMessage(61, "11"))
        .ticks(300)
        .message(net::codeMessage(63))
        .ticks(100);
    NetScript refused;
    refused.message(net::codeMessage(2)).message(net::codeMessage(65)).user(kWithdraw);
    NetScript aborted = joined;
    aborted.ticks(20).message(net::codeMessage(64)).ticks(5);
    return {joined.result(), playing.result(), refused.result(), aborted.result()};
}

} // namespace zorbel::fuzz
