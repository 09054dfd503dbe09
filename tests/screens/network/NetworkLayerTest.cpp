// The house-ad layer and the tips pop-up on the headless harness, against a
// programmed loopback server: what they request, what they show and where,
// the reports, and the mends (pictures in their own folder, no stale cached
// texture, late answers dropped, oversized answers refused). Each test runs
// in a fresh process; requests are waited for with SceneDriver's
// runUntilNetworkIdle, which runs a frame whenever an answer is ready.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "DomesticAdLayer.h"
#include "FreshProcess.h"
#include "LoopbackServer.h"
#include "Utils/AdJsonParser.h"
#include "Utils/GameConfig.h"
#include "Utils/Gif/InstantGif.h"
#include "ZelLayer.h"
#include "engine/app/Application.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/backend/SceneDriver.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/EventLog.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/net/HttpClient.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"

namespace {

namespace fs = std::filesystem;
using engine::Vec2;

// Used both to set the route and to compare the requests, so it has to match what the layer sends
// character for character. A change to the layer's query needs the same change here.
const std::string kAdPath = "/api-server/api/dtb_ad/ad/pkg=com.tarnix.zelzelhop&ori=1&w=480&h=720&dt=1&l=en";

// Builds the request line in the form in which the loopback server records it.
std::string get(const std::string& path) {
    return "GET " + path + " HTTP/1.1";
}

// Reads in binary mode, so pictures come back byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::string makeDir(const std::string& name) {
    // mkdtemp replaces the six X's in place, so it is given the string's own buffer, and pattern
    // then holds the real name.
    std::string pattern = ::testing::TempDir() + "/network-" + name + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make " << pattern;
        return "";
    }
    // The trailing slash is part of the result, because callers append file names directly.
    return pattern + "/";
}

// A PNG of w x h in one colour, as bytes.
std::string pngBytes(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> pixels;
    for (int i = 0; i < w * h; ++i) {
        // Four bytes for each pixel: red, green, blue and full opacity.
        pixels.insert(pixels.end(), {r, g, b, 255});
    }
    engine::Image* image = engine::Image::create();
    EXPECT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), w, h));
    // The picture goes through a file because the engine's writer saves to a path. The process id
    // keeps test programs that run side by side from using the same name.
    const std::string path = ::testing::TempDir() + "/network-png-" + std::to_string(::getpid()) + ".png";
    EXPECT_TRUE(image->saveToFile(path));
    std::string bytes = readFile(path);
    fs::remove(path);
    return bytes;
}

// The animated house-ad picture the local ad server serves.
std::string gifBytes() {
    // Read from the source tree and not from the game's resources, so the tests need the sources
    // in place when they run.
    return readFile(fs::path(HUARONG_SOURCE_ROOT) / "tools/adserver/assets/house-ad.gif");
}

// The texts are inserted without escaping, so they must not contain quotes or backslashes. The
// sizes are written in quotes, because the parser rejects JSON numbers for them.
std::string describe(const std::string& uuid, const std::string& imgUrl, const std::string& linkUrl, int w, int h) {
    return R"({"err_code":"0","data":{"uuid":")" + uuid + R"(","items":[{"title":"t","body":"b","img_url":")" + imgUrl +
           R"(","link_url":")" + linkUrl + R"(","img_width":")" + std::to_string(w) + R"(","img_height":")" +
           std::to_string(h) + R"("}]}})";
}

// The application object a link is opened through (the game's own is not
// needed here).
class TestApplication : public engine::Application {
public:
    bool applicationDidFinishLaunching() override { return true; }
};

// What the game prepares around these layers: resources, a writable
// directory, the sheets with the close buttons, an event log, the server's
// address; a running scene that shows a loaded ad as the menu does.
class World {
public:
    // Members are constructed in the order of their declaration before this body runs, so the
    // directory, the harness and the server are ready to be used here.
    explicit World(const std::string& name) : dir(makeDir(name)) {
        engine::FileUtils* files = engine::FileUtils::getInstance();
        files->setResourceRoot(HUARONG_RESOURCES);
        EXPECT_TRUE(files->setWritableDir(dir));
        // The log lies in the same directory as the layer's "ads" folder, which is why the check
        // for stray files allows exactly these two names.
        EXPECT_TRUE(engine::setEventLogFile(dir + "events.txt"));
        auto* frames = engine::SpriteFrameCache::getInstance();
        for (const char* sheet : {"titlesheet", "main"}) {
            EXPECT_TRUE(frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png"));
        }
        // Set before a test creates a layer, since the layers build their request addresses from
        // it.
        GameConfig::setAdServerUrl(server.url(""));
        scene = engine::Scene::create();
        harness.runScene(scene);
        // The layer announces that its picture is ready, and only this listener puts it into the
        // scene. A layer that failed therefore has no parent, which the tests use as the sign that
        // no ad was shown. The listener holds this, so the world has to outlive the events.
        engine::EventDispatcher::getInstance()->addCustomEventListener("EvtAdLoaded", [this](engine::CustomEvent*) {
            // Counted even when ad is null, so an announcement for a layer that was already
            // dropped would still be noticed.
            ++adsLoaded;
            if (ad != nullptr) {
                scene->addChild(ad, 100000);
            }
        });
    }
    // Ends logging to the file in the world's directory once the test is over.
    ~World() { engine::setEventLogFile(""); }

    // A new ad layer that loads, kept by the world as the menu keeps it.
    DomesticAdLayer* loadAd() {
        // Gives up the world's reference to the previous ad. A test that still needs that layer
        // has to retain it first.
        engine::releaseAndClear(ad);
        ad = DomesticAdLayer::create();
        // create() leaves no lasting owner, and the layer enters the scene only once it is loaded.
        // This reference keeps it alive while its requests are under way.
        ad->retain();
        ad->loadAd();
        return ad;
    }
    // Gives up only the world's reference. A layer that is not in the scene then disappears when
    // the pool is emptied, which takes another frame.
    void dropAd() { engine::releaseAndClear(ad); }

    // Runs frames until the server has seen `count` requests (a callback on
    // the main thread may be the one to send the next); false after 30 s.
    bool pumpUntilRequests(size_t count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (server.requests().size() < count && std::chrono::steady_clock::now() < deadline) {
            // Answers reach the layer while frames run, and the picture is requested from the
            // answer to the description. Waiting on the server alone would never see that second
            // request.
            harness.runFrames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Asked once more after the loop, so a request that arrives right at the deadline still
        // counts.
        return server.requests().size() >= count;
    }

    bool waitForNetwork() {
        engine::SceneDriver driver;
        const bool idle = driver.runUntilNetworkIdle(60);
        // Records a failure with the driver's reason, and returns the result too, so that a test
        // can stop with ASSERT_TRUE.
        EXPECT_TRUE(idle) << driver.getError();
        return idle;
    }
    std::vector<std::string> events(const std::string& prefix) const {
        std::vector<std::string> found;
        std::istringstream in(readFile(dir + "events.txt"));
        for (std::string line; std::getline(in, line);) {
            // rfind with position 0 matches only at the start of the line, so the prefix is not
            // found in the middle of another event.
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }

    // Declared first, and so initialised first: the constructor's body writes the event log below
    // it.
    const std::string dir;
    TestApplication application;
    engine::HeadlessHarness harness;
    LoopbackServer server;
    // Also the parent that ads and tips pop-ups are added to.
    engine::Scene* scene = nullptr;
    // Holds a reference of its own while it is not null; loadAd and dropAd are the places that
    // change it.
    DomesticAdLayer* ad = nullptr;
    int adsLoaded = 0;
};

TEST(HouseAdLayerTest, AnAcceptedAdIsShownCentredWithItsCloseButtonPlacedFromTheStatedSize) {
    testsupport::inFreshProcess([] {
        World world("shown");
        const std::string picture = pngBytes(300, 250, 200, 40, 40);
        // The stated size differs from the picture's: the button follows the statement.
        world.server.setRoute(kAdPath, 200,
                              describe("u-1", world.server.url("/pics/ad.png"), "http://link/", 200, 100));
        world.server.setRoute("/pics/ad.png", 200, picture);

        DomesticAdLayer* ad = world.loadAd();
        EXPECT_EQ(engine::HttpClient::getInstance()->getConnectTimeout(), 20);
        ASSERT_TRUE(world.waitForNetwork());
        // The exact list shows the order, description first and picture second, and that merely
        // showing an ad sends no report.
        EXPECT_EQ(world.server.requests(), (std::vector<std::string>{get(kAdPath), get("/pics/ad.png")}));
        EXPECT_EQ(world.adsLoaded, 1);
        EXPECT_EQ(ad->getUUID(), "u-1");

        // The layer is a dark, faint veil, 20, 20, 20 with an opacity of 50 out of 255, over the
        // whole design area.
        EXPECT_EQ(ad->getColor().r, 20);
        EXPECT_EQ(ad->getColor().g, 20);
        EXPECT_EQ(ad->getColor().b, 20);
        EXPECT_EQ(ad->getColor().a, 50);
        EXPECT_EQ(ad->getContentSize().width, 480);
        EXPECT_EQ(ad->getContentSize().height, 720);
        auto* sprite = dynamic_cast<engine::Sprite*>(ad->getChildByName("imgAd"));
        ASSERT_NE(sprite, nullptr);
        // InstantGif can be reached by a cast from Sprite, so this makes sure that a still picture
        // did not get the animated class.
        EXPECT_EQ(dynamic_cast<InstantGif*>(sprite), nullptr);
        EXPECT_EQ(sprite->getPosition(), Vec2(240, 360));
        EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
        // The sprite keeps the width of the picture itself, 300, and not the stated 200.
        EXPECT_EQ(sprite->getContentSize().width, 300);
        EXPECT_EQ(sprite->getScale(), 1);
        engine::Node* close = ad->getChildByName("btnCross");
        ASSERT_NE(close, nullptr);
        // With the stated 200 x 100 the button stands at (315, 385). Placed from the real 300 x
        // 250 it would be at (365, 460), so the check tells the two apart.
        EXPECT_EQ(close->getPosition(), Vec2(200 / 2 + 215, 100 / 2 + 335));
        EXPECT_EQ(readFile(world.dir + "ads/ad.png"), picture);

        // The picture on screen: its centre pixel has the served colour.
        world.harness.runFrames(1);
        const uint32_t centre = world.harness.pixelAt(240, 360);
        // pixelAt packs red into the highest byte and green into the next one, hence the shifts by
        // 24 and 16.
        EXPECT_EQ(centre >> 24, 200u);
        EXPECT_EQ((centre >> 16) & 0xFF, 40u);
    });
}

TEST(HouseAdLayerTest, ATapOutsideTheCloseButtonReportsAClickOpensTheLinkAndCloses) {
    testsupport::inFreshProcess([] {
        World world("click");
        // A uuid of URL characters, reserved ones included, travels as the server wrote it.
        world.server.setRoute(kAdPath, 200,
                              describe("Zm9v+/8=:@", world.server.url("/ad.png"), "http://link/x", 300, 250));
        world.server.setRoute("/ad.png", 200, pngBytes(300, 250, 10, 200, 10));
        DomesticAdLayer* ad = world.loadAd();
        ASSERT_TRUE(world.waitForNetwork());
        ASSERT_NE(ad->getParent(), nullptr);

        // On the faint veil, far from the picture.
        world.harness.tap(Vec2(20, 20));
        // The layer leaves the scene during the tap itself; it does not wait for the report to be
        // answered.
        EXPECT_EQ(ad->getParent(), nullptr);
        ASSERT_TRUE(world.waitForNetwork());
        // A click is reported with r=1, the close button with r=2. The characters + / = : @ of the
        // uuid arrive unencoded.
        EXPECT_EQ(world.server.requests().back(), get("/api-server/api/dtb_ad/adst/uuid=Zm9v+/8=:@&r=1"));
        EXPECT_EQ(world.events("open-url"), (std::vector<std::string>{"open-url http://link/x"}));
    });
}

TEST(HouseAdLayerTest, TheCloseButtonReportsADismissalOnlyWhenTheTouchEndsOnIt) {
    testsupport::inFreshProcess([] {
        World world("close");
        // Bytes a URL cannot carry as they are (a blank, "#", which would end
        // the path, and non-ASCII) are percent-encoded; the rest stays.
        world.server.setRoute(kAdPath, 200,
                              describe("u-2 #\u00e9", world.server.url("/ad.png"), "http://link/", 300, 250));
        world.server.setRoute("/ad.png", 200, pngBytes(300, 250, 10, 10, 200));
        DomesticAdLayer* ad = world.loadAd();
        ASSERT_TRUE(world.waitForNetwork());
        // The test shows that no report was sent by finding this number unchanged.
        const size_t before = world.server.requests().size();

        // Sliding off the button cancels it: no report, and the veil behind
        // it never had the touch, so no click either.
        ASSERT_TRUE(world.harness.dragWidget("btnCross", Vec2(0, -300))) << world.harness.getError();
        // Lets a report that was sent by mistake reach the server before the requests are counted.
        ASSERT_TRUE(world.waitForNetwork());
        EXPECT_NE(ad->getParent(), nullptr);
        EXPECT_EQ(world.server.requests().size(), before);

        ASSERT_TRUE(world.harness.tapWidget("btnCross")) << world.harness.getError();
        EXPECT_EQ(ad->getParent(), nullptr);
        ASSERT_TRUE(world.waitForNetwork());
        // The blank becomes %20, "#" becomes %23, and the accented letter, two bytes in UTF-8,
        // becomes %C3%A9. The hyphen and the digit stay.
        EXPECT_EQ(world.server.requests().back(), get("/api-server/api/dtb_ad/adst/uuid=u-2%20%23%C3%A9&r=2"));
        EXPECT_TRUE(world.events("open-url").empty());
    });
}

TEST(HouseAdLayerTest, ThePictureKindFollowsTheTextAfterTheLastDotAndItsFileTheTextAfterTheLastSlash) {
    testsupport::inFreshProcess([] {
        World world("kinds");
        // The same bytes are served under several names, so a difference in the result can come
        // only from the name.
        const std::string gif = gifBytes();
        const std::string png = pngBytes(120, 80, 0, 0, 255);
        struct Case {
            const char* urlPath;     // after the server's base
            const char* servedPath;  // what the client asks for (dot segments removed)
            std::string body;
            bool animated;
            const char* file;  // under ads/
        };
        // Only the exact text "gif" after the last dot gives an animation: for "anim.gif?v=2" that
        // text is "gif?v=2", so a still is shown. The file keeps the text after the last slash,
        // query included. When that text is empty, "." or "..", none of which can name a file,
        // "picture" is used.
        const std::vector<Case> cases = {
            {"/p/anim.gif", "/p/anim.gif", gif, true, "anim.gif"},
            {"/p/picture.GIF", "/p/picture.GIF", gif, false, "picture.GIF"},  // case-sensitive: a still of frame 1
            {"/p/anim.gif?v=2", "/p/anim.gif?v=2", gif, false, "anim.gif?v=2"},
            {"/p/x.gif/still", "/p/x.gif/still", png, false, "still"},  // "gif/still" after the last dot
            {"/p/", "/p/", png, false, "picture"},
            {"/p/.", "/p/", png, false, "picture"},
            {"/p/..", "/", png, false, "picture"},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.urlPath);
            world.server.setRoute(kAdPath, 200, describe("u", world.server.url(c.urlPath), "http://link/", 120, 80));
            world.server.setRoute(c.servedPath, 200, c.body);
            // All the cases share one world, so each compares with the count it started from.
            const int loaded = world.adsLoaded;
            DomesticAdLayer* ad = world.loadAd();
            ASSERT_TRUE(world.waitForNetwork());
            EXPECT_EQ(world.server.requests().back(), get(c.servedPath));
            ASSERT_EQ(world.adsLoaded, loaded + 1);
            auto* sprite = dynamic_cast<engine::Sprite*>(ad->getChildByName("imgAd"));
            ASSERT_NE(sprite, nullptr);
            EXPECT_EQ(dynamic_cast<InstantGif*>(sprite) != nullptr, c.animated);
            // Compares the content too, because several cases write to the same name "picture".
            EXPECT_EQ(readFile(world.dir + "ads/" + c.file), c.body);
            // Takes the ad out of the scene so that it does not lie under the next one; the
            // world's own reference is released by the next loadAd.
            ad->removeFromParent();
        }
        // Nothing was written beside the game's own files.
        for (const auto& entry : fs::directory_iterator(world.dir)) {
            const std::string name = entry.path().filename().string();
            // A picture stored one level too high, as ".." in an address might cause, would show
            // up here under a third name.
            EXPECT_TRUE(name == "ads" || name == "events.txt") << name;
        }
    });
}

TEST(HouseAdLayerTest, ANewPictureUnderAnEarlierPathIsShownNotTheCachedOne) {
    testsupport::inFreshProcess([] {
        World world("texture");
        world.server.setRoute(kAdPath, 200, describe("u", world.server.url("/ad.png"), "http://link/", 300, 250));
        world.server.setRoute("/ad.png", 200, pngBytes(300, 250, 255, 0, 0));
        DomesticAdLayer* first = world.loadAd();
        // The second loadAd releases the world's reference. Without this extra one the first layer
        // would be gone before its picture is checked at the end.
        first->retain();
        ASSERT_TRUE(world.waitForNetwork());
        first->removeFromParent();

        // The same address with another size and colour: a texture reused from the cache would
        // betray itself by the width of 300 and by red.
        world.server.setRoute("/ad.png", 200, pngBytes(120, 80, 0, 0, 255));
        DomesticAdLayer* second = world.loadAd();
        ASSERT_TRUE(world.waitForNetwork());
        ASSERT_EQ(world.adsLoaded, 2);
        EXPECT_EQ(second->getChildByName("imgAd")->getContentSize().width, 120);
        world.harness.runFrames(1);
        // The shift drops the opacity byte and leaves red, green and blue, so 0x0000FF is pure
        // blue.
        EXPECT_EQ(world.harness.pixelAt(240, 360) >> 8, 0x0000FFu);
        // The earlier ad keeps its own picture.
        EXPECT_EQ(first->getChildByName("imgAd")->getContentSize().width, 300);
        // Balances the extra retain and must stay the last use of first.
        first->release();
    });
}

TEST(HouseAdLayerTest, AnswersThatArriveAfterTheLayerWasReleasedAreDropped) {
    testsupport::inFreshProcess([] {
        World world("late");
        world.server.setRoute(kAdPath, 200, describe("u", world.server.url("/ad.png"), "http://link/", 300, 250));
        world.server.setRoute("/ad.png", 200, pngBytes(300, 250, 255, 0, 0));

        // The description arrives late: no picture is asked for.
        world.server.holdPath(kAdPath);
        world.loadAd();
        // Waits until the request has reached the server, so that the layer is dropped while an
        // answer is really outstanding.
        ASSERT_TRUE(world.server.waitForRequests(1, 30));
        world.dropAd();
        world.harness.runFrames(1);  // the pool lets the layer go
        world.server.releaseHeld();
        ASSERT_TRUE(world.waitForNetwork());
        // One request in all: the late description did not lead to one for the picture.
        EXPECT_EQ(world.server.requests().size(), 1u);

        // The picture arrives late: nothing is written or shown.
        world.server.holdPath("/ad.png");
        world.loadAd();
        // The first half sent one request; the new description and its picture make three. Frames
        // have to run meanwhile, because the picture is requested only once the description has
        // been handled.
        ASSERT_TRUE(world.pumpUntilRequests(3));
        world.dropAd();
        world.harness.runFrames(1);
        world.server.releaseHeld();
        ASSERT_TRUE(world.waitForNetwork());
        // The picture is still the last request, so dropping the layer sent nothing more.
        EXPECT_EQ(world.server.requests().back(), get("/ad.png"));
        EXPECT_FALSE(fs::exists(world.dir + "ads/ad.png"));
        EXPECT_EQ(world.adsLoaded, 0);
    });
}

TEST(HouseAdLayerTest, PicturesThatCannotBeFetchedWrittenOrBuiltShowNoAd) {
    testsupport::inFreshProcess([] {
        World world("failures");
        struct Case {
            const char* name;
            const char* urlPath;
            int status;
            std::string body;
            // The default lets the other rows leave this member out.
            bool adsIsAFile = false;
        };
        // A good picture, used again for the 500 answer and for the blocked folder, so that these
        // cases can fail only for the reason they name.
        const std::string png = pngBytes(300, 250, 1, 2, 3);
        const std::vector<Case> cases = {
            {"a 500 answer with a good picture", "/a.png", 500, png},
            {"a picture over 16 MiB", "/endless", 200, ""},  // the loopback server's endless stream
            {"text, not a picture", "/a.png", 200, "not a picture"},
            {"a still picture named .gif", "/a.gif", 200, png},
            {"a picture claiming 5000 pixels", "/b.png", 200, pngBytes(5000, 1, 1, 2, 3)},
            {"no folder for the picture", "/a.png", 200, png, true},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Puts a plain file where the folder belongs. It stays there afterwards, so this case
            // has to remain the last row of the table.
            if (c.adsIsAFile) {
                fs::remove_all(world.dir + "ads");
                std::ofstream(world.dir + "ads") << "in the way";
            }
            world.server.setRoute(kAdPath, 200, describe("u", world.server.url(c.urlPath), "http://link/", 300, 250));
            // The loopback server serves this path itself; a route set here would take the place
            // of its endless stream.
            if (std::string(c.urlPath) != "/endless") {
                world.server.setRoute(c.urlPath, c.status, c.body);
            }
            world.loadAd();
            ASSERT_TRUE(world.waitForNetwork());
            // The picture was requested in each case, so the ad failed at the picture and not at
            // its description.
            EXPECT_EQ(world.server.requests().back(), get(c.urlPath));
            EXPECT_EQ(world.adsLoaded, 0);
            EXPECT_EQ(world.ad->getParent(), nullptr);
            // A failed load leaves no half-built content behind: neither the picture nor the close
            // button.
            EXPECT_EQ(world.ad->getChildrenCount(), 0u);
        }
    });
}

TEST(HouseAdLayerTest, WithoutAServerNothingIsSent) {
    testsupport::inFreshProcess([] {
        World world("no-server");
        // Replaces the address that the world's constructor has just set.
        GameConfig::setAdServerUrl("");
        world.loadAd();
        auto* tips = ZelLayer::create();
        ASSERT_NE(tips, nullptr);
        // Checked before a frame runs, then again through the server's list after ten frames, so a
        // request sent at once and one sent later would both be found.
        EXPECT_EQ(engine::HttpClient::pendingRequestCount(), 0);
        world.harness.runFrames(10);
        EXPECT_TRUE(world.server.requests().empty());
    });
}

// The label text zelLayer.json gives before the page arrives.
std::string layoutTipsText(ZelLayer* layer) {
    // Reads whatever the label holds at the time, so it also serves to check the text after the
    // page has arrived. The substitute text keeps a missing label apart from an empty one, which
    // is a valid result.
    auto* label = dynamic_cast<engine::ui::Text*>(engine::findNodeByName(layer, "lblTips"));
    return label != nullptr ? label->getText() : "(no label)";
}

TEST(TipsLayerTest, TheLabelShowsTheServedPageOrKeepsTheLayoutsTextOnFailure) {
    testsupport::inFreshProcess([] {
        World world("tips");
        struct Case {
            const char* name;
            int status;
            std::string body;
            bool shown;
            std::string text;  // what the label then holds, when shown
        };
        // The row with the zero byte passes the length 12, 6 + 1 + 5, because a std::string built
        // from the bare literal would already end at the zero and never send the rest.
        const std::vector<Case> cases = {
            {"plain text", 200, "Park the pawns first.", true, "Park the pawns first."},
            {"an empty body empties the label", 200, "", true, ""},
            {"an error page is shown unchanged", 200, "<html><b>503</b></html>\r\n", true,
             "<html><b>503</b></html>\r\n"},
            {"the text ends at a zero byte", 200, std::string("before\0after", 12), true, "before"},
            {"a 500 page is not shown", 500, "Internal error", false, ""},
            {"a 404 page is not shown", 404, "Not found", false, ""},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            // Set before the layer is created, because create() itself sends the request.
            world.server.setRoute("/ZelTips.php", c.status, c.body);
            ZelLayer* layer = ZelLayer::create();
            ASSERT_NE(layer, nullptr);
            // The ad layer leaves 20 in this same shared client, so each layer has to set its own
            // value when it asks.
            EXPECT_EQ(engine::HttpClient::getInstance()->getConnectTimeout(), 500);
            // Taken before any frame has run, so the answer cannot have changed the label yet.
            const std::string layoutText = layoutTipsText(layer);
            // Were the layout's text empty, a kept text could not be told from an emptied label.
            ASSERT_FALSE(layoutText.empty());
            world.scene->addChild(layer);
            ASSERT_TRUE(world.waitForNetwork());
            EXPECT_EQ(world.server.requests().back(), get("/ZelTips.php"));
            EXPECT_EQ(layoutTipsText(layer), c.shown ? c.text : layoutText);
            // Closing the pop-up in each round also keeps an old label from being found in the
            // next one.
            ASSERT_TRUE(world.harness.tapWidget("btnClose")) << world.harness.getError();
            EXPECT_EQ(engine::findNodeByName(world.scene, "lblTips"), nullptr);  // closed (and released)
        }
    });
}

TEST(TipsLayerTest, APageThatArrivesAfterThePopUpClosedIsDroppedAndAReopenedPopUpAsksAgain) {
    testsupport::inFreshProcess([] {
        World world("tips-late");
        world.server.setRoute("/ZelTips.php", 200, "Served tips");
        world.server.holdPath("/ZelTips.php");
        world.scene->addChild(ZelLayer::create());
        // The request is at the server and its answer is held back, so the pop-up closes while it
        // is still waiting.
        ASSERT_TRUE(world.server.waitForRequests(1, 30));
        ASSERT_TRUE(world.harness.tapWidget("btnClose")) << world.harness.getError();
        world.harness.runFrames(1);  // closed and released

        ZelLayer* again = ZelLayer::create();
        world.scene->addChild(again);
        ASSERT_TRUE(world.server.waitForRequests(2, 30));
        // Lets both answers go at once: the one for the closed pop-up arrives with nobody left to
        // take it, the other belongs to the open one.
        world.server.releaseHeld();
        ASSERT_TRUE(world.waitForNetwork());
        // Exactly two requests: opening the pop-up again asks afresh and does not rely on the one
        // still outstanding.
        EXPECT_EQ(world.server.requests(), (std::vector<std::string>{get("/ZelTips.php"), get("/ZelTips.php")}));
        EXPECT_EQ(layoutTipsText(again), "Served tips");
    });
}

}  // namespace
