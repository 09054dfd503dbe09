/*
 * Checks who hears a touch and in what order. Front listeners are asked first, a listener claims a
 * touch by returning true from its began handler, and only claimers hear the rest of it; a
 * swallowing claimer also hides it from those behind. Most tests attach recording listeners to
 * bare nodes through Recorder and compare the list of calls, with input simulated by the headless
 * harness. The last part checks layers that receive touches through their own overridden methods.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend/HeadlessHarness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"

namespace {

using namespace engine;

// Records what a listener heard as "name:phase".
struct Recorder {
    std::vector<std::string> heard;
    // The handlers capture this recorder, so it must outlive any touch sent to the listener. The
    // returned pointer carries no reference of its own: retain it to use it after the node is
    // gone.
    TouchListener* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        auto* l = TouchListener::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [this, name, claims](Touch*, Event*) {
            heard.push_back(name + ":began");
            // The returned value is the claim: with false the listener hears no more of this
            // touch.
            return claims;
        };
        l->onTouchMoved = [this, name](Touch*, Event*) { heard.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](Touch*, Event*) { heard.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](Touch*, Event*) { heard.push_back(name + ":cancelled"); };
        EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, node);
        return l;
    }
};

class TouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        // Only nodes in the running scene hear touches, so every test starts with an empty one
        // running.
        harness.runScene(scene);
    }
    // The nodes get no size or position, and their listeners still hear touches anywhere: deciding
    // whether a point hits is left to the handler.
    Node* add(Node* parent, int z = 0) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }
    HeadlessHarness harness;
    Scene* scene = nullptr;
    Recorder rec;
};

TEST_F(TouchTest, OnlyTheClaimerHearsMovedAndEnded) {
    rec.listen(add(scene), "decliner", false, false);
    // Added later at the same depth, so it lies in front and is asked first. It does not swallow,
    // so the decliner is asked as well.
    rec.listen(add(scene), "claimer", true, false);
    harness.touchBegan({10, 10});
    harness.touchMoved({20, 10});
    harness.touchEnded({20, 10});
    EXPECT_EQ(rec.heard,
              (std::vector<std::string>{"claimer:began", "decliner:began", "claimer:moved", "claimer:ended"}));
}

TEST_F(TouchTest, FrontMostFirstByZThenInsertionAndChildrenBeforeParents) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 0);  // same z, inserted later: in front
    Node* top = add(scene, 5);
    Node* child = add(back, 0);
    Node* under = add(back, -1);  // drawn behind its parent
    rec.listen(back, "back", false, false);
    rec.listen(front, "front", false, false);
    rec.listen(top, "top", false, false);
    rec.listen(child, "child", false, false);
    rec.listen(under, "under", false, false);
    harness.tap({1, 1});
    // The highest z comes first, then the later of the two siblings at z 0. The child was added
    // after front but belongs to back's subtree, so it follows front and precedes its parent,
    // while a child with negative z comes after the parent.
    EXPECT_EQ(rec.heard,
              (std::vector<std::string>{"top:began", "front:began", "child:began", "back:began", "under:began"}));
}

TEST_F(TouchTest, ASwallowingClaimerHidesTheTouchFromListenersBehind) {
    rec.listen(add(scene), "behind", true, false);
    rec.listen(add(scene), "front", true, true);
    harness.tap({1, 1});
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"front:began", "front:ended"}));
    rec.heard.clear();
    // Without swallowing, both claim and both hear the end.
    auto* scene2 = Scene::create();
    // A new scene leaves the first two listeners behind, so the second half starts with none of
    // them hearing.
    SceneController::getInstance()->replaceScene(scene2);
    harness.runFrames(1);
    Node* a = add(scene2);
    Node* b = add(scene2);
    rec.listen(a, "a", true, false);
    rec.listen(b, "b", true, false);
    harness.tap({1, 1});
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"b:began", "a:began", "b:ended", "a:ended"}));
}

TEST_F(TouchTest, ListenersOffTheRunningSceneHearNothing) {
    Node* detached = Node::create();
    // No parent holds this node yet, so without a reference of our own it could be freed when the
    // pool drains during the frame below.
    detached->retain();
    rec.listen(detached, "detached", true, false);
    rec.listen(add(scene), "menu", true, false);
    auto* play = Scene::create();
    // This scene is not running at the first tap, so its listener stays silent until the push.
    rec.listen(play, "play", true, false);
    harness.tap({1, 1});
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"menu:began", "menu:ended"}));
    rec.heard.clear();
    SceneController::getInstance()->pushScene(play);
    harness.runFrames(1);
    harness.tap({1, 1});
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"play:began", "play:ended"})) << "the menu lies below";
    rec.heard.clear();
    scene->addChild(detached);  // added to a scene that is not running: still silent
    harness.tap({1, 1});
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"play:began", "play:ended"}));
    // Matches the retain above. The scene holds its own reference since addChild.
    detached->release();
}

TEST_F(TouchTest, ListenersGoAwayWithTheirNode) {
    const size_t before = EventDispatcher::getInstance()->getListenerCount();
    Node* n = add(scene);
    TouchListener* l = rec.listen(n, "n", true, false);
    // Keeps the listener alive after its node is gone, so its state can still be checked.
    l->retain();
    EXPECT_EQ(EventDispatcher::getInstance()->getListenerCount(), before + 1);
    n->removeFromParent();
    harness.runFrames(1);
    EXPECT_EQ(EventDispatcher::getInstance()->getListenerCount(), before);
    EXPECT_FALSE(l->isRegistered());
    EXPECT_EQ(l->getReferenceCount(), 1u) << "only our own reference is left";
    l->release();
}

TEST_F(TouchTest, RemovingAListenerInsideItsHandlerIsSafe) {
    Node* n = add(scene);
    auto* l = TouchListener::create();
    int began = 0;
    l->onTouchBegan = [&](Touch*, Event*) {
        ++began;
        // The listener is removed while its own began handler is on the stack, so the dispatcher
        // has to keep it alive until the handler returns.
        EventDispatcher::getInstance()->removeEventListener(l);
        return true;
    };
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, n);
    harness.tap({1, 1});
    harness.tap({1, 1});
    EXPECT_EQ(began, 1);
}

TEST_F(TouchTest, ATouchThatEndsWhileTouchesAreHeldBackIsForgotten) {
    // A claimed touch lifted during a transition (touches held back) must not
    // leave its claim behind: the next touch with the same id is a new one,
    // and a listener that declines it hears nothing more of it.
    auto* l = rec.listen(add(scene), "panel", true, false);
    harness.touchBegan({10, 10});
    // From here on the dispatcher passes no touches to listeners, so the panel never hears that
    // its touch ended.
    EventDispatcher::getInstance()->setTouchEnabled(false);
    harness.touchEnded({10, 10});
    EventDispatcher::getInstance()->setTouchEnabled(true);
    // The simulated touch has id 0. The claim must be dropped although the ended handler was not
    // called.
    EXPECT_FALSE(l->hasClaimed(0));
    rec.heard.clear();
    // The same listener now declines. A claim left over from the first touch would show up as
    // moved and ended entries in the list.
    l->onTouchBegan = [this](Touch*, Event*) {
        rec.heard.push_back("panel:began");
        return false;
    };
    harness.touchBegan({10, 10});
    harness.touchMoved({60, 10});
    harness.touchEnded({60, 10});
    EXPECT_EQ(rec.heard, (std::vector<std::string>{"panel:began"}));
}

TEST_F(TouchTest, TouchLocationsAreDesignPointsOnAScaledFrame) {
    HeadlessHarness big(Size(1080, 1920));
    auto* s = Scene::create();
    big.runScene(s);
    Vec2 location, start;
    auto* l = TouchListener::create();
    l->onTouchBegan = [&](Touch* t, Event*) {
        start = t->getStartLocation();
        return true;
    };
    l->onTouchEnded = [&](Touch* t, Event*) { location = t->getLocation(); };
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(l, s);
    // Sent in frame pixels, where (540, 960) is the centre. It must arrive as (240, 360) in design
    // points, and a centre point does not depend on which way y runs.
    big.tapPixel({540, 960});
    EXPECT_NEAR(location.x, 240, 1e-3);
    EXPECT_NEAR(location.y, 360, 1e-3);
    // A tap does not move, so both locations, converted separately, must agree.
    EXPECT_EQ(start, location);
}

}  // namespace

namespace {

using namespace engine;

// A layer that claims touches in its lower half.
class HalfLayer : public Layer {
public:
    static HalfLayer* create() {
        return createAndInit(new HalfLayer(), [](HalfLayer* l) { return l->init(); });
    }
    // Claims touches below y = 360. In the test (10, 10) is claimed and (10, 500) is not.
    bool onTouchBegan(Touch* touch, Event*) override { return touch->getLocation().y < 360; }
    void onTouchEnded(Touch*, Event*) override { ++ended; }
    int ended = 0;
};

TEST(LayerTouch, ALayerHearsTouchesItselfAndSwallowsUnlessTold) {
    HeadlessHarness harness;
    auto* scene = Scene::create();
    auto* below = HalfLayer::create();
    auto* above = HalfLayer::create();
    scene->addChild(below);
    scene->addChild(above);
    // Enabled before the scene runs, and the layers hear touches once it does.
    below->setTouchEnabled(true);
    above->setTouchEnabled(true);
    harness.runScene(scene);
    harness.tap({10, 10});
    EXPECT_EQ(above->ended, 1);
    EXPECT_EQ(below->ended, 0) << "swallowed by the front layer";
    // Changed on a layer that is already listening, and it must count from the next touch on. Now
    // both layers claim the tap and hear its end.
    above->setSwallowsTouches(false);
    harness.tap({10, 10});
    EXPECT_EQ(above->ended, 2);
    EXPECT_EQ(below->ended, 1);
    harness.tap({10, 500});  // nobody claims the upper half
    EXPECT_EQ(above->ended, 2);
    above->setTouchEnabled(false);
    // With the front layer switched off, only the one below hears this tap and goes from 1 to 2.
    harness.tap({10, 10});
    EXPECT_EQ(above->ended, 2);
    EXPECT_EQ(below->ended, 2);
}

}  // namespace
