// Instance numbers name the textures of InstantGif sprites; this suite runs in
// a process of its own, so its sprites are the first of the process.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "GifFileWriter.h"
#include "Utils/Gif/InstantGif.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/render/TextureCache.h"

namespace {

TEST(InstantGifNumbers, TheFirstTwoSpritesOfTheProcessAreOneAndTwo) {
    engine::HeadlessHarness harness;
    char pattern[] = "/tmp/gif-numbers-XXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    const std::string path = std::string(pattern) + "/ad.gif";
    giftest::Gif gif;
    gif.width = 2;
    gif.height = 2;
    gif.globalMap = giftest::colorMap(1, {});
    gif.frames = {giftest::solidFrame(0, 0, 2, 2, 1)};
    ASSERT_TRUE(giftest::writeFile(path, giftest::encode(gif)));

    InstantGif* first = InstantGif::create(path.c_str());
    InstantGif* second = InstantGif::create(path.c_str());
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    EXPECT_EQ(path + "_instant_1", cache->getKeyForTexture(first->getTexture()));
    EXPECT_EQ(path + "_instant_2", cache->getKeyForTexture(second->getTexture()));
    harness.runFrames(1);
    std::filesystem::remove_all(pattern);
}

}  // namespace
