#pragma once

#include "game/net/Transport.h"

namespace zorbel::net {

// The transport's worker threads. Each starts at construction and is joined at destruction;
// they stop when the network stops.

class SenderThread {
public:
    explicit SenderThread(Transport& network);
    ~SenderThread();

private:
    std::thread thread_;
};

class ReceiveThread {
public:
    explicit ReceiveThread(Transport& network);
    ~ReceiveThread();

private:
    std::thread thread_;
};

class AcceptThread {
public:
    AcceptThread(Transport& network, Transport::Connection& connection);
    ~AcceptThread();

private:
    std::thread thread_;
};

} // namespace zorbel::net
