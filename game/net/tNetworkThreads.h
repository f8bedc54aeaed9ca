#pragma once

#include "net/tNetwork.h"

namespace zorbel {

// The transport's worker threads. Each starts at construction and is joined at destruction;
// they stop when the network stops.

class tNachrichtenSenderThread {
public:
    explicit tNachrichtenSenderThread(tNetwork& network);
    ~tNachrichtenSenderThread();

private:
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

} // namespace zorbel
