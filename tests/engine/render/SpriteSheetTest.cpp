/*
 * Follows sprite sheets from plist and image to cached frames, sprites and drawn pixels. The
 * fixture writes a two-picture sheet into a folder of its own, makes that folder the resource
 * root, empties the shared frame and texture caches and collects log lines. Tests then add the
 * plists or images they need, load them through the caches, and check frames, log lines or pixels.
 * Colours are compared as 0xRRGGBBAA, and pixel rows count down from the top of a 720-high screen
 * while positions count up from the bottom.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/HeadlessHarness.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"
#include "engine/scene/Sprite.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

// A 64 x 32 sheet: the left 32 x 32 holds a picture whose top half is red and
// bottom half green; the right part holds the same picture turned 90°
// clockwise (red on the right, green on the left), 32 x 32 as well.
void writeSheet(const fs::path& dir) {
    std::vector<uint8_t> px(64 * 32 * 4, 0);
    auto set = [&](int x, int y, uint8_t r, uint8_t g) {
        // Four bytes per pixel, row by row: (32, 1) starts at (64 + 32) * 4 = 384.
        uint8_t* p = &px[(size_t(y) * 64 + x) * 4];
        p[0] = r;
        p[1] = g;
        p[2] = 0;
        p[3] = 255;
    };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const bool top = y < 16;
            set(x, y, top ? 255 : 0, top ? 0 : 255);
            // The turn takes (x, y) to (31 - y, x), so the red rows 0 to 15 become columns 31 down
            // to 16.
            const bool right = x >= 16;  // turned clockwise: the top went right
            set(32 + x, y, right ? 255 : 0, right ? 0 : 255);
        }
    }
    auto* image = Image::create();
    ASSERT_TRUE(image->initWithRawData(px.data(), px.size(), 64, 32));
    ASSERT_TRUE(image->saveToFile((dir / "sheet.png").string()));
}

// The defaults describe the sheet that writeSheet makes, so a test changes just the part it is
// about. The image name in the metadata serves lists loaded without an image argument.
std::string plist(const std::string& frames, const std::string& format = "2", const std::string& size = "{64,32}") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
  <key>frames</key><dict>)" +
           frames + R"(</dict>
  <key>metadata</key><dict>
    <key>format</key><integer>)" +
           format + R"(</integer>
    <key>realTextureFileName</key><string>sheet.png</string>
    <key>size</key><string>)" +
           size + R"(</string>
    <key>textureFileName</key><string>sheet.png</string>
  </dict>
</dict></plist>)";
}

// plain.png is the left picture, turned.png the right one marked as rotated, and trimmed.png the
// red upper half of the left one placed in a 40 x 32 original. The rectangles of the first two are
// written without and with spaces, and only plain.png has a sourceColorRect, so the list also
// checks that both forms load.
const char* kFrames = R"(
    <key>plain.png</key><dict>
      <key>frame</key><string>{{0,0},{32,32}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/>
      <key>sourceColorRect</key><string>{{0,0},{32,32}}</string>
      <key>sourceSize</key><string>{32,32}</string>
    </dict>
    <key>turned.png</key><dict>
      <key>frame</key><string>{{32, 0}, {32, 32}}</string>
      <key>offset</key><string>{0,0}</string>
      <key>rotated</key><true/>
      <key>sourceSize</key><string>{32,32}</string>
    </dict>
    <key>trimmed.png</key><dict>
      <key>frame</key><string>{{0,0},{32,16}}</string>
      <key>offset</key><string>{4,8}</string>
      <key>rotated</key><false/>
      <key>sourceSize</key><string>{40,32}</string>
    </dict>)";

class SpriteSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test: CTest runs the tests of this file in parallel.
        dir = fs::path(::testing::TempDir()) /
              ("engine-sheet-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::create_directories(dir);
        writeSheet(dir);
        FileUtils::getInstance()->setResourceRoot(dir.string());
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        // Installed last, so lines logged by the setup above don't count in tests that expect an
        // exact number.
        previousSink = setLogSink([this](const std::string& l) { logLines.push_back(l); });
    }
    void TearDown() override {
        // The sink captures this fixture and would write into a dead logLines if it stayed.
        setLogSink(previousSink);
        SpriteFrameCache::getInstance()->removeSpriteFrames();
        TextureCache::getInstance()->removeAllTextures();
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is written out before a
    // test loads it.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }

    HeadlessHarness harness;
    fs::path dir;
    LogSink previousSink;
    std::vector<std::string> logLines;
};

TEST_F(SpriteSheetTest, FramesKeepTheirRectangleRotationOffsetAndSourceSize) {
    write("sheet.plist", plist(kFrames));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    auto* cache = SpriteFrameCache::getInstance();
    SpriteFrame* turned = cache->getSpriteFrameByName("turned.png");
    ASSERT_NE(turned, nullptr);
    EXPECT_TRUE(turned->isRotated());
    EXPECT_EQ(turned->getRect(), Rect(32, 0, 32, 32));
    SpriteFrame* trimmed = cache->getSpriteFrameByName("trimmed.png");
    ASSERT_NE(trimmed, nullptr);
    EXPECT_EQ(trimmed->getOffset(), Vec2(4, 8));
    EXPECT_EQ(trimmed->getOriginalSize(), Size(40, 32));
    // The sprite takes the untrimmed size, not the 32 x 16 that is stored.
    EXPECT_EQ(Sprite::createWithSpriteFrame(trimmed)->getContentSize(), Size(40, 32));
    EXPECT_TRUE(logLines.empty());
}

TEST_F(SpriteSheetTest, ARotatedFrameIsDrawnTurnedBack) {
    write("sheet.plist", plist(kFrames));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist"));  // texture from metadata
    auto* scene = Scene::create();
    auto* plain = Sprite::createWithSpriteFrameName("plain.png");
    plain->setPosition(100, 600);
    auto* turned = Sprite::createWithSpriteFrameName("turned.png");
    turned->setPosition(200, 600);
    scene->addChild(plain);
    scene->addChild(turned);
    harness.runScene(scene);
    // Both show red on top and green below; (100,600) is pixel (100,120).
    for (int dx : {-10, 0, 10}) {
        // Each sprite covers rows 104 to 135, so row 110 is in the upper half and 130 in the
        // lower. The samples beside the centre matter: drawn unturned, turned.png would be green
        // at dx -10 and red at dx 10 in both rows.
        EXPECT_EQ(harness.pixelAt(100 + dx, 110), 0xFF0000FFu);
        EXPECT_EQ(harness.pixelAt(100 + dx, 130), 0x00FF00FFu);
        EXPECT_EQ(harness.pixelAt(200 + dx, 110), 0xFF0000FFu) << dx;
        EXPECT_EQ(harness.pixelAt(200 + dx, 130), 0x00FF00FFu) << dx;
    }
}

TEST_F(SpriteSheetTest, ATrimmedFrameSitsAtItsOffsetInsideTheOriginal) {
    write("sheet.plist", plist(kFrames));
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("sheet.plist", "sheet.png"));
    auto* scene = Scene::create();
    auto* trimmed = Sprite::createWithSpriteFrameName("trimmed.png");  // 32x16 red inside 40x32
    // With anchor and position at the corner, coordinates inside the original are also screen
    // coordinates.
    trimmed->setAnchorPoint(Vec2(0, 0));
    trimmed->setPosition(0, 0);
    scene->addChild(trimmed);
    harness.runScene(scene);
    // Stored rect centred ((40-32)/2, (32-16)/2) = (4, 8), moved by the offset (4, 8): x 8..40, y 16..32.
    EXPECT_EQ(harness.pixelAt(8, 720 - 17), 0xFF0000FFu);
    // Row 720 - n shows y from n - 1 to n, so 720 - 17 is the lowest row of the red area and 720 -
    // 31 the last but one at its top; 39 is its last column.
    EXPECT_EQ(harness.pixelAt(39, 720 - 31), 0xFF0000FFu);
    EXPECT_EQ(harness.pixelAt(7, 720 - 17), 0x000000FFu);
    EXPECT_EQ(harness.pixelAt(8, 720 - 15), 0x000000FFu);
}

TEST_F(SpriteSheetTest, BadListsAddNothingAndLogOneLineNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
    };
    // format3.plist and wrongsize.plist hold the good frames and differ only in their metadata,
    // the latter stating a width of 128 for the 64-wide sheet. In badrect.plist an x stands where
    // a number belongs, and the frame in outside.plist reaches x = 60 + 32 = 92.
    const Case cases[] = {
        {"notxml.plist", "this is not a plist"},
        {"noframes.plist", plist("")},
        {"format3.plist", plist(kFrames, "3")},
        {"badrect.plist", plist(R"(<key>a.png</key><dict><key>frame</key><string>{{0,0},{x,1}}</string></dict>)")},
        {"outside.plist", plist(R"(<key>a.png</key><dict><key>frame</key><string>{{60,0},{32,32}}</string></dict>)")},
        {"wrongsize.plist", plist(kFrames, "2", "{128,32}")},
    };
    for (const Case& c : cases) {
        write(c.name, c.text);
        logLines.clear();
        EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile(c.name, "sheet.png")) << c.name;
        ASSERT_EQ(logLines.size(), 1u) << c.name;
        EXPECT_NE(logLines[0].find(c.name), std::string::npos) << logLines[0];
        // No frames may stay behind from a refused list, which also leaves the cache empty for the
        // next case.
        EXPECT_EQ(SpriteFrameCache::getInstance()->getSpriteFrameCount(), 0u) << c.name;
    }
    logLines.clear();
    write("ok.plist", plist(kFrames));
    // The list is good here and only the image is missing. The number of lines is left open; the
    // last one has to name the image.
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("ok.plist", "missing.png"));
    EXPECT_FALSE(logLines.empty());
    EXPECT_NE(logLines.back().find("missing.png"), std::string::npos);
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("absent.plist", "sheet.png"));
    EXPECT_NE(logLines.back().find("absent.plist"), std::string::npos);
}

TEST_F(SpriteSheetTest, MissingImagesGiveNullAndOneLogLine) {
    EXPECT_EQ(Sprite::create("nope.png"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("nope.png"), std::string::npos);
    logLines.clear();
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nope-frame.png"), nullptr);
    ASSERT_EQ(logLines.size(), 1u);
    EXPECT_NE(logLines[0].find("nope-frame.png"), std::string::npos);
}

TEST_F(SpriteSheetTest, TexturesByKeyAndRemovalOfATexturesFrames) {
    auto* textures = TextureCache::getInstance();
    Texture* file = textures->addImage("sheet.png");
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(textures->addImage("sheet.png"), file) << "loaded once";
    EXPECT_EQ(textures->getTextureForKey("sheet.png"), file);
    std::vector<uint8_t> px(2 * 2 * 4, 200);
    auto* image = Image::create();
    image->initWithRawData(px.data(), px.size(), 2, 2);
    // An image made in memory is stored under a chosen key, with no file behind it.
    Texture* raw = textures->addImage(image, "gif_instant_1");
    ASSERT_NE(raw, nullptr);
    EXPECT_EQ(raw->getContentSize(), Size(2, 2));
    EXPECT_EQ(textures->getTextureForKey("gif_instant_1"), raw);

    auto* frames = SpriteFrameCache::getInstance();
    frames->addSpriteFrame(SpriteFrame::createWithTexture(raw, Rect(0, 0, 2, 2)), "gif_0");
    frames->addSpriteFrame(SpriteFrame::createWithTexture(raw, Rect(0, 0, 1, 1)), "gif_1");
    // A frame from another texture, to show that the removal goes by texture and doesn't empty the
    // cache.
    frames->addSpriteFrame(SpriteFrame::createWithTexture(file, Rect(0, 0, 4, 4)), "other");
    frames->removeSpriteFramesFromTexture(raw);
    EXPECT_EQ(frames->findSpriteFrame("gif_0"), nullptr);
    EXPECT_EQ(frames->findSpriteFrame("gif_1"), nullptr);
    EXPECT_NE(frames->findSpriteFrame("other"), nullptr);

    auto* sprite = Sprite::createWithTexture(raw);
    // This reference keeps the sprite through the checks below and is given back by the release at
    // the end.
    sprite->retain();
    textures->removeTextureForKey("gif_instant_1");
    EXPECT_EQ(textures->getTextureForKey("gif_instant_1"), nullptr);
    EXPECT_EQ(sprite->getTexture(), raw) << "the sprite keeps its texture alive";
    sprite->release();
}

TEST_F(SpriteSheetTest, ImagesLoadedTogetherAreTheOnesLoadedOneByOne) {
    // Eight copies under their own names, a missing file and a repeat: the
    // batch decodes side by side what addImage would load one after another.
    std::vector<std::string> files;
    for (int i = 0; i < 8; ++i) {
        const std::string name = "copy" + std::to_string(i) + ".png";
        fs::copy_file(dir / "sheet.png", dir / name);
        files.push_back(name);
    }
    files.push_back("nope.png");
    files.push_back("copy3.png");
    auto* textures = TextureCache::getInstance();
    // Of the 10 names only the missing one fails, so the repeat of copy3.png counts as loaded too,
    // while the cache holds 8 textures since both share one.
    EXPECT_EQ(textures->addImages(files), 9u);
    ASSERT_EQ(logLines.size(), 1u) << "the missing file, named once";
    EXPECT_NE(logLines[0].find("nope.png"), std::string::npos);
    EXPECT_EQ(textures->getTextureCount(), 8u);

    // The same pixels as a single load: a sprite of each draws alike.
    harness.runScene(Scene::create());
    Scene* scene = SceneController::getInstance()->getRunningScene();
    for (int i = 0; i < 8; ++i) {
        Texture* texture = textures->getTextureForKey("copy" + std::to_string(i) + ".png");
        ASSERT_NE(texture, nullptr) << i;
        EXPECT_EQ(texture->getContentSize(), Size(64, 32));
        EXPECT_EQ(textures->addImage("copy" + std::to_string(i) + ".png"), texture) << "cached, not loaded again";
        auto* sprite = Sprite::createWithTexture(texture);
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(Vec2(float(i) * 64, 0));
        scene->addChild(sprite);
    }
    // The sprites joined a scene that was already running, so a frame has to be drawn before its
    // pixels are read.
    harness.runFrames(1);
    for (int i = 0; i < 8; ++i) {
        // Eight pixels in lies the upright left picture; y 23 to 24 is in its upper half (16 to
        // 32) and y 7 to 8 in its lower one.
        EXPECT_EQ(harness.pixelAt(i * 64 + 8, 720 - 24), 0xFF0000FFu) << "top half red, copy " << i;
        EXPECT_EQ(harness.pixelAt(i * 64 + 8, 720 - 8), 0x00FF00FFu) << "bottom half green, copy " << i;
    }
}

}  // namespace
