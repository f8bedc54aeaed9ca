/*
 * Runs the sending, accepting and receiving loops on threads of their own. The destructors join,
 * so a loop must be brought to an end first, or destruction blocks.
 */
#include "net/tNetworkThreads.h"

#include "net/tNetworkConnection.h"

namespace zorbel {

tNachrichtenSenderThread::tNachrichtenSenderThread(tNetwork& network)
    : thread_([&network] {
        while (network.SenderStep()) {
        }
    }) {}

tNachrichtenSenderThread::~tNachrichtenSenderThread() {
    thread_.join();
}

tNetworkThread::tNetworkThread(tNetwork& network)
    : thread_([&network] { network.AcceptLoop(); }) {}

tNetworkThread::~tNetworkThread() {
    thread_.join();
}

tServerThread::tServerThread(tNetwork& network, tNetwork::Connection& connection)
    : thread_([&network, &connection] {
        network.ReceiveLoop(connection);
        // Set last, once the receive loop is done using the connection.
        connection.finished = true;
    }) {}

tServerThread::~tServerThread() {
    thread_.join();
}

} // namespace zorbel
