#pragma once

#include "net/tNetwork.h"
#include "net/tRingSpeicher.h"

namespace zorbel {

// The transport's worker threads. Each starts at construction and is joined at destruction;
// they stop when the network's events are stopped.

class tNachrichtenSenderThread {
public:
    explicit tNachrichtenSenderThread(tNetwork& network);
    ~tNachrichtenSenderThread();

private:
    void Execute(tNetwork& network);
    std::thread thread_;
};

class tNetworkThread {
public:
    explicit tNetworkThread(tNetwork& network);
    ~tNetworkThread();

private:
    std::thread thread_;
};

class tServerThread {
public:
    tServerThread(tNetwork& network, tNetwork::Connection& connection);
    ~tServerThread();

private:
    std::thread thread_;
};

class tNachrichtenDispatcherThread {
public:
    explicit tNachrichtenDispatcherThread(tNetwork& network);
    ~tNachrichtenDispatcherThread();

private:
    std::thread thread_;
};

// One TCP connection: its socket, the peer's address and its receive thread.
struct tNetwork::Connection {
    Connection(int socketNumber, int descriptor)
        : socket(socketNumber)
        , fd(descriptor) {}

    // Closes the socket once; the sender may be writing to it, so under its lock.
    void Close();

    const int socket;
    std::mutex sendMutex;
    int fd;
    std::string peer;
    std::atomic<bool> closed = false;   // nothing more goes out or comes in
    std::atomic<bool> finished = false; // the receive thread has ended
    bool sendErrorShown = false;        // sender thread only
    tRingSpeicher ring{kRingBytes};
    std::size_t openBytes = 0; // under the incoming lock
    std::unique_ptr<tServerThread> thread;
};

} // namespace zorbel
