/*
 * Runs engine actions on nodes of a headless scene and checks positions, opacities, frames and
 * callbacks after a counted number of frames. The fixture puts one node in a running scene, a test
 * starts an action on it or on a node it adds, and the harness then advances time in steps of 1/60
 * s. Expected values therefore follow from durations times 60, so changing the step would move
 * nearly every index below.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/actions/Animation.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;

class ActionTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        node = Node::create();
        scene->addChild(node);
        harness.runScene(scene);
    }
    // A member of the fixture, so it exists before SetUp hands it the scene and each test gets a
    // fresh one.
    HeadlessHarness harness;
    Scene* scene = nullptr;
    Node* node = nullptr;
};

// 0.05 s is exactly three frames. After two, a linear move would already be near x = 167, while
// the exponential curve is only near 110, so the bound of 150 tells the two apart. The last frame
// must land on the target itself, without a rounding remainder, and the finished action must leave
// the node.
TEST_F(ActionTest, ShortEasedMoveEndsExactlyOnItsTargetAfterThreeFrames) {
    node->setPosition(100, 200);
    node->runAction(EaseExponentialIn::create(MoveTo::create(0.05f, Vec2(200, 300))));
    harness.runFrames(2);
    EXPECT_NE(node->getPosition(), Vec2(200, 300));
    EXPECT_LT(node->getPositionX(), 150) << "ease-in starts slowly";
    harness.runFrames(1);
    EXPECT_EQ(node->getPosition(), Vec2(200, 300));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTest, SequenceOfFadesDelayAndCallbackKeepsExactTime) {
    node->setOpacity(0);
    int calledAtFrame = -1;
    int frame = 0;
    node->runAction(Sequence::create(FadeIn::create(0.5f), Delay::create(1.0f), FadeOut::create(0.5f),
                                     CallFunc::create([&] { calledAtFrame = frame; })));
    // Index i holds the opacity after frame i + 1, so opacity[14] is the value at 15/60 = 0.25 s,
    // half of the 0.5 s fade: 127.5, rounded to 128.
    std::vector<int> opacity;
    for (frame = 1; frame <= 130; ++frame) {
        harness.runFrames(1);
        opacity.push_back(node->getOpacity());
    }
    EXPECT_EQ(opacity[14], 128) << "half way through the fade in (frame 15)";
    EXPECT_EQ(opacity[29], 255) << "fully in at 0.5 s";
    EXPECT_EQ(opacity[89], 255) << "still shown at 1.5 s";
    EXPECT_EQ(opacity[119], 0) << "faded out at 2.0 s";
    EXPECT_EQ(calledAtFrame, 120) << "the call-back runs in the frame the fade ends";
}

TEST_F(ActionTest, StoppingASequenceMeansItsCallbackNeverRuns) {
    bool called = false;
    node->runAction(Sequence::create(Delay::create(0.1f), CallFunc::create([&] { called = true; })));
    // Three frames are 0.05 s, half of the delay, so the sequence is stopped before its callback
    // is due; the 20 frames that follow would have reached it.
    harness.runFrames(3);
    node->stopAllActions();
    harness.runFrames(20);
    EXPECT_FALSE(called);
}

TEST_F(ActionTest, ACallbackMayRemoveItsOwnNode) {
    Node* victim = Node::create();
    scene->addChild(victim);
    bool after = false;
    victim->runAction(Sequence::create(CallFunc::create([&] { victim->removeFromParent(); }),
                                       CallFunc::create([&] { after = true; })));
    harness.runFrames(2);
    EXPECT_EQ(scene->getChildrenCount(), 1u);
    EXPECT_TRUE(after) << "the sequence finishes the step it was in";
}

// The node covers 60 units in 60 frames, one per frame. Thirty frames outside the scene must not
// count towards the duration, so it is still at 30 when added back and needs 30 more to arrive.
TEST_F(ActionTest, RemovedWithoutCleanupTheActionWaitsAndResumes) {
    node->setPosition(0, 0);
    node->runAction(MoveTo::create(1.0f, Vec2(60, 0)));
    harness.runFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    // Removal drops the parent's reference, so the test holds its own until the scene has taken
    // the node again.
    node->retain();
    node->removeFromParentAndCleanup(false);
    harness.runFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    scene->addChild(node);
    node->release();
    harness.runFrames(30);
    EXPECT_FLOAT_EQ(node->getPositionX(), 60);
    node->runAction(MoveTo::create(1.0f, Vec2(0, 0)));
    node->removeFromParent();  // with cleanup: the action is gone
    EXPECT_EQ(ActionManager::getInstance()->getNumberOfRunningActionsInTarget(node), 0u);
}

// Builds a 4 by 4 frame from 64 bytes (four per pixel), all set to the shade.
SpriteFrame* coloredFrame(uint8_t shade) {
    std::vector<uint8_t> px(4 * 4 * 4, shade);
    auto* image = Image::create();
    image->initWithRawData(px.data(), px.size(), 4, 4);
    return SpriteFrame::createWithTexture(Texture::createWithImage(image), Rect(0, 0, 4, 4));
}

TEST_F(ActionTest, RepeatedAnimationShowsEachFrameForItsDelayAndWraps) {
    auto* animation = Animation::create(0.1f);
    std::vector<SpriteFrame*> frames;
    for (int i = 0; i < 12; ++i) {
        frames.push_back(coloredFrame(static_cast<uint8_t>(i * 20)));
        animation->addSpriteFrame(frames.back());
    }
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.2f);
    auto* sprite = Sprite::create();
    scene->addChild(sprite);
    sprite->runAction(RepeatForever::create(Animate::create(animation)));
    std::vector<int> shown;
    for (int frame = 1; frame <= 150; ++frame) {
        harness.runFrames(1);
        // Frames are matched by pointer, not by shade; a frame that is not in the list would give
        // index 12.
        const auto it = std::find(frames.begin(), frames.end(), sprite->getSpriteFrame());
        shown.push_back(static_cast<int>(it - frames.begin()));
    }
    EXPECT_EQ(shown[0], 0);
    EXPECT_EQ(shown[4], 0) << "frame 0 lasts 6 frames of 1/60 s";
    EXPECT_EQ(shown[5], 1) << "0.1 s in";
    // Frame 66 is at 1.1 s, where the last of the twelve pictures begins; frame 72 is at 1.2 s and
    // shows the first again.
    EXPECT_EQ(shown[65], 11);
    EXPECT_EQ(shown[71], 0) << "wrapped after 1.2 s";
    EXPECT_EQ(shown[77], 1);
}

TEST_F(ActionTest, AnimationCacheKeepsAnimationsByName) {
    auto* cache = AnimationCache::getInstance();
    EXPECT_EQ(cache->getAnimation("LoadingAnime"), nullptr);
    auto* animation = Animation::create(0.1f);
    animation->addSpriteFrame(coloredFrame(1));
    cache->addAnimation(animation, "LoadingAnime");
    harness.runFrames(1);  // drains the pool: the cache holds its own reference
    EXPECT_EQ(cache->getAnimation("LoadingAnime"), animation);
    EXPECT_EQ(Animate::create(nullptr), nullptr);
    // The cache is a shared instance, so the entry is taken out again; the first check of this
    // test needs the name to be absent.
    cache->removeAnimation("LoadingAnime");
    EXPECT_EQ(cache->getAnimation("LoadingAnime"), nullptr);
}

}  // namespace
