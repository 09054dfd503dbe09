/*
 * Checks when scheduled functions run by counting firings against frames of a virtual clock that
 * advances 1/60 s at a time. Timers belong to a node and are found by key; they advance while the
 * node is part of the running scene, so most tests first put a scene on the controller. The later
 * tests change things during a pass or from outside it: a timer that removes itself, one that
 * destroys another node, and a function handed over by a second thread.
 */
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/backend/HeadlessHarness.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Scheduler.h"

namespace {

using engine::Node;

struct Counting : Node {
    static Counting* create() {
        return engine::createAndInit(new Counting(), [](Counting* c) { return c->init(); });
    }
    void update(float dt) override {
        ++updates;
        lastDt = dt;
    }
    int updates = 0;
    float lastDt = 0;
};

// Frames (1-based) at which a timer fired.
std::vector<int> firingFrames(engine::HeadlessHarness& harness, Node* node, float interval, int frames) {
    std::vector<int> fired;
    int frame = 0;
    // The function reads frame by reference while runFrames is under way, so it records the number
    // of the frame then being run.
    node->schedule([&](float) { fired.push_back(frame); }, interval, "TimerKey");
    for (frame = 1; frame <= frames; ++frame) {
        harness.runFrames(1);
    }
    // Needed before returning, because the function refers to the locals fired and frame. It also
    // frees the key for the next call on the same node.
    node->unschedule("TimerKey");
    return fired;
}

TEST(Scheduler, TimersAreExactOnTheVirtualClock) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    harness.runScene(scene);
    const std::vector<int> tenth = firingFrames(harness, scene, 0.1f, 30);
    // At 60 frames a second, 0.1 s is 6 frames. The longer runs below would expose accumulated
    // rounding: 100 firings of 0.2 s, 12 frames apart, must still end on frame 1200.
    EXPECT_EQ(tenth, (std::vector<int>{6, 12, 18, 24, 30}));
    const std::vector<int> second = firingFrames(harness, scene, 1.0f, 600);
    ASSERT_EQ(second.size(), 10u);
    for (size_t i = 0; i < second.size(); ++i) {
        EXPECT_EQ(second[i], int(60 * (i + 1))) << "drifted at firing " << i;
    }
    const std::vector<int> fifth = firingFrames(harness, scene, 0.2f, 1200);
    ASSERT_EQ(fifth.size(), 100u);
    EXPECT_EQ(fifth.back(), 1200);
}

TEST(Scheduler, KeyedTimersAreReplacedAndRemovedByKey) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    harness.runScene(scene);
    int a = 0, b = 0;
    scene->schedule([&](float) { ++a; }, 0.1f, "A");
    scene->schedule([&](float) { ++b; }, 0.1f, "B");
    harness.runFrames(6);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    scene->unschedule("A");
    EXPECT_FALSE(scene->isScheduled("A"));
    EXPECT_TRUE(scene->isScheduled("B"));
    harness.runFrames(6);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    int replaced = 0;
    // Same key, new function and interval: 0.05 s is 3 frames, so 6 frames give two firings.
    scene->schedule([&](float) { ++replaced; }, 0.05f, "B");
    harness.runFrames(6);
    EXPECT_EQ(b, 2) << "the old function is gone";
    EXPECT_EQ(replaced, 2);
}

TEST(Scheduler, ATimerCanUnscheduleItselfWhileFiring) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    harness.runScene(scene);
    int fired = 0;
    // An interval of 0 fires on each frame, so without the unschedule five frames would give five
    // firings.
    scene->schedule(
        [&](float) {
            ++fired;
            scene->unschedule("Once");
        },
        0.0f, "Once");
    harness.runFrames(5);
    EXPECT_EQ(fired, 1);
}

TEST(Scheduler, UpdateGetsTheFrameTime) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    Counting* node = Counting::create();
    scene->addChild(node);
    node->scheduleUpdate();
    harness.runScene(scene);
    // The scene starts running at the end of runScene's frame; updates follow
    // from the next frame on.
    harness.runFrames(9);
    EXPECT_EQ(node->updates, 9);
    EXPECT_FLOAT_EQ(node->lastDt, 1.0f / 60.0f);
}

TEST(Scheduler, NodesOffTheRunningSceneDoNotTickAndCleanupStopsTimers) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    harness.runScene(scene);
    Node* popUp = Node::create();
    // The node has no parent for parts of the test while frames drain the pool, so the test needs
    // a reference of its own.
    popUp->retain();
    int fired = 0;
    popUp->schedule([&](float) { ++fired; }, 0.1f, "K");
    harness.runFrames(12);
    EXPECT_EQ(fired, 0) << "not part of the running scene";
    scene->addChild(popUp);
    harness.runFrames(6);
    EXPECT_EQ(fired, 1);
    popUp->removeFromParentAndCleanup(false);
    harness.runFrames(12);
    EXPECT_EQ(fired, 1) << "removed: paused";
    scene->addChild(popUp);
    // The last firing fell on the sixth frame and left no time carried over, so six more frames
    // make exactly one firing.
    harness.runFrames(6);
    EXPECT_EQ(fired, 2) << "re-added without cleanup: the timer is still there";
    popUp->removeFromParent();  // with cleanup
    scene->addChild(popUp);
    harness.runFrames(12);
    EXPECT_EQ(fired, 2) << "cleanup removed the timer";
    EXPECT_FALSE(popUp->isScheduled("K"));
    popUp->release();
}

TEST(Scheduler, DestroyingANodeInsideATimerIsSafe) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    harness.runScene(scene);
    Node* a = Node::create();
    Node* b = Node::create();
    scene->addChild(a);
    scene->addChild(b);
    harness.runFrames(1);  // drain the pool: the scene holds the only references
    int bFired = 0;
    // a's timer comes first and destroys b; b's timer, later in the same
    // pass, must then be skipped.
    a->schedule(
        [&](float) {
            if (b) {
                b->removeFromParent();
                // The scene held the last reference, so the call above destroys b. Clearing the
                // pointer, which is captured by reference, makes the next two firings do nothing.
                b = nullptr;
            }
        },
        0.0f, "kill");
    b->schedule([&](float) { ++bFired; }, 0.0f, "tick");
    harness.runFrames(3);
    EXPECT_EQ(bFired, 0);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST(Scheduler, FunctionsFromAnotherThreadRunAtTheStartOfTheNextFrame) {
    engine::HeadlessHarness harness;
    auto* scene = engine::Scene::create();
    harness.runScene(scene);
    const auto mainId = std::this_thread::get_id();
    bool ran = false;
    bool onMain = false;
    std::thread worker([&] {
        engine::Scheduler::getInstance()->performFunctionInMainThread([&] {
            ran = true;
            onMain = std::this_thread::get_id() == mainId;
        });
    });
    // Joining first makes sure the function is queued before the check, so finding ran still false
    // shows that queuing alone does not run it.
    worker.join();
    EXPECT_FALSE(ran);
    harness.runFrames(1);
    EXPECT_TRUE(ran);
    EXPECT_TRUE(onMain);
}

}  // namespace
