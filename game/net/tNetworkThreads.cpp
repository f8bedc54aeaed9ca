#include "net/tNetworkThreads.h"

#include <unistd.h>

namespace zorbel {

tNachrichtenSenderThread::tNachrichtenSenderThread(tNetwork& network)
    : thread_([this, &network] { Execute(network); }) {}

tNachrichtenSenderThread::~tNachrichtenSenderThread() {
    thread_.join();
}

void tNachrichtenSenderThread::Execute(tNetwork& network) {
    for (;;) {
        network.events_.WaitAny(tEvents::NeueOutputNachricht | tEvents::EmpfBestErhalten);
        // After a stop request one last pass still sends what was queued just before.
        const bool stopping = network.events_.Stopped();
        while (network.SenderPass(stopping) && !stopping) {
        }
        if (stopping)
            return;
    }
}

tNetworkThread::tNetworkThread(tNetwork& network)
    : thread_([&network] { network.AcceptLoop(); }) {}

tNetworkThread::~tNetworkThread() {
    thread_.join();
}

tServerThread::tServerThread(tNetwork& network, tNetwork::Connection& connection)
    : thread_([&network, &connection] {
        network.ReceiveLoop(connection);
        connection.finished = true;
    }) {}

tServerThread::~tServerThread() {
    thread_.join();
}

tNachrichtenDispatcherThread::tNachrichtenDispatcherThread(tNetwork& network)
    : thread_([&network] { network.DispatchLoop(); }) {}

tNachrichtenDispatcherThread::~tNachrichtenDispatcherThread() {
    thread_.join();
}

void tNetwork::Connection::Close() {
    std::lock_guard lock(sendMutex);
    closed = true;
    if (fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

} // namespace zorbel
