#include "platform/TerminationSignals.h"

#include <QSignalSpy>
#include <csignal>
#include <gtest/gtest.h>

using platform::TerminationSignals;

namespace {

using Handler = void (*)(int);

Handler currentHandler(int signalNumber) {
    struct sigaction action {};
    sigaction(signalNumber, nullptr, &action);
    return action.sa_handler;
}

void setHandler(int signalNumber, Handler handler) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signalNumber, &action, nullptr);
}

int raisedBefore = 0;
void recordRaised(int) {
    ++raisedBefore;
}

} // namespace

// A signal reaches the event loop as a Qt signal; the process goes on. When the object goes, the
// handler that was there before is back.
TEST(TerminationSignals, TermAndIntArriveAsQtSignalsAndTheOldHandlersComeBack) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signalNumber);
        setHandler(signalNumber, recordRaised);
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
        EXPECT_EQ(currentHandler(signalNumber), &recordRaised);
        EXPECT_EQ(raisedBefore, 0);
        setHandler(signalNumber, SIG_DFL);
    }
}

// A program started in the background of a shell script has SIGINT ignored; Ctrl+C in the
// terminal must not end it.
TEST(TerminationSignals, SignalIgnoredFromTheStartStaysIgnored) {
    setHandler(SIGINT, SIG_IGN);
    {
        TerminationSignals termination;
        QSignalSpy received(&termination, &TerminationSignals::received);
        EXPECT_EQ(currentHandler(SIGINT), SIG_IGN);
        std::raise(SIGINT);
        std::raise(SIGTERM);
        ASSERT_TRUE(received.wait(5000));
        EXPECT_EQ(received.size(), 1);
        EXPECT_EQ(received[0][0].toInt(), SIGTERM);
    }
    EXPECT_EQ(currentHandler(SIGINT), SIG_IGN);
    setHandler(SIGINT, SIG_DFL);
}
