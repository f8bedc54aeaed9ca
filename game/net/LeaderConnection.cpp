/*
 * Opens a TCP connection to a host within two time limits and gives up early when a cancel
 * descriptor becomes readable. The name lookup runs on a detached thread that shares a Lookup with
 * the caller and signals the end through an eventfd, so the same poll-based wait serves both the
 * lookup and each connection attempt. The addresses found are then tried one after another until
 * one connects. A cancelled call returns neither descriptor nor message, while other failures
 * carry a German text for the user.
 */
#include "game/net/LeaderConnection.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <netdb.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace zorbel::net {

namespace {

using Clock = std::chrono::steady_clock;

constexpr char kConnectFailed[] =
    "Es konnte keine Verbindung zur angegebenen Adresse aufgebaut werden.\r\rÜberprüfen Sie die "
    "Adresse und/oder Einstellungen der Firewall und versuchen Sie es erneut.";
// This and the next text start with line breaks because lookupFailure appends them to a sentence.
constexpr char kCheckAddress[] = "\r\rÜberprüfen Sie die Adresse und versuchen Sie es erneut.";
constexpr char kCheckNetwork[] =
    "\r\rÜberprüfen Sie die Verbindung zum Netzwerk und versuchen Sie es erneut.";

// What a lookup thread leaves behind. The thread that waits for it may have given up and gone;
// whoever lets go last frees it.
struct Lookup {
    Lookup()
        : done(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}
    ~Lookup() {
        if (addresses)
            ::freeaddrinfo(addresses);
        if (done >= 0)
            ::close(done);
    }
    // A copy would free the address list and close the descriptor a second time.
    Lookup(const Lookup&) = delete;
    Lookup& operator=(const Lookup&) = delete;

    const int done; // readable once the lookup is over
    std::atomic<bool> over = false;
    addrinfo* addresses = nullptr;
    int error = 0;
};

enum class Wait { Ready, TimedOut, Cancelled };

// Waits until the descriptor is ready for the events, the cancel descriptor is readable or the
// deadline has passed.
Wait waitFor(int fd, short events, int cancelFd, Clock::time_point deadline) {
    for (;;) {
        // Worked out anew in each round, so a wait interrupted by a signal does not start over
        // with the full time. Rounding up matters: 0.4 ms left would otherwise become 0 and end
        // the wait too early.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return Wait::TimedOut;
        pollfd fds[2] = {{fd, events, 0}, {cancelFd, POLLIN, 0}};
        const int ready = ::poll(fds, 2, static_cast<int>(left.count()));
        if (ready < 0 && errno != EINTR)
            return Wait::TimedOut;
        // Tested first, so cancelling wins when both descriptors are ready.
        if (fds[1].revents & POLLIN)
            return Wait::Cancelled;
        // poll also counts errors and hang-ups as ready, so Ready alone does not mean success.
        if (ready > 0)
            return Wait::Ready;
    }
}

// Returns null when the eventfd or the thread cannot be created. getaddrinfo cannot be
// interrupted, so the thread is detached, and its own shared_ptr keeps the Lookup alive after the
// caller has given up.
std::shared_ptr<Lookup> startLookup(const std::string& host, std::uint16_t port) {
    auto lookup = std::make_shared<Lookup>();
    if (lookup->done < 0)
        return nullptr;
    try {
        std::thread([lookup, host, service = std::to_string(port)] {
            addrinfo hints{};
            hints.ai_family = AF_UNSPEC;
            hints.ai_socktype = SOCK_STREAM;
            // The port is passed as digits, so no service name has to be looked up.
            hints.ai_flags = AI_NUMERICSERV;
            lookup->error =
                ::getaddrinfo(host.c_str(), service.c_str(), &hints, &lookup->addresses);
            // The results must be written before this store and the signal after it, since the
            // waiting thread reads them as soon as the descriptor is readable.
            lookup->over.store(true, std::memory_order_release);
            const std::uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(lookup->done, &one, sizeof one);
        }).detach();
    } catch (const std::system_error&) {
        return nullptr;
    }
    return lookup;
}

// The connection to one address, when it stands before the deadline.
int connectTo(const addrinfo& address, int cancelFd, Clock::time_point deadline, bool& cancelled) {
    // Non-blocking, so that connect returns at once with EINPROGRESS and the wait can be limited
    // and cancelled; blocking mode is restored once the connection stands.
    const int fd = ::socket(address.ai_family, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return -1;
    bool connected = ::connect(fd, address.ai_addr, address.ai_addrlen) == 0;
    if (!connected && errno == EINPROGRESS) {
        const Wait wait = waitFor(fd, POLLOUT, cancelFd, deadline);
        cancelled = wait == Wait::Cancelled;
        // Stays in place when the wait timed out or was cancelled, so both count as not connected.
        // After Ready, SO_ERROR tells whether the attempt succeeded, because a refused connection
        // makes the socket writable too.
        int error = ETIMEDOUT;
        socklen_t length = sizeof error;
        if (wait == Wait::Ready)
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
        connected = error == 0;
    }
    if (!connected) {
        ::close(fd);
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

} // namespace

// Codes without a case of their own, such as EAI_SYSTEM, get the general text.
std::string lookupFailure(const std::string& host, int error) {
    switch (error) {
    case EAI_NONAME:
#ifdef EAI_NODATA
    case EAI_NODATA:
#endif
#ifdef EAI_ADDRFAMILY
    case EAI_ADDRFAMILY:
#endif
        return "Der Rechner \"" + host + "\" ist nicht bekannt." + kCheckAddress;
    case EAI_AGAIN:
        return "Der Namensdienst hat zu \"" + host + "\" nicht rechtzeitig geantwortet." +
               kCheckNetwork;
    default:
        return "Die Adresse \"" + host + "\" konnte nicht aufgelöst werden." + kCheckAddress;
    }
}

LeaderConnection connectToLeader(const std::string& host, std::uint16_t port, int cancelFd,
                                 std::chrono::milliseconds lookupTime,
                                 std::chrono::milliseconds connectTime) {
    const std::shared_ptr<Lookup> lookup = startLookup(host, port);
    if (!lookup)
        return {-1, lookupFailure(host, EAI_SYSTEM)};
    switch (waitFor(lookup->done, POLLIN, cancelFd, Clock::now() + lookupTime)) {
    case Wait::Cancelled:
        return {};
    case Wait::TimedOut:
        // A lookup that ran out of time here is reported like one the name service itself left
        // unanswered. The thread may still be running and frees the Lookup later.
        return {-1, lookupFailure(host, EAI_AGAIN)};
    case Wait::Ready:
        break;
    }
    // Set before the lookup thread signalled: what it wrote is visible from here on.
    [[maybe_unused]] const bool over = lookup->over.load(std::memory_order_acquire);
    if (lookup->error != 0)
        return {-1, lookupFailure(host, lookup->error)};

    // Counts the addresses not yet tried, including the current one. With three addresses and 9 s,
    // the first gets 3 s; if it is refused at once, the second gets about 4.5 s, and the last one
    // gets whatever remains.
    int left = 0;
    for (const addrinfo* address = lookup->addresses; address; address = address->ai_next)
        ++left;
    const auto deadline = Clock::now() + connectTime;
    for (const addrinfo* address = lookup->addresses; address; address = address->ai_next) {
        // Each address gets its share of what is left, so that one that never answers leaves
        // time for the others.
        const auto share = (deadline - Clock::now()) / left--;
        bool cancelled = false;
        const int fd = connectTo(*address, cancelFd, Clock::now() + share, cancelled);
        if (cancelled)
            return {};
        if (fd >= 0)
            return {fd, {}};
    }
    // Also reached when the list is empty. Why each single address failed is not kept.
    return {-1, kConnectFailed};
}

} // namespace zorbel::net
