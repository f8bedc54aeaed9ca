// A real leading copy under attack by raw connections before anyone joins: flooded, stalled and
// exhausted. Afterwards a real copy must still join and play the game to its end.

#include "tests/net/NetTestSupport.h"
#include "tests/play/RealCopies.h"
#include "tests/play/ResultCheck.h"

#include <QElapsedTimer>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <iostream>

using namespace play;
using zorbel::testing::dataFrame;

namespace {

// The three games run at the same time.
constexpr int kGamesMilliseconds = 600000;
constexpr int kSendMilliseconds = 60000;
constexpr int kFloodMessages = 100000;
constexpr int kBatchMessages = 1000;
constexpr int kProbeMilliseconds = 30000;
constexpr int kJoinRequest = 1;
constexpr int kJoinRecorded = 2;

std::vector<std::uint8_t> codeMessage(int code) {
    std::vector<std::uint8_t> message(6, 0);
    message[0] = static_cast<std::uint8_t>(code);
    message[1] = 6;
    return message;
}

// A picture message (code 69) whose bytes are no picture at all.
std::vector<std::uint8_t> pictureMessage() {
    std::vector<std::uint8_t> message = {69, 40, 0, 0, 0, 0};
    message.resize(6 + 40, 0x5A);
    return message;
}

// A raw connection to the leader that sends what a test wants, and reads only when asked.
class Stranger {
public:
    ~Stranger() { close(); }

    bool connect(std::uint16_t port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
            return false;
        ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) | O_NONBLOCK);
        return true;
    }

    // Sends the bytes, dropping what comes back when reading; false once the leader closed the
    // connection or took nothing for a long time.
    bool send(const std::vector<std::uint8_t>& bytes, bool reading) {
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            pollfd wait{fd_, short(POLLOUT | (reading ? POLLIN : 0)), 0};
            if (::poll(&wait, 1, kSendMilliseconds) != 1)
                return false;
            if ((wait.revents & POLLIN) && !drain())
                return false;
            if (wait.revents & (POLLERR | POLLHUP))
                return false;
            if (!(wait.revents & POLLOUT))
                continue;
            const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n < 0 && errno != EAGAIN && errno != EINTR)
                return false;
            sent += n > 0 ? std::size_t(n) : 0;
        }
        return true;
    }

    // The messages as single frames, numbered on from the last, in batches.
    bool sendMessages(const std::vector<std::uint8_t>& message, int count, bool reading) {
        for (int done = 0; done < count;) {
            std::vector<std::uint8_t> batch;
            for (int i = 0; i < kBatchMessages && done < count; ++i, ++done) {
                const auto frame = dataFrame(++nextId_, message);
                batch.insert(batch.end(), frame.begin(), frame.end());
            }
            if (!send(batch, reading))
                return false;
        }
        return true;
    }

    // Waits for a message with the code from the leader; false when none came in time.
    bool awaitMessage(int code, int timeoutMilliseconds) {
        std::vector<std::uint8_t> inbox;
        QElapsedTimer waited;
        waited.start();
        for (;;) {
            for (const auto& message : zorbel::testing::splitStream(inbox).messages) {
                if (!message.empty() && message[0] == code)
                    return true;
            }
            const qint64 left = timeoutMilliseconds - waited.elapsed();
            pollfd wait{fd_, POLLIN, 0};
            if (left <= 0 || ::poll(&wait, 1, int(left)) != 1)
                return false;
            std::uint8_t buffer[4096];
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n <= 0 && errno != EAGAIN && errno != EINTR)
                return false;
            if (n > 0)
                inbox.insert(inbox.end(), buffer, buffer + n);
        }
    }

    void close() {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = -1;
    }

private:
    bool drain() {
        std::uint8_t buffer[16384];
        for (;;) {
            const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
            if (n == 0)
                return false;
            if (n < 0)
                return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
        }
    }

    int fd_ = -1;
    std::uint32_t nextId_ = 0;
};

using Strangers = std::vector<std::unique_ptr<Stranger>>;

Stranger& connectStranger(Strangers& strangers, std::uint16_t port) {
    auto& stranger = strangers.emplace_back(std::make_unique<Stranger>());
    EXPECT_TRUE(stranger->connect(port));
    return *stranger;
}

struct Attack {
    const char* name;
    void (*run)(Strangers& strangers, std::uint16_t port);
};

// Tiny messages nobody knows, as fast as the leader takes them; then the stranger leaves, and
// a join request shows how soon the leader answers again.
void flood(Strangers& strangers, std::uint16_t port) {
    Stranger& stranger = connectStranger(strangers, port);
    // The leader may close the connection of a flooding peer before the end.
    stranger.sendMessages(codeMessage(250), kFloodMessages, true);
    stranger.close();
    QElapsedTimer asked;
    asked.start();
    Stranger& probe = connectStranger(strangers, port);
    const bool answered = probe.sendMessages(codeMessage(kJoinRequest), 1, false) &&
                          probe.awaitMessage(kJoinRecorded, kProbeMilliseconds);
    std::cout << "flood: after " << kFloodMessages << " messages a join request was "
              << (answered ? "answered after " + std::to_string(asked.elapsed()) + " ms"
                           : std::string("not answered"))
              << "\n";
    probe.close();
}

// Connections that stop answering: one asked to join and never reads nor acknowledges, one
// stops in the middle of a frame, one sends without ever reading.
void stall(Strangers& strangers, std::uint16_t port) {
    connectStranger(strangers, port).sendMessages(codeMessage(kJoinRequest), 1, false);
    const auto frame = dataFrame(1, codeMessage(250));
    connectStranger(strangers, port).send({frame.begin(), frame.begin() + 10}, false);
    connectStranger(strangers, port).sendMessages(codeMessage(250), 20000, false);
}

// As many idle connections as the leader takes, and a stranger whose pictures the leader must
// answer while it never acknowledges an answer.
void exhaust(Strangers& strangers, std::uint16_t port) {
    for (int i = 0; i < 16; ++i)
        connectStranger(strangers, port);
    connectStranger(strangers, port).sendMessages(pictureMessage(), 310, false);
}

// Each attack on a leader of its own, at the same time; the strangers stay until the end.
TEST(HostileLeaderTest, ARealCopyStillJoinsAndPlaysToTheEnd) {
    const Attack attacks[] = {{"flood", flood}, {"stall", stall}, {"exhaust", exhaust}};
    Strangers strangers;
    std::vector<GameSetup> setups;
    for (const Attack& attack : attacks) {
        GameSetup setup{.name = QString::fromLatin1(attack.name),
                        .leaderSeats = QStringLiteral("computer:Robo,remote"),
                        .joiners = {QStringLiteral("Anna")},
                        .animations = false};
        setup.beforeJoining = [&strangers, run = attack.run](std::uint16_t port) {
            run(strangers, port);
        };
        setups.push_back(setup);
    }
    const std::vector<GameOutcome> outcomes =
        playTogether(setups, gamesFolder(), kGamesMilliseconds);
    for (std::size_t i = 0; i < setups.size(); ++i) {
        SCOPED_TRACE(attacks[i].name);
        const GameOutcome& outcome = outcomes[i];
        EXPECT_TRUE(outcome.agreed) << outcome.failure.toStdString();
        if (!outcome.agreed)
            continue;
        std::cout << attacks[i].name << ": join answered after " << outcome.joinAnswerSeconds
                  << " s, game " << outcome.seconds << " s\n";
        expectCompleteResult(outcome.result, setups[i].variant,
                             {QStringLiteral("Robo"), QStringLiteral("Anna")});
    }
}

} // namespace
