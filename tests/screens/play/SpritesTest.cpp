// The play screen's two sprite classes on a headless harness: the busy
// indicator's shared twelve-picture loop and the two-frame block sprite with
// its overlay centred on the base.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshProcess.h"
#include "LoadingSprite.h"
#include "MultiTextureSprite.h"
#include "PlayWorld.h"
#include "engine/actions/Animation.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"

namespace {

using engine::Vec2;

// Makes a one-colour frame in memory and registers it under the given name, so a test can reach it
// by pointer or by name without loading a sheet. The buffer takes four bytes a pixel, 40000 for
// 100 by 100.
engine::SpriteFrame* solidFrame(const std::string& name, int w, int h) {
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 0xA0);
    engine::Image* image = engine::Image::create();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), w, h, 8, false));
    engine::SpriteFrame* frame = engine::SpriteFrame::createWithTexture(engine::Texture::createWithImage(image),
                                                                        engine::Rect(0, 0, float(w), float(h)));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(frame, name);
    return frame;
}

// Looks a frame up backwards, from the sprite's current frame to its cached name, so the
// expectations can be written as picture names.
std::string frameNameOf(const engine::Sprite* sprite) {
    return engine::SpriteFrameCache::getInstance()->getNameOf(sprite->getSpriteFrame());
}

TEST(PlaySprites, LoadingSpritesShareOneTwelvePictureLoop) {
    const std::string dir = playtest::makeDataDir("loading");
    // The animation cache is process-wide. The fresh process ensures that an earlier test hasn't
    // filled it, which the null check below depends on.
    testsupport::inFreshProcess([&] {
        playtest::PlayWorld world(dir);
        engine::HeadlessHarness harness;
        engine::AnimationCache* cache = engine::AnimationCache::getInstance();
        // Establishes that the loop is absent beforehand, so finding it after the first create
        // shows that creating the sprite put it there.
        ASSERT_EQ(cache->getAnimation("LoadingAnime"), nullptr);
        LoadingSprite* first = LoadingSprite::create();
        ASSERT_NE(first, nullptr);
        engine::Animation* animation = cache->getAnimation("LoadingAnime");
        ASSERT_NE(animation, nullptr);
        ASSERT_EQ(animation->getFrameCount(), 12u);
        auto* frames = engine::SpriteFrameCache::getInstance();
        for (size_t i = 0; i < 12; ++i) {
            char name[20];
            // Picture numbers start at 1 and have two digits: index 0 gives loading01.png and
            // index 11 gives loading12.png. Each name is 13 characters plus the terminator, within
            // the 20 bytes.
            std::snprintf(name, sizeof name, "loading%02zu.png", i + 1);
            EXPECT_EQ(frames->getNameOf(animation->getFrame(i)), name);
        }
        // Twelve pictures in 1.2 s means 0.1 s for each, the figure behind the picture numbers
        // expected below.
        EXPECT_FLOAT_EQ(animation->getDuration(), 1.2f);
        // Blank until played; a second sprite takes the cached loop.
        EXPECT_EQ(first->getSpriteFrame(), nullptr);
        LoadingSprite* second = LoadingSprite::create();
        // The same pointer as before shows that the second sprite didn't replace the cached
        // animation with one of its own.
        EXPECT_EQ(cache->getAnimation("LoadingAnime"), animation);

        auto* scene = engine::Scene::create();
        scene->addChild(first);
        scene->addChild(second);
        harness.runScene(scene);
        first->playAnimation();
        // Six pictures' worth of time puts the first sprite on its seventh. The second starts only
        // then, so the two are half a cycle apart although they share one animation, which shows
        // that progress belongs to the sprite.
        harness.runSeconds(0.6);
        second->playAnimation();
        // One frame is enough to apply a picture to the second sprite and too short to move either
        // sprite on to the next.
        harness.runFrames(1);
        EXPECT_EQ(frameNameOf(first), "loading07.png");
        EXPECT_EQ(frameNameOf(second), "loading01.png");
        // Both go round with the same 1.2 s cycle, and on after it.
        harness.runSeconds(1.2);
        // A whole cycle has passed, so both sprites are back on the pictures they showed before
        // it.
        EXPECT_EQ(frameNameOf(first), "loading07.png");
        EXPECT_EQ(frameNameOf(second), "loading01.png");
        // Five more pictures: 7 becomes 12 and 1 becomes 6. The first sprite is now on the last
        // picture of its second round, so the loop did not stop after one.
        harness.runSeconds(0.5);
        EXPECT_EQ(frameNameOf(first), "loading12.png");
        EXPECT_EQ(frameNameOf(second), "loading06.png");
    });
}

TEST(PlaySprites, TheOverlayIsCentredOnTheBaseWhateverItsSize) {
    testsupport::inFreshProcess([] {
        engine::HeadlessHarness harness;
        // The two sizes differ in both width and height, so a position taken from the overlay's
        // size instead of the base's would show up.
        engine::SpriteFrame* base = solidFrame("base100.png", 100, 100);
        engine::SpriteFrame* overlay = solidFrame("overlay60x80.png", 60, 80);
        MultiTextureSprite* sprite = MultiTextureSprite::createWithSpriteFrame(base, overlay);
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), engine::Size(100, 100));
        ASSERT_NE(sprite->getOverlay(), nullptr);
        EXPECT_EQ(sprite->getChildrenCount(), 1u);
        EXPECT_EQ(sprite->getOverlay()->getParent(), sprite);
        EXPECT_EQ(sprite->getOverlay()->getSpriteFrame(), overlay);
        EXPECT_EQ(sprite->getOverlay()->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // Half of the base's 100 by 100. With the overlay's anchor in its middle, this centres it
        // whatever its own size.
        EXPECT_EQ(sprite->getOverlay()->getPosition(), Vec2(50, 50));
        // The overlay goes wherever the node goes.
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(Vec2(200, 300));
        // (30, 40) is the middle of the 60 by 80 overlay. The base's lower left corner is at (200,
        // 300) and its centre lies (50, 50) further on, giving (250, 350).
        EXPECT_EQ(sprite->getOverlay()->convertToWorldSpace(Vec2(30, 40)), Vec2(250, 350));

        // By name, and the same frame twice: a second copy centred on the first.
        MultiTextureSprite* twice =
            MultiTextureSprite::createWithSpriteFrameName("overlay60x80.png", "overlay60x80.png");
        ASSERT_NE(twice, nullptr);
        EXPECT_EQ(twice->getContentSize(), engine::Size(60, 80));
        // Half of 60 by 80, as the base is now the smaller frame.
        EXPECT_EQ(twice->getOverlay()->getPosition(), Vec2(30, 40));
        EXPECT_EQ(twice->getSpriteFrame(), twice->getOverlay()->getSpriteFrame());

        // Either frame missing: no sprite.
        EXPECT_EQ(MultiTextureSprite::createWithSpriteFrame(base, nullptr), nullptr);
        EXPECT_EQ(MultiTextureSprite::createWithSpriteFrame(nullptr, overlay), nullptr);
        // The first name was registered above, so the null result comes from the second name
        // alone.
        EXPECT_EQ(MultiTextureSprite::createWithSpriteFrameName("base100.png", "missing.png"), nullptr);
    });
}

}  // namespace
