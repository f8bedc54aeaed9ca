#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

using platform::TerminationSignals;

namespace {

void (*currentHandler(int signalNumber))(int) {
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

} // namespace

// A signal reaches the event loop as a Qt signal; the process goes on. When the object goes, the
// handler that was there before is back.
TEST(TerminationSignals, TermAndIntArriveAsQtSignalsAndTheOldHandlersComeBack) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        std::signal(signalNumber, SIG_IGN);
        {
            TerminationSignals termination;
            QSignalSpy received(&termination, &TerminationSignals::received);
            std::raise(signalNumber);
            std::raise(signalNumber);
            ASSERT_TRUE(received.wait(5000));
            while (received.size() < 2 && received.wait(1000)) {
            }
            ASSERT_EQ(received.size(), 2);
            EXPECT_EQ(received[0][0].toInt(), signalNumber);
            EXPECT_EQ(received[1][0].toInt(), signalNumber);
        }
        EXPECT_EQ(currentHandler(signalNumber), SIG_IGN);
        std::signal(signalNumber, SIG_DFL);
    }
}
