#pragma once

#include "game/net/Frames.h"
#include "game/net/Messages.h"

#include <bitset>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zorbel::net {

// Complete game messages to and from the other copies: what the game protocol needs of a
// transport. Transport carries them over TCP; tests connect copies in memory. Connections are
// named by a number ("socket") that is never reused within one link.
class MessageLink {
public:
    using MessageHandler = std::function<void(const std::string& peer, int socket,
                                              const std::vector<std::uint8_t>& message)>;
    // An error for the user; the caption is empty as with all of them.
    using BoxHandler =
        std::function<void(const std::string& text, const std::string& caption, bool error)>;
    using ClosedHandler = std::function<void(int socket)>;
    // The message codes a connection may send; the others are dropped when they arrive.
    using CodeSet = std::bitset<256>;

    virtual ~MessageLink() = default;

    // Handlers run on the user-interface thread, from deliverWaiting; install them before
    // starting. onClosed reports a connection that has ended.
    MessageHandler onMessage;
    BoxHandler onBox;
    ClosedHandler onClosed;
    // Something waits for deliverWaiting. Announced once until deliverWaiting runs.
    std::function<void()> onWaiting;

    // The codes new connections may send, until setAcceptedCodes or admit says otherwise.
    virtual void setAcceptedCodes(const CodeSet& codes) = 0;
    virtual void setAcceptedCodes(int socket, const CodeSet& codes) = 0;
    // The connection belongs to a peer that asked for a seat or holds one: it is no longer
    // timed out and counts against the limit of peers. False when that many are connected.
    virtual bool admit(int socket, const CodeSet& codes) = 0;
    // For tests: how long a connection that has not been admitted stays open.
    virtual void setStrangerTimeout(std::chrono::milliseconds timeout) = 0;

    // Leader: listens on all local addresses (port 0 picks a free one).
    virtual bool startServer(std::uint16_t port = kGamePort) = 0;
    virtual std::uint16_t listeningPort() const = 0;
    // Client: starts connecting to the leader, a host name or an IPv4 or IPv6 address, and sends
    // the first message (the join request) once connected. When no connection can be made, a
    // box says why and onClosed reports clientSocket(). False when the link cannot connect at
    // all.
    virtual bool connect(const std::string& host, std::uint16_t port,
                         std::vector<std::uint8_t> first) = 0;
    // The connection to the leader, named before it stands.
    virtual int clientSocket() const = 0;

    // Queues a message for a connection; false when it cannot go out.
    virtual bool queueMessage(int socket, std::vector<std::uint8_t> bytes) = 0;
    bool sendCode(int socket, int code) { return queueMessage(socket, codeMessage(code)); }
    bool sendText(int socket, int code, const std::string& text) {
        return queueMessage(socket, textMessage(code, text));
    }

    virtual bool isConnected(int socket) = 0;
    // Ends a connection from this side; onClosed reports it.
    virtual void close(int socket) = 0;

    // User-interface thread: hands what has arrived to the handlers, in arrival order. Returns
    // how many were handed over. A call from inside a handler returns 0 at once.
    virtual std::size_t deliverWaiting() = 0;
    // Messages and notices that wait for deliverWaiting.
    virtual std::size_t waiting() = 0;

    // Closes every connection and drops what waits; the link is done afterwards.
    virtual void shutdown() = 0;
};

} // namespace zorbel::net
