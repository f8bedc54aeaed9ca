#include "game/display/pictures/JpegCodec.h"
#include "game/net/Messages.h"
#include "game/net/PictureWire.h"
#include "game/net/Transport.h"
#include "tests/fuzz/FuzzSupport.h"
#include "tests/fuzz/FuzzTargets.h"
#include "tests/fuzz/Targets.h"
#include "tests/net/NetTestSupport.h"

#include <QElapsedTimer>

namespace zorbel::fuzz {
namespace {

// Far longer than any input should take: a leader that does not close a finished stream hangs.
constexpr int kPatienceMilliseconds = 10000;

std::vector<std::uint8_t> frames(const std::vector<std::uint8_t>& message, std::uint32_t id) {
    std::vector<std::uint8_t> stream;
    for (std::uint16_t chunk = 0; std::size_t{chunk} * net::kChunkBytes < message.size(); ++chunk) {
        const auto frame = testing::dataFrame(id, message, chunk);
        stream.insert(stream.end(), frame.begin(), frame.end());
    }
    return stream;
}

QByteArray seedOf(std::initializer_list<std::vector<std::uint8_t>> parts) {
    QByteArray seed;
    for (const auto& part : parts)
        seed.append(reinterpret_cast<const char*>(part.data()),
                    static_cast<qsizetype>(part.size()));
    return seed;
}

} // namespace

// The bytes arrive on a connection to a listening leader, then the peer closes its side. The
// leader hands on only whole messages within the limits and closes the connection in turn.
int fuzzNetFrames(const std::uint8_t* data, std::size_t size) {
    prepareFuzzEnvironment();
    net::Transport leader;
    bool broken = false;
    leader.onMessage = [&](const std::string&, int, const std::vector<std::uint8_t>& message) {
        broken = broken || message.empty() || message.size() > net::kMaxMessageBytes;
    };
    leader.onBox = [](const std::string&, const std::string&, bool) {
    };
    // Messages are taken as they are announced: a connection whose messages nobody takes is no
    // longer read, and would never see the peer's end.
    leader.onWaiting = [&] {
        leader.deliverWaiting();
    };
    FUZZ_CHECK(leader.startServer(0));

    testing::RawPeer peer;
    FUZZ_CHECK(peer.connect(leader.listeningPort()));
    peer.send({data, data + size});
    peer.finishSending();

    QElapsedTimer timer;
    timer.start();
    std::vector<std::uint8_t> answers;
    while (peer.drainInto(answers)) {
        FUZZ_CHECK(timer.elapsed() < kPatienceMilliseconds);
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        peer.quiet(1);
    }
    FUZZ_CHECK(!broken);
    leader.shutdown();
    return 0;
}

std::vector<QByteArray> netFramesSeeds() {
    QImage face(60, 60, QImage::Format_RGB32);
    face.fill(qRgb(200, 120, 40));
    const QByteArray jpeg = display::pictures::encodeJpeg(face, 95);
    const std::vector<std::uint8_t> picture =
        net::pictureMessage(69, std::vector<std::uint8_t>(jpeg.begin(), jpeg.end()));
    return {
        seedOf({frames(net::codeMessage(1), 1), frames(net::textMessage(3, "Anna"), 2)}),
        seedOf({frames(picture, 3), net::encodeAckFrame({1, 0}), frames(net::codeMessage(66), 4)}),
        seedOf({frames(net::textMessage(61, "23"), 7), net::encodeAckFrame({9, 2}),
                frames(net::textMessage(21, "6"), 7)}),
    };
}

} // namespace zorbel::fuzz
