// The scale rules: the base scene's content layer keeps the whole 480 x 720
// design area visible and centred on any frame, and the menu background is
// scaled to cover the whole screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "BaseScene.h"
#include "FreshProcess.h"
#include "MenuScene.h"
#include "MenuWorld.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Size;
using engine::Vec2;

struct FrameCase {
    float width, height;
    float content;     // the content layer's scale
    float background;  // the menu background's scale
};

// 2:3 exactly, taller (bars above and below), wider (bars at the sides), and
// two far from the design's shape.
const FrameCase kFrames[] = {
    {480, 720, 1, 1},
    {720, 1080, 1, 1},
    {1080, 1920, 2.25f / (1920.0f / 720), (1920.0f / 720) / 2.25f},
    {1536, 2048, (2048.0f / 720) / 3.2f, 3.2f / (2048.0f / 720)},
    {720, 720, 1 / 1.5f, 1.5f},
    {2048, 1536, (1536.0f / 720) / (2048.0f / 480), (2048.0f / 480) / (1536.0f / 720)},
};

TEST(SceneScale, ContentShrinksByTheSmallerRatioOverTheLarger) {
    for (const FrameCase& f : kFrames) {
        const Size frame(f.width, f.height);
        EXPECT_FLOAT_EQ(BaseScene::contentScaleFor(frame, Size(480, 720)), f.content) << f.width << "x" << f.height;
        EXPECT_FLOAT_EQ(MenuScene::backgroundScaleFor(frame, Size(480, 720)), f.background)
            << f.width << "x" << f.height;
    }
    EXPECT_NEAR(BaseScene::contentScaleFor(Size(1080, 1920), Size(480, 720)), 0.844, 0.001);
    EXPECT_NEAR(BaseScene::contentScaleFor(Size(1536, 2048), Size(480, 720)), 0.889, 0.001);
}

// Frame pixels (top-left origin) of a point of a node.
Vec2 pixelOf(const engine::Node* node, const Vec2& point) {
    return engine::SceneController::getInstance()->convertToUI(node->convertToWorldSpace(point));
}

TEST(SceneScale, TheDesignAreaIsWhollyVisibleAndCentredAndTheMenuBackgroundCoversTheScreen) {
    for (const FrameCase& f : kFrames) {
        const std::string name = std::to_string(int(f.width)) + "x" + std::to_string(int(f.height));
        const std::string data = menutest::makeDataDir("scale-" + name);
        testsupport::inFreshProcess([&] {
            engine::HeadlessHarness harness(Size(f.width, f.height));
            menutest::launchGame(data);
            BaseScene* scene = BaseScene::create();
            ASSERT_NE(scene, nullptr);
            auto* screen = engine::Layer::create();
            auto* overlay = engine::Layer::create();
            scene->addChild(screen);
            scene->addChild(overlay, 5);
            harness.runScene(scene);

            EXPECT_EQ(screen->getParent(), scene->getContentLayer()) << name;
            EXPECT_EQ(overlay->getParent(), scene) << name << ": with a z-order, straight into the scene";
            // Net content scale min(rx, ry): the design area's corners land on
            // a centred box that fits the frame.
            const float s = std::min(f.width / 480, f.height / 720);
            const float left = (f.width - 480 * s) / 2, top = (f.height - 720 * s) / 2;
            const Vec2 lowerLeft = pixelOf(screen, Vec2(0, 0));
            const Vec2 upperRight = pixelOf(screen, Vec2(480, 720));
            EXPECT_NEAR(lowerLeft.x, left, 0.5) << name;
            EXPECT_NEAR(lowerLeft.y, f.height - top, 0.5) << name;
            EXPECT_NEAR(upperRight.x, f.width - left, 0.5) << name;
            EXPECT_NEAR(upperRight.y, top, 0.5) << name;
            // A node added with a z-order is drawn at the design scale, unshrunk.
            const Vec2 overlayCorner = pixelOf(overlay, Vec2(480, 720));
            const float design = std::max(f.width / 480, f.height / 720);
            EXPECT_NEAR(overlayCorner.x - pixelOf(overlay, Vec2(0, 0)).x, 480 * design, 0.5) << name;

            // The menu's own background, inside the content layer, covers the frame.
            harness.runScene(MenuScene::createScene());
            auto* menu = menutest::findFirst<MenuScene>(menutest::runningScene());
            ASSERT_NE(menu, nullptr);
            auto* background = dynamic_cast<engine::Sprite*>(menu->getChildren().front());
            ASSERT_NE(background, nullptr);
            EXPECT_EQ(background->getSpriteFrame(),
                      engine::SpriteFrameCache::getInstance()->findSpriteFrame("title.png"));
            EXPECT_FLOAT_EQ(background->getScale(), f.background) << name;
            const Size size = background->getContentSize();
            const Vec2 bgLowerLeft = pixelOf(background, Vec2(0, 0));
            const Vec2 bgUpperRight = pixelOf(background, Vec2(size.width, size.height));
            EXPECT_LE(bgLowerLeft.x, 0.5) << name;
            EXPECT_GE(bgLowerLeft.y, f.height - 0.5) << name;
            EXPECT_GE(bgUpperRight.x, f.width - 0.5) << name;
            EXPECT_LE(bgUpperRight.y, 0.5) << name;
        });
    }
}

}  // namespace
