/*
 * Checks the queue that carries functions from other threads to the thread that calls runPending.
 * Posting may happen on any thread, while the functions run inside runPending, in posting order,
 * and its return value is the number that ran. The queue is a shared singleton, so each test
 * clears it first.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/core/MainThreadQueue.h"

namespace {

TEST(MainThreadQueue, FunctionsPostedFromOtherThreadsRunOnTheCallingThreadInOrder) {
    auto* queue = engine::MainThreadQueue::getInstance();
    queue->clear();
    const std::thread::id mainId = std::this_thread::get_id();
    std::vector<int> order;
    std::atomic<bool> wrongThread{false};

    std::thread worker([&] {
        for (int i = 0; i < 100; ++i) {
            // The index is copied because the loop variable changes before the function runs. The
            // rest is captured by reference and outlives the queue run below.
            queue->post([&, i] {
                if (std::this_thread::get_id() != mainId) {
                    wrongThread = true;
                }
                order.push_back(i);
            });
        }
    });
    worker.join();
    EXPECT_TRUE(order.empty()) << "nothing runs before the main thread asks";
    EXPECT_EQ(queue->runPending(), 100u);
    EXPECT_FALSE(wrongThread);
    ASSERT_EQ(order.size(), 100u);
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(order[i], i);
    }
}

TEST(MainThreadQueue, ManyPostersLoseNothing) {
    auto* queue = engine::MainThreadQueue::getInstance();
    queue->clear();
    // A plain int is enough: the posters only queue the increments, and all of them run on this
    // thread inside runPending.
    int count = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 500; ++i) {
                queue->post([&] { ++count; });
            }
        });
    }
    // Drain while the posters are still working, as the frame loop would. The
    // deadline only turns a lost post into a failure instead of a hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (count < 4000 && std::chrono::steady_clock::now() < deadline) {
        queue->runPending();
        std::this_thread::yield();
    }
    for (auto& th : threads) {
        th.join();
    }
    // If the deadline ended the loop, this runs whatever was still queued once all posters had
    // finished. The total is 8 threads times 500 posts.
    queue->runPending();
    EXPECT_EQ(count, 4000);
}

TEST(MainThreadQueue, AFunctionQueuedWhileRunningWaitsForTheNextFrame) {
    auto* queue = engine::MainThreadQueue::getInstance();
    queue->clear();
    int stage = 0;
    queue->post([&] {
        stage = 1;
        queue->post([&] { stage = 2; });
    });
    // Returns 1 and not 2: a function that keeps posting itself would otherwise never let a single
    // call finish.
    EXPECT_EQ(queue->runPending(), 1u);
    EXPECT_EQ(stage, 1);
    EXPECT_EQ(queue->runPending(), 1u);
    EXPECT_EQ(stage, 2);
}

}  // namespace
