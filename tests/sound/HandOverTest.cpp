/*
 * Checks how calls and signals pass between threads. UiThreadQueue collects calls posted by a
 * worker and runs them on the thread that calls runPending(), while SyncEvent::waitAny blocks
 * until one of several events is set and returns its index.
 */
#include "game/sound/SyncEvent.h"
#include "game/sound/UiThreadQueue.h"

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace zorbel::test {
namespace {

TEST(UiThreadQueue, RunsPostedCallsInOrderOnTheDrainingThread) {
    UiThreadQueue& queue = UiThreadQueue::instance();
    queue.runPending(); // what earlier tests left behind
    std::atomic<int> wakeUps = 0;
    queue.setWakeUp([&] { ++wakeUps; });
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue.post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    // The queue outlives this test, and the wake-up refers to a local variable.
    queue.setWakeUp(nullptr);

    EXPECT_EQ(wakeUps, 3);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.runPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(queue.runPending(), 0u);
}

TEST(SyncEvent, AutoResetEventsClearWhenTheirWaitEnds) {
    SyncEvent automatic(EventReset::Auto);
    SyncEvent manual(EventReset::Manual);
    SyncEvent* both[] = {&automatic, &manual};

    automatic.set();
    EXPECT_EQ(SyncEvent::waitAny(both), 0u);
    EXPECT_FALSE(automatic.isSet());

    manual.set();
    EXPECT_EQ(SyncEvent::waitAny(both), 1u);
    EXPECT_TRUE(manual.isSet());
    // A manual event stays set after its wait and would satisfy the next one.
    manual.reset();

    std::thread setter([&] { automatic.set(); });
    EXPECT_EQ(SyncEvent::waitAny(both), 0u);
    setter.join();
}

// A program that ends through exit() (as after a lost display connection) while a sound's
// notify thread still waits for its events must end, not hang in the exit handlers.
TEST(SyncEvent, ExitEndsTheProgramWhileAThreadStillWaits) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Static, so that exit() destroys the event while the detached thread still waits on it.
        static SyncEvent never(EventReset::Auto);
        std::thread([] {
            SyncEvent* events[] = {&never};
            SyncEvent::waitAny(events);
        }).detach();
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        std::exit(0);
    }
    int status = 0;
    pid_t ended = 0;
    for (int waited = 0; waited < 100 && ended == 0; ++waited) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        // Gives 0 while the child still runs; 100 rounds of 50 ms make the 5 s limit.
        ended = ::waitpid(child, &status, WNOHANG);
    }
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, &status, 0);
    }
    EXPECT_EQ(ended, child) << "the program still hung in exit() after 5 s";
}

} // namespace
} // namespace zorbel::test
