/*
 * Runs the transport's loops on threads of their own; note that ReceiveThread drives acceptLoop
 * and AcceptThread drives receiveLoop.
 */
#include "game/net/TransportThreads.h"

#include "game/net/TransportPeer.h"

namespace zorbel::net {

SenderThread::SenderThread(Transport& network)
    : thread_([&network] {
        while (network.senderStep()) {
        }
    }) {}

SenderThread::~SenderThread() {
    // Blocks until senderStep returns false, so stop the network first.
    thread_.join();
}

ReceiveThread::ReceiveThread(Transport& network)
    : thread_([&network] { network.acceptLoop(); }) {}

ReceiveThread::~ReceiveThread() {
    thread_.join();
}

AcceptThread::AcceptThread(Transport& network, Transport::Connection& connection)
    : thread_([&network, &connection] {
        network.receiveLoop(connection);
        // Set last, once the loop no longer uses the connection.
        connection.finished = true;
    }) {}

AcceptThread::~AcceptThread() {
    thread_.join();
}

} // namespace zorbel::net
