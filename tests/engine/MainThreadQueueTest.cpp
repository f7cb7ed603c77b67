/*
 * Checks that work posted to the queue, from another thread or from work already running, waits
 * for a drain and then runs on the draining thread, with drain returning how many pieces it ran.
 */
#include "engine/core/MainThreadQueue.h"

#include <gtest/gtest.h>
#include <thread>

TEST(MainThreadQueue, RunsWorkPostedFromOtherThreadsOnTheDrainingThread) {
    engine::MainThreadQueue queue;
    const auto mainId = std::this_thread::get_id();
    std::thread::id ranOn;
    std::thread worker([&] { queue.post([&] { ranOn = std::this_thread::get_id(); }); });
    // Joining first makes sure the work is queued, so the drain must count exactly one.
    worker.join();
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(ranOn, mainId);
    EXPECT_TRUE(queue.empty());
}

TEST(MainThreadQueue, WorkPostedWhileDrainingWaitsForTheNextDrain) {
    engine::MainThreadQueue queue;
    int runs = 0;
    // If the inner work ran in the same drain, work that keeps posting itself would never let the
    // drain end.
    queue.post([&] { ++runs; queue.post([&] { ++runs; }); });
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(queue.drain(), 1);
    EXPECT_EQ(runs, 2);
}
