#include "sound/SyncEvent.h"
#include "sound/UiThreadQueue.h"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

namespace zorbel::test {
namespace {

TEST(UiThreadQueue, RunsPostedCallsInOrderOnTheDrainingThread) {
    UiThreadQueue& queue = UiThreadQueue::Instance();
    queue.RunPending(); // what earlier tests left behind
    std::atomic<int> wakeUps = 0;
    queue.SetWakeUp([&] { ++wakeUps; });
    std::vector<int> order;
    std::vector<std::thread::id> threads;
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue.Post([&, i] {
                order.push_back(i);
                threads.push_back(std::this_thread::get_id());
            });
    });
    worker.join();
    queue.SetWakeUp(nullptr);

    EXPECT_EQ(wakeUps, 3);
    EXPECT_TRUE(order.empty());
    EXPECT_EQ(queue.RunPending(), 3u);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    for (std::thread::id id : threads)
        EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_EQ(queue.RunPending(), 0u);
}

TEST(SyncEvent, AutoResetEventsClearWhenTheirWaitEnds) {
    SyncEvent automatic(EventReset::Auto);
    SyncEvent manual(EventReset::Manual);
    SyncEvent* both[] = {&automatic, &manual};

    automatic.Set();
    EXPECT_EQ(SyncEvent::WaitAny(both), 0u);
    EXPECT_FALSE(automatic.IsSet());

    manual.Set();
    EXPECT_EQ(SyncEvent::WaitAny(both), 1u);
    EXPECT_TRUE(manual.IsSet());
    manual.Reset();

    std::thread setter([&] { automatic.Set(); });
    EXPECT_EQ(SyncEvent::WaitAny(both), 0u);
    setter.join();
}

} // namespace
} // namespace zorbel::test
