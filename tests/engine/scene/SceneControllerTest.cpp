/*
 * Runs whole scenes through the controller on a headless view and checks the result by reading
 * pixels, positions and timer counts. The first tests fix how the 480x720 design area maps to
 * frames of other sizes; the later ones cover pushing, popping, cross-fading, stopping the loop
 * and draining the pool. A scene change is requested on the controller and takes effect in the
 * next frame, so a frame is run between the request and the checks on the new scene. Time advances
 * by 1/60 s a frame, which makes the expected counts exact.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/actions/Action.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/backend/View.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/CrossFade.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Color4B;
using engine::SceneController;
using engine::Size;
using engine::Vec2;

// The scene comes back with just the pool's reference, so it must go to the controller, or be
// retained, before a frame drains the pool.
engine::Scene* solidScene(const Color4B& color) {
    auto* scene = engine::Scene::create();
    scene->addChild(engine::ColorLayer::create(color));
    return scene;
}

// A texture of one colour.
engine::Texture* solidTexture(int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    // Four bytes a pixel in the order red, green, blue, alpha. Widening w first makes the whole
    // product size_t arithmetic.
    std::vector<uint8_t> px(size_t(w) * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = r;
        px[i + 1] = g;
        px[i + 2] = b;
        px[i + 3] = a;
    }
    auto* image = engine::Image::create();
    image->initWithRawData(px.data(), px.size(), w, h);
    return engine::Texture::createWithImage(image);
}

TEST(SceneController, NoBorderScalesByTheLargerRatioAndCentres) {
    struct Case {
        Size frame;
        float scale;
        Vec2 designOfTopLeftPixel;
    };
    // The scale is the larger of width/480 and height/720. For 1080x1920 that is max(2.25, 2.667):
    // 1080/2.667 = 405 design units stay visible across, so (480 - 405)/2 = 37.5 are cut on the
    // left. For 1536x2048 it is max(3.2, 2.84): 640 units stay visible in height, so 40 are cut
    // off the top and 720 becomes 680.
    const Case cases[] = {
        {Size(480, 720), 1.0f, Vec2(0, 720)},
        {Size(720, 1080), 1.5f, Vec2(0, 720)},
        // Narrower than 2:3: scaled by height, cut left and right.
        {Size(1080, 1920), 1920.0f / 720.0f, Vec2(37.5f, 720)},
        // Wider: scaled by width, cut top and bottom.
        {Size(1536, 2048), 3.2f, Vec2(0, 680)},
    };
    for (const Case& c : cases) {
        engine::HeadlessHarness harness(c.frame);
        engine::View* view = harness.getView();
        EXPECT_FLOAT_EQ(view->getScale(), c.scale) << c.frame.width;
        const Vec2 p = view->convertPixelToDesign(Vec2(0, 0));
        EXPECT_NEAR(p.x, c.designOfTopLeftPixel.x, 1e-3) << c.frame.width;
        EXPECT_NEAR(p.y, c.designOfTopLeftPixel.y, 1e-3) << c.frame.width;
        // Whatever is cut, the design centre must land on the centre of the frame.
        const Vec2 centre = view->convertDesignToPixel(Vec2(240, 360));
        EXPECT_NEAR(centre.x, c.frame.width / 2, 1e-3);
        EXPECT_NEAR(centre.y, c.frame.height / 2, 1e-3);
    }
}

TEST(SceneController, DrawsSpritesWhereTheirDesignPositionMapsAndMultipliesOpacity) {
    engine::HeadlessHarness harness(Size(480, 720));
    auto* scene = solidScene(Color4B(0, 0, 255, 255));
    auto* sprite = engine::Sprite::createWithTexture(solidTexture(20, 10, 255, 0, 0));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(100, 700);  // top edge of the design area
    scene->addChild(sprite);
    harness.runScene(scene);
    // Pixels read as 0xRRGGBBAA. Design y grows upwards and pixel rows downwards, so the sprite's
    // top at 710 is row 720 - 710 = 10 and its last row is 19.
    EXPECT_EQ(harness.pixelAt(100, 10), 0xFF0000FFu) << "inside: pixel rows count from the top";
    EXPECT_EQ(harness.pixelAt(119, 19), 0xFF0000FFu);
    EXPECT_EQ(harness.pixelAt(120, 10), 0x0000FFFFu) << "right of it";
    EXPECT_EQ(harness.pixelAt(100, 20), 0x0000FFFFu) << "below it";

    auto* holder = engine::Node::create();
    holder->setOpacity(128);
    // The scene gives up its reference before the holder takes one, so the test holds the sprite
    // in between. The removal has to come first, because addChild turns away a node that still has
    // a parent.
    sprite->retain();
    sprite->removeFromParentAndCleanup(false);
    holder->addChild(sprite);
    sprite->release();
    scene->addChild(holder);
    harness.runFrames(1);
    const uint32_t blended = harness.pixelAt(105, 15);
    // Red is 255 * 128/255 = 128, and the blue background keeps the remaining 127/255. The margin
    // of 2 allows for rounding.
    EXPECT_NEAR(double(blended >> 24), 128, 2) << std::hex << blended;
    EXPECT_NEAR(double((blended >> 8) & 0xFF), 127, 2);
}

TEST(SceneController, OnADoubleFrameSpritesCoverTwiceThePixels) {
    engine::HeadlessHarness harness(Size(960, 1440));
    auto* scene = solidScene(Color4B(0, 0, 255, 255));
    auto* sprite = engine::Sprite::createWithTexture(solidTexture(20, 10, 255, 0, 0));
    sprite->setAnchorPoint(Vec2(0, 0));
    sprite->setPosition(100, 700);
    sprite->setOpacity(255);
    scene->addChild(sprite);
    harness.runScene(scene);
    // Design (100..120, 700..710) -> pixels x 200..240, y 20..40.
    EXPECT_EQ(harness.pixelAt(200, 20), 0xFF0000FFu);
    EXPECT_EQ(harness.pixelAt(239, 39), 0xFF0000FFu);
    EXPECT_EQ(harness.pixelAt(240, 30), 0x0000FFFFu);
    EXPECT_EQ(harness.pixelAt(220, 40), 0x0000FFFFu);
    EXPECT_EQ(harness.pixelAt(199, 30), 0x0000FFFFu);
    sprite->setOpacity(0);
    harness.runFrames(1);
    EXPECT_EQ(harness.pixelAt(220, 30), 0x0000FFFFu) << "transparent: nothing drawn";
}

TEST(SceneController, PushKeepsTheSceneBelowAndPopReturnsToIt) {
    engine::HeadlessHarness harness;
    auto* menu = solidScene(Color4B(255, 0, 0, 255));
    // The menu's own work, which must survive a visit to the play scene.
    int ticks = 0;
    menu->schedule([&](float) { ++ticks; }, 0.1f, "K");
    auto* mover = engine::Node::create();
    menu->addChild(mover);
    mover->runAction(engine::MoveTo::create(1.0f, Vec2(60, 0)));
    harness.runScene(menu);
    harness.runFrames(30);
    EXPECT_EQ(ticks, 5);
    auto* play = solidScene(Color4B(0, 255, 0, 255));
    SceneController::getInstance()->pushScene(play);
    harness.runFrames(1);
    EXPECT_EQ(SceneController::getInstance()->getRunningScene(), play);
    EXPECT_FALSE(menu->isRunning());
    EXPECT_EQ(harness.pixelAt(10, 10), 0x00FF00FFu);
    // Read after the frame that made the switch, since the menu still gets its last step in that
    // one. A later change would mean that the covered scene kept moving.
    const float pushedAt = mover->getPositionX();
    harness.runFrames(30);
    EXPECT_EQ(mover->getPositionX(), pushedAt) << "covered: paused";
    EXPECT_EQ(ticks, 5);
    // Keeps play alive past the pop, so that its count can show that the test's reference is the
    // one left.
    play->retain();
    SceneController::getInstance()->popScene();
    harness.runFrames(1);
    EXPECT_EQ(SceneController::getInstance()->getRunningScene(), menu);
    EXPECT_TRUE(menu->isRunning());
    EXPECT_EQ(harness.pixelAt(10, 10), 0xFF0000FFu);
    // Back on top, the timer and the move go on from where they were.
    harness.runSeconds(1.0);
    EXPECT_FLOAT_EQ(mover->getPositionX(), 60);
    // The menu ran for 30 frames, the push frame and these 60. At one firing per 6 frames, 91
    // frames give 15.
    EXPECT_EQ(ticks, 15) << "91 frames of running time in all";
    EXPECT_TRUE(menu->isScheduled("K"));
    EXPECT_EQ(play->getReferenceCount(), 1u) << "the controller let go of the popped scene";
    play->release();
    SceneController::getInstance()->popScene();
    EXPECT_TRUE(SceneController::getInstance()->isEndRequested()) << "popping the last scene ends the program";
}

TEST(SceneController, CrossFadeBlendsThenHandsOverToTheIncomingScene) {
    engine::HeadlessHarness harness;
    auto* logo = solidScene(Color4B(0, 0, 0, 255));
    harness.runScene(logo);
    logo->retain();
    auto* menu = solidScene(Color4B(255, 255, 255, 255));
    // The fade is itself the scene that takes over, which is why getRunningScene does not return
    // menu until the fade is done.
    SceneController::getInstance()->replaceScene(engine::CrossFade::create(1.0f, menu));
    harness.runFrames(1);
    EXPECT_TRUE(menu->isRunning());
    EXPECT_TRUE(logo->isRunning()) << "the outgoing scene runs until the fade ends";
    EXPECT_FALSE(engine::EventDispatcher::getInstance()->isTouchEnabled());
    harness.runFrames(29);
    const uint32_t half = harness.pixelAt(5, 5);
    // After 29 of 60 steps the value is about 255 * 29/60 = 123, within 6 of the midpoint.
    EXPECT_NEAR(double(half >> 24), 127, 6) << std::hex << half;
    // The fade counts from its first frame on screen: 60 more frames of 1/60 s.
    harness.runFrames(30);
    EXPECT_NE(SceneController::getInstance()->getRunningScene(), menu);
    harness.runFrames(1);
    EXPECT_EQ(SceneController::getInstance()->getRunningScene(), menu);
    EXPECT_FALSE(logo->isRunning());
    EXPECT_EQ(logo->getReferenceCount(), 1u) << "released when the transition ended";
    EXPECT_EQ(harness.pixelAt(5, 5), 0xFFFFFFFFu);
    EXPECT_TRUE(engine::EventDispatcher::getInstance()->isTouchEnabled());
    logo->release();
}

TEST(SceneController, StoppedLoopDrawsNothingAdvancesNothingAndResumesWhereItStopped) {
    engine::HeadlessHarness harness;
    auto* scene = solidScene(Color4B(0, 0, 0, 255));
    auto* sprite = engine::Sprite::createWithTexture(solidTexture(10, 10, 255, 255, 255));
    sprite->setPosition(0, 360);
    scene->addChild(sprite);
    int ticks = 0;
    scene->schedule([&](float) { ++ticks; }, 0.1f, "K");
    harness.runScene(scene);
    sprite->runAction(engine::MoveTo::create(1.0f, Vec2(480, 360)));
    harness.runFrames(30);
    const float halfway = sprite->getPositionX();
    const int ticksBefore = ticks;
    const auto framesBefore = SceneController::getInstance()->getTotalFrames();
    SceneController::getInstance()->stopAnimation();
    // Ten seconds of frames against a one-second move: if the pause leaked into the next time
    // step, the sprite would jump straight to 480.
    harness.runFrames(600);
    EXPECT_EQ(sprite->getPositionX(), halfway);
    EXPECT_EQ(ticks, ticksBefore);
    EXPECT_EQ(SceneController::getInstance()->getTotalFrames(), framesBefore) << "no frame drawn";
    SceneController::getInstance()->startAnimation();
    harness.runFrames(1);
    EXPECT_NEAR(sprite->getPositionX(), halfway + 480.0f / 60.0f, 1e-3) << "one frame's worth, not the pause";
    // The 30 frames before the stop and the 1 + 29 after it make up the 60 of the whole move.
    harness.runFrames(29);
    EXPECT_FLOAT_EQ(sprite->getPositionX(), 480);
}

TEST(SceneController, ThePoolDrainsOncePerFrameAfterDrawing) {
    engine::HeadlessHarness harness;
    harness.runScene(engine::Scene::create());
    engine::Node* temp = engine::Node::create();
    temp->retain();
    EXPECT_EQ(temp->getReferenceCount(), 2u);
    harness.runFrames(1);
    // The frame dropped the pool's reference and left the one the test took.
    EXPECT_EQ(temp->getReferenceCount(), 1u);
    temp->release();
    EXPECT_EQ(engine::AutoreleasePool::getInstance()->size(), 0u);
}

}  // namespace
