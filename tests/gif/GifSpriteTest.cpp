// GIF sprites in the headless engine: scheduling, the per-frame step rule,
// texture names, the cached play position and cache clean-up.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "GifFileWriter.h"
#include "Utils/Gif/CacheGif.h"
#include "Utils/Gif/InstantGif.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"

namespace {

namespace fs = std::filesystem;
using engine::SpriteFrameCache;
using engine::TextureCache;

// Frame i of the test GIFs is one colour, as Image::getPixel reports it.
const uint32_t kFrameColors[] = {0xFF0000FFu, 0x00FF00FFu, 0x0000FFFFu, 0xFFFFFFFFu};

// 8 x 8, frames of 100 ms painted with kFrameColors in turn.
std::vector<uint8_t> gifOfFrames(int frames) {
    giftest::Gif gif;
    gif.width = 8;
    gif.height = 8;
    gif.globalMap = giftest::colorMap(2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    for (int i = 0; i < frames; ++i) {
        gif.frames.push_back(giftest::solidFrame(0, 0, 8, 8, static_cast<uint8_t>(i % 4), {giftest::control(10)}));
    }
    return giftest::encode(gif);
}

uint32_t shownColor(const engine::Sprite* sprite) {
    const engine::Texture* texture = sprite->getTexture();
    return texture != nullptr ? texture->newImage()->getPixel(3, 3) : 0;
}

size_t openDescriptors() {
    size_t count = 0;
    for (const auto& entry : fs::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}

bool isUpdateScheduled(const engine::Node* node) {
    return engine::Scheduler::getInstance()->isUpdateScheduled(node);
}

class GifSprites : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/gif-sprites-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir_ = pattern;
        scene_ = engine::Scene::create();
        harness_.runScene(scene_);
    }
    void TearDown() override {
        harness_.runFrames(1);
        fs::remove_all(dir_);
    }

    // Writes bytes as a file of the test directory and returns its path.
    std::string file(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir_ / name).string();
        EXPECT_TRUE(giftest::writeFile(path, bytes));
        return path;
    }

    // A CacheGif of path, owned by the caller (one reference); null on failure.
    static CacheGif* newCacheGif(const std::string& path) {
        auto* gif = new CacheGif();
        if (!gif->init(path.c_str())) {
            gif->release();
            return nullptr;
        }
        return gif;
    }

    engine::HeadlessHarness harness_;
    engine::Scene* scene_ = nullptr;
    fs::path dir_;
};

TEST_F(GifSprites, OnlyAnimatedGifsScheduleTheFrameUpdate) {
    const std::string still = file("still.gif", gifOfFrames(1));
    const std::string animated = file("animated.gif", gifOfFrames(3));

    InstantGif* instantStill = InstantGif::create(still.c_str());
    ASSERT_NE(nullptr, instantStill);
    EXPECT_EQ(kFrameColors[0], shownColor(instantStill));
    EXPECT_EQ(engine::Size(8, 8), instantStill->getContentSize());
    EXPECT_FALSE(isUpdateScheduled(instantStill));
    InstantGif* instantAnimated = InstantGif::create(animated.c_str());
    ASSERT_NE(nullptr, instantAnimated);
    EXPECT_TRUE(isUpdateScheduled(instantAnimated));

    CacheGif* cachedStill = newCacheGif(still);
    ASSERT_NE(nullptr, cachedStill);
    EXPECT_EQ(kFrameColors[0], shownColor(cachedStill));
    EXPECT_EQ(engine::Size(8, 8), cachedStill->getContentSize());
    EXPECT_FALSE(isUpdateScheduled(cachedStill));
    CacheGif* cachedAnimated = newCacheGif(animated);
    ASSERT_NE(nullptr, cachedAnimated);
    EXPECT_TRUE(isUpdateScheduled(cachedAnimated));
    cachedStill->release();
    cachedAnimated->release();
}

TEST_F(GifSprites, FilesThatAreNotDecodableGifsGiveNoSpriteAndAreClosed) {
    engine::Image* picture = engine::Image::create();
    const uint8_t pixels[4 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255};
    ASSERT_TRUE(picture->initWithRawData(pixels, sizeof pixels, 2, 2));
    const std::string png = (dir_ / "ad.png").string();
    ASSERT_TRUE(picture->saveToFile(png));
    std::vector<uint8_t> truncated = gifOfFrames(2);
    truncated.resize(truncated.size() - 5);
    const std::string paths[] = {png, file("cut.gif", truncated), (dir_ / "missing.gif").string()};

    const size_t descriptorsBefore = openDescriptors();
    for (const std::string& path : paths) {
        EXPECT_EQ(nullptr, InstantGif::create(path.c_str())) << path;
        EXPECT_EQ(nullptr, newCacheGif(path)) << path;
    }
    EXPECT_EQ(descriptorsBefore, openDescriptors());
}

TEST_F(GifSprites, StepsOfMoreThanASecondAreIgnored) {
    const std::string path = file("four.gif", gifOfFrames(4));  // 400 ms in all
    InstantGif* instant = InstantGif::create(path.c_str());
    CacheGif* cached = newCacheGif(path);
    ASSERT_NE(nullptr, instant);
    ASSERT_NE(nullptr, cached);
    const struct {
        float dt;
        uint32_t instantColor;  // shown afterwards
        uint32_t cachedColor;
    } steps[] = {
        {1.5f, kFrameColors[0], kFrameColors[0]},   // a stall: nothing moves
        {0.25f, kFrameColors[2], kFrameColors[2]},  // 250 ms: frame 2
        {2.0f, kFrameColors[2], kFrameColors[2]},
        {0.1f, kFrameColors[3], kFrameColors[3]},  // 350 ms: frame 3
        // A whole second still counts. The movie wraps 1350 ms to 150 ms; the
        // cached position takes off one length only (950 ms), which no frame
        // reaches, so the picture stays.
        {1.0f, kFrameColors[1], kFrameColors[3]},
    };
    for (const auto& step : steps) {
        instant->update(step.dt);
        cached->update(step.dt);
        EXPECT_EQ(step.instantColor, shownColor(instant)) << "after dt " << step.dt;
        EXPECT_EQ(step.cachedColor, shownColor(cached)) << "after dt " << step.dt;
    }
    cached->release();
}

TEST_F(GifSprites, InstantGifsOfOneFileHaveTheirOwnTextures) {
    const std::string path = file("shared.gif", gifOfFrames(2));
    InstantGif* first = InstantGif::create(path.c_str());
    InstantGif* second = InstantGif::create(path.c_str());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    const std::string firstKey = TextureCache::getInstance()->getKeyForTexture(first->getTexture());
    const std::string prefix = path + "_instant_";
    ASSERT_EQ(prefix, firstKey.substr(0, prefix.size()));
    const unsigned long number = std::stoul(firstKey.substr(prefix.size()));
    EXPECT_EQ(prefix + std::to_string(number + 1), TextureCache::getInstance()->getKeyForTexture(second->getTexture()));
    EXPECT_EQ(firstKey, first->getGifFrameName(5));  // one name for every frame

    first->updateGif(150);
    EXPECT_EQ(kFrameColors[1], shownColor(first));
    EXPECT_EQ(kFrameColors[0], shownColor(second));
    EXPECT_EQ(first->getTexture(), TextureCache::getInstance()->getTextureForKey(firstKey));

    // A destroyed sprite takes its texture out of the cache.
    first->retain();
    second->retain();
    harness_.runFrames(1);
    first->release();
    EXPECT_EQ(nullptr, TextureCache::getInstance()->getTextureForKey(firstKey));
    EXPECT_NE(nullptr, TextureCache::getInstance()->getTextureForKey(prefix + std::to_string(number + 1)));
    second->release();
}

TEST_F(GifSprites, CacheGifPositionWrapsOnceAroundTheDuration) {
    CacheGif* gif = newCacheGif(file("two.gif", gifOfFrames(2)));  // 100 + 100 ms
    ASSERT_NE(nullptr, gif);
    const std::string path = (dir_ / "two.gif").string();
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    gif->updateGif(190);
    EXPECT_EQ(frames->findSpriteFrame(path + "_1"), gif->getSpriteFrame());
    gif->updateGif(30);  // 220 ms: position 20
    EXPECT_EQ(frames->findSpriteFrame(path + "_0"), gif->getSpriteFrame());
    gif->updateGif(75);  // 95 ms
    EXPECT_EQ(frames->findSpriteFrame(path + "_0"), gif->getSpriteFrame());
    gif->updateGif(10);  // 105 ms
    EXPECT_EQ(frames->findSpriteFrame(path + "_1"), gif->getSpriteFrame());
    EXPECT_EQ(kFrameColors[1], shownColor(gif));
    gif->release();
}

// Fails to make a picture for one frame, as when its texture cannot be made.
class CacheGifWithoutFrame : public CacheGif {
public:
    explicit CacheGifWithoutFrame(int missing) : missing_(missing) {}
    engine::SpriteFrame* getGifSpriteFrame(Bitmap* bm, int index) override {
        return index == missing_ ? nullptr : CacheGif::getGifSpriteFrame(bm, index);
    }

private:
    int missing_;
};

TEST_F(GifSprites, CacheGifFrameWithoutPictureKeepsThePreviousOneOnShow) {
    const std::string path = file("three.gif", gifOfFrames(3));
    auto* gif = new CacheGifWithoutFrame(1);
    ASSERT_TRUE(gif->init(path.c_str()));
    gif->updateGif(150);  // frame 1's time: nothing to show, frame 0 stays
    EXPECT_EQ(kFrameColors[0], shownColor(gif));
    gif->updateGif(100);  // 250 ms: frame 1 kept its duration, frame 2 shows
    EXPECT_EQ(kFrameColors[2], shownColor(gif));
    EXPECT_EQ(nullptr, SpriteFrameCache::getInstance()->findSpriteFrame(path + "_1"));
    gif->release();
}

TEST_F(GifSprites, CacheGifsOfOneFileShareFramesUntilTheLastOneGoes) {
    const std::string path = file("ad.gif", gifOfFrames(3));
    CacheGif* first = newCacheGif(path);
    CacheGif* second = newCacheGif(path);
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    scene_->addChild(first);
    scene_->addChild(second);
    first->release();  // the scene owns them now
    second->release();
    harness_.runFrames(1);  // the pool lets go of what initialisation made
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    std::vector<engine::SpriteFrame*> shared;
    for (int i = 0; i < 3; ++i) {
        shared.push_back(frames->findSpriteFrame(path + "_" + std::to_string(i)));
        ASSERT_NE(nullptr, shared.back()) << i;
        EXPECT_NE(nullptr, textures->getTextureForKey(path + "_" + std::to_string(i))) << i;
    }
    EXPECT_EQ(shared[0], second->getSpriteFrame());
    second->updateGif(150);  // the survivor shows frame 1

    scene_->removeChild(first);
    harness_.runFrames(1);
    for (int i = 0; i < 3; ++i) {
        const std::string name = path + "_" + std::to_string(i);
        EXPECT_EQ(shared[static_cast<size_t>(i)], frames->findSpriteFrame(name)) << name;
        EXPECT_NE(nullptr, textures->getTextureForKey(name)) << name;
    }
    second->updateGif(100);
    EXPECT_EQ(shared[2], second->getSpriteFrame());

    scene_->removeChild(second);
    harness_.runFrames(1);
    for (int i = 0; i < 3; ++i) {
        const std::string name = path + "_" + std::to_string(i);
        EXPECT_EQ(nullptr, frames->findSpriteFrame(name)) << name;
        EXPECT_EQ(nullptr, textures->getTextureForKey(name)) << name;
    }
}

TEST_F(GifSprites, CacheGifGoneBeforeItsFirstFrameEndsStillEmptiesTheCaches) {
    const std::string path = file("brief.gif", gifOfFrames(3));
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    TextureCache* textures = TextureCache::getInstance();
    auto expectCachesEmpty = [&](const char* what) {
        for (int i = 0; i < 3; ++i) {
            const std::string name = path + "_" + std::to_string(i);
            EXPECT_EQ(nullptr, frames->findSpriteFrame(name)) << what << ": " << name;
            EXPECT_EQ(nullptr, textures->getTextureForKey(name)) << what << ": " << name;
        }
    };
    // Destroyed in the frame it was made, while the pool still holds what
    // initialisation created.
    CacheGif* gif = newCacheGif(path);
    ASSERT_NE(nullptr, gif);
    gif->release();
    expectCachesEmpty("released at once");

    // No picture for frame 0: initialisation fails after frames 1 and 2 were
    // cached, and the sprite is deleted straight away.
    auto* failing = new CacheGifWithoutFrame(0);
    EXPECT_FALSE(failing->init(path.c_str()));
    ASSERT_NE(nullptr, frames->findSpriteFrame(path + "_1"));
    failing->release();
    expectCachesEmpty("failed initialisation");
}

TEST_F(GifSprites, CacheGifInitialisationKeepsNoImagePerFrameUntilTheFrameEnds) {
    // Engine images are auto-released: whatever initialisation leaves in the
    // pool stays allocated until the engine frame ends. One image per GIF
    // frame there would double the memory peak of a long animation.
    engine::AutoreleasePool* pool = engine::AutoreleasePool::getInstance();
    auto pendingAfterInit = [&](int frameCount) {
        harness_.runFrames(1);
        const size_t before = pool->size();
        CacheGif* gif = newCacheGif(file("pool-" + std::to_string(frameCount) + ".gif", gifOfFrames(frameCount)));
        EXPECT_NE(nullptr, gif);
        const size_t pending = pool->size() - before;
        if (gif != nullptr) {
            gif->release();
        }
        return pending;
    };
    const size_t oneFrame = pendingAfterInit(1);
    const size_t nineFrames = pendingAfterInit(9);
    // Each further frame may leave its texture and its sprite frame, no image.
    EXPECT_LE(nineFrames - oneFrame, 8u * 2);
}

TEST_F(GifSprites, AnimatesByItselfOnARunningScene) {
    const std::string path = file("banner.gif", gifOfFrames(4));
    InstantGif* instant = InstantGif::create(path.c_str());
    CacheGif* cached = newCacheGif(path);
    ASSERT_NE(nullptr, instant);
    ASSERT_NE(nullptr, cached);
    instant->setPosition(120, 360);
    cached->setPosition(360, 360);
    scene_->addChild(instant);
    scene_->addChild(cached);
    cached->release();
    harness_.runFrames(1);
    EXPECT_EQ(kFrameColors[0], harness_.pixelAt(120, 360));
    EXPECT_EQ(kFrameColors[0], harness_.pixelAt(360, 360));
    // 20 frames of 1/60 s count as 16 ms each: 320 ms, frame 3.
    harness_.runFrames(20);
    EXPECT_EQ(kFrameColors[3], harness_.pixelAt(120, 360));
    EXPECT_EQ(kFrameColors[3], harness_.pixelAt(360, 360));
}

}  // namespace
