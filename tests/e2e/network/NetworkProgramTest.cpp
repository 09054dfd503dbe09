// The game's program against the project's local ad and tips server: the
// house ad (still and animated), its click and close reports, descriptions
// and pictures that must show nothing, a server that is down or never
// answers, hostile picture names, and the tips pop-up. The scripts wait for
// answers with wait-http, which runs a frame whenever an answer is ready, so
// they do not depend on how fast the server answers in real time.

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "AdServerProcess.h"
#include "ProgramRun.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// The menu is up (logo 4 s, cross-fade 1 s) and the ad request sent.
const std::string kToMenu = "wait 6\n";
// ... and the ad's answers in (when there are any).
const std::string kAdSettled = kToMenu + "wait-http\nwait 0.1\n";
// The title's help button opens the help pop-up, whose close button works.
const std::string kTitleWorks =
    "tap-widget btnHelp\nwait 1\nexpect-widget btnClose\ntap-widget btnClose\nwait 0.3\n"
    "tap-widget btnStart\nwait 1\nexpect-widget btnGo\n";

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

struct Rgb {
    int r, g, b;
};

Rgb rgbAt(engine::Image* image, int x, int y) {
    const uint32_t p = image->getPixel(x, y);
    return {int(p >> 24), int((p >> 16) & 0xFF), int((p >> 8) & 0xFF)};
}

bool near(const Rgb& a, const Rgb& b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Colours of the house-ad picture (tools/adserver/AdArt.cpp): the big block
// and the empty board under it.
const Rgb kBlock = {0xe2, 0x55, 0x2f};
const Rgb kBoard = {0x5c, 0x61, 0x63};
// A frame pixel that the block covers before it slides and leaves after it:
// the 300 x 250 picture is centred, its block 24 units from the card's top
// left at (52, 124), sliding down one 24-unit cell.
constexpr int kBlockX = 90 + 76;
constexpr int kBlockY = 235 + 136;

class NetworkProgramTest : public ProgramRun {
protected:
    NetworkProgramTest() : ProgramRun(HUARONG_GAME_PROGRAM) {}

    // Runs the game headless with the script; data, shots and event log in
    // the test's directory; serverUrl "" runs it without an ad server.
    Result play(const std::string& text, const std::string& serverUrl, const std::string& extra = "") {
        std::string args = "--headless --resources " HUARONG_RESOURCES " --data-dir data --shots shots --event-log " +
                           (dir / "events.txt").string() + " --script " + script("s.txt", text + "quit\n");
        if (!serverUrl.empty()) {
            args += " --ad-server " + serverUrl;
        }
        return run(args + " " + extra);
    }
    std::vector<std::string> events(const std::string& prefix) const {
        std::vector<std::string> found;
        for (const std::string& line : lines(readText(dir / "events.txt"))) {
            if (line.rfind(prefix, 0) == 0) {
                found.push_back(line);
            }
        }
        return found;
    }
    std::string shotText(const std::string& name) const { return readText(dir / "shots" / name); }
    engine::Image* shot(const std::string& name) { return image(dir / "shots" / name); }
    bool adShown(const std::string& dumpName) const {
        const std::string dump = shotText(dumpName);
        return contains(dump, "z=100000") && contains(dump, "name=\"imgAd\"");
    }
};

TEST_F(NetworkProgramTest, TheStillAndTheAnimatedAdAreShownOverTheMenu) {
    // The ad arrives while the logo fades into the menu, at a game time that
    // depends on how fast the server answered; so the animation's phase at
    // the first shot is unknown. Shots every 0.2 s over one whole loop
    // (2.44 s) catch the block both where it starts (its first 0.84 s) and
    // after it moved, whatever the phase.
    std::string shots;
    for (int i = 0; i < 13; ++i) {
        shots += "shot loop-" + std::to_string(i) + ".png\nwait 0.2\n";
    }
    struct Case {
        const char* picture;
        const char* texture;  // in the scene dump
        bool moves;
    };
    for (const Case& c :
         {Case{"still", "texture=\"house-ad.png\"", false}, Case{"gif", "house-ad.gif_instant_1", true}}) {
        SCOPED_TRACE(c.picture);
        fs::remove_all(dir / "shots");
        AdServerProcess server(dir, std::string("--picture ") + c.picture);
        ASSERT_TRUE(server.ready()) << server.startError();
        const Result r = play(kAdSettled + "dump ad.txt\n" + shots, server.url());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(events("event EvtAdLoaded").size(), 1u);
        const std::string dump = shotText("ad.txt");
        EXPECT_TRUE(contains(dump,
                             "ColorLayer name=\"\" pos=(0,0) size=(480,720) z=100000 visible=1 opacity=255 "
                             "color=(20,20,20,50)"))
            << dump;
        EXPECT_TRUE(contains(dump, "name=\"imgAd\" pos=(240,360) size=(300,250)")) << dump;
        EXPECT_TRUE(contains(dump, c.texture)) << dump;
        EXPECT_TRUE(contains(dump, "Button name=\"btnCross\" pos=(365,460)")) << dump;
        EXPECT_EQ(server.logLines("GET /api-server/api/dtb_ad/ad/pkg=com.tarnix.zelzelhop&ori=1&w=480&h=720&dt=1&l=en ")
                      .size(),
                  1u);
        EXPECT_EQ(server.logLines(std::string("GET /ads/house-ad.") + (c.moves ? "gif" : "png")).size(), 1u);

        int blockAtStart = 0, boardThere = 0;
        for (int i = 0; i < 13; ++i) {
            engine::Image* frame = shot("loop-" + std::to_string(i) + ".png");
            ASSERT_NE(frame, nullptr);
            const Rgb seen = rgbAt(frame, kBlockX, kBlockY);
            blockAtStart += near(seen, kBlock) ? 1 : 0;
            boardThere += near(seen, kBoard) ? 1 : 0;
        }
        EXPECT_EQ(blockAtStart + boardThere, 13);
        if (c.moves) {
            EXPECT_GT(blockAtStart, 0);
            EXPECT_GT(boardThere, 0);
        } else {
            EXPECT_EQ(boardThere, 13);  // the still shows the block home
        }
        fs::copy_file(dir / "shots/loop-0.png", dir / (std::string("ad-") + c.picture + ".png"),
                      fs::copy_options::overwrite_existing);
    }
}

TEST_F(NetworkProgramTest, ATapOnTheAdReportsAClickAndOpensItsLink) {
    AdServerProcess server(dir, "--picture still");
    ASSERT_TRUE(server.ready()) << server.startError();
    // A tap on the veil at the frame's bottom-left corner, far from the picture.
    const Result r = play(kAdSettled + "tap 20 700\nwait-http\nwait 0.1\ndump after.txt\n" + kTitleWorks, server.url());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(server.logLines("GET /api-server/api/dtb_ad/adst/uuid=hr-0001&r=1 -> 200").size(), 1u);
    EXPECT_TRUE(server.logLines("&r=2").empty());
    EXPECT_EQ(events("open-url"), (std::vector<std::string>{"open-url " + server.url() + "/landing?ad=1"}));
    EXPECT_FALSE(adShown("after.txt"));
}

TEST_F(NetworkProgramTest, TheCloseButtonReportsADismissal) {
    AdServerProcess server(dir, "--picture gif");
    ASSERT_TRUE(server.ready()) << server.startError();
    const Result r =
        play(kAdSettled + "tap-widget btnCross\nwait-http\nwait 0.1\ndump after.txt\n" + kTitleWorks, server.url());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(server.logLines("GET /api-server/api/dtb_ad/adst/uuid=hr-0001&r=2 -> 200").size(), 1u);
    EXPECT_TRUE(server.logLines("&r=1").empty());
    EXPECT_TRUE(events("open-url").empty());
    EXPECT_FALSE(adShown("after.txt"));
}

TEST_F(NetworkProgramTest, RejectedDescriptionsAndFailedPicturesShowNothingAndTheMenuWorks) {
    struct Case {
        const char* mode;
        bool pictureAsked;  // a picture request follows an accepted description
    };
    const std::vector<Case> cases = {
        {"err-code", false},     {"missing-member", false}, {"null-member", false}, {"number-member", false},
        {"empty-items", false},  {"garbage", false},        {"status-500", false},  {"picture-404", true},
        {"not-a-picture", true}, {"oversized", true},       {"endless", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fs::remove_all(dir / "data");
        fs::remove_all(dir / "shots");
        fs::remove(dir / "events.txt");
        AdServerProcess server(dir, std::string("--ad ") + c.mode);
        ASSERT_TRUE(server.ready()) << server.startError();
        const Result r = play(kAdSettled + "shot menu.png\ndump menu.txt\n" + kTitleWorks, server.url());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(server.logLines("/api-server/api/dtb_ad/ad/").size(), 1u);
        EXPECT_EQ(server.logLines("GET /ads/").size(), c.pictureAsked ? 1u : 0u);
        EXPECT_TRUE(events("event EvtAdLoaded").empty());
        EXPECT_FALSE(adShown("menu.txt"));
        fs::copy_file(dir / "shots/menu.png", dir / (std::string("menu-") + c.mode + ".png"),
                      fs::copy_options::overwrite_existing);
    }
}

TEST_F(NetworkProgramTest, WithTheServerDownOrNoPlaceForThePictureThereIsNoAd) {
    // Nothing listens at the address.
    Result r =
        play(kAdSettled + "dump menu.txt\n" + kTitleWorks, "http://127.0.0.1:" + std::to_string(refusedLoopbackPort()));
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(events("event EvtAdLoaded").empty());
    EXPECT_FALSE(adShown("menu.txt"));

    // The pictures folder cannot be made: a file is in its way.
    AdServerProcess server(dir, "--picture still");
    ASSERT_TRUE(server.ready()) << server.startError();
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/ads") << "in the way";
    r = play(kAdSettled + "dump menu.txt\n" + kTitleWorks, server.url());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(server.logLines("GET /ads/house-ad.png -> 200").size(), 1u);
    EXPECT_TRUE(events("event EvtAdLoaded").empty());
    EXPECT_FALSE(adShown("menu.txt"));
    EXPECT_EQ(readText(dir / "data/ads"), "in the way");
}

TEST_F(NetworkProgramTest, AServerThatNeverAnswersStallsNothingAndTheGameQuitsPromptly) {
    AdServerProcess server(dir, "--ad hang --tips hang");
    ASSERT_TRUE(server.ready()) << server.startError();
    const auto start = std::chrono::steady_clock::now();
    // Both requests reach the server (wait-http-sent waits for that, not
    // for answers); each button answers within a second of game time; the
    // tips keep the layout's text; the game quits with both requests open.
    const Result r = play(kToMenu +
                              "tap-widget btnZel\nwait-http-sent\nwait 1\nexpect-widget lblTips\ndump tips.txt\n"
                              "tap-widget btnClose\nwait 1\n" +
                              kTitleWorks,
                          server.url());
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(r.status, 0) << r.err;
    // Waiting for the open requests would take the client's 60 s transfer limit.
    EXPECT_LT(seconds, 30);
    EXPECT_TRUE(server.waitForLog("ad/pkg=com.tarnix.zelzelhop")) << "the ad request never reached the server";
    EXPECT_TRUE(server.waitForLog("ZelTips.php -> held")) << "the tips request never reached the server";
    EXPECT_TRUE(server.logLines(" -> 200").empty());
    EXPECT_TRUE(contains(shotText("tips.txt"), "name=\"lblTips\"")) << shotText("tips.txt");
    EXPECT_TRUE(contains(shotText("tips.txt"), "text=\"The big block needs two free cells"));
}

TEST_F(NetworkProgramTest, HostilePictureNamesStayInsideThePicturesFolder) {
    // A first launch without a server makes the game's own files.
    ASSERT_EQ(play(kToMenu, "").status, 0);
    const std::string database = readText(dir / "data/huarong.sqlite");
    const std::string settings = readText(dir / "data/stringRes.json");
    ASSERT_FALSE(database.empty());
    ASSERT_FALSE(settings.empty());
    const std::string picture = readText(AdServerProcess::assets() / "house-ad.png");

    struct Case {
        const char* mode;
        const char* stored;  // the file under data/ads/
    };
    for (const Case& c : {Case{"hostile-sqlite", "huarong.sqlite"}, Case{"hostile-settings", "stringRes.json"},
                          Case{"dotdot", "picture"}, Case{"query", "house-ad.png?v=2"}}) {
        SCOPED_TRACE(c.mode);
        fs::remove(dir / "events.txt");
        AdServerProcess server(dir, std::string("--ad ") + c.mode);
        ASSERT_TRUE(server.ready()) << server.startError();
        const Result r = play(kAdSettled + "shot " + c.mode + ".png\ndump ad.txt\n", server.url());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(readText(dir / "data/huarong.sqlite"), database);
        EXPECT_EQ(readText(dir / "data/stringRes.json"), settings);
        EXPECT_EQ(readText(dir / "data/ads" / c.stored), picture);
        // The picture itself is a good PNG: it is shown whatever its name says.
        EXPECT_EQ(events("event EvtAdLoaded").size(), 1u);
        EXPECT_TRUE(adShown("ad.txt"));
    }
    for (const auto& entry : fs::directory_iterator(dir / "data")) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "ads" || name == "huarong.sqlite" || name == "stringRes.json") << name;
    }
}

// The text zelLayer.json gives the tips label, as the scene dump shows it.
const char* const kLayoutTips = "text=\"The big block needs two free cells";

TEST_F(NetworkProgramTest, TheTipsPopUpShowsTheServedPageAndKeepsTheLayoutsTextOnFailure) {
    struct Case {
        const char* mode;
        std::string label;  // the start of the label's text in the dump
    };
    const std::vector<Case> cases = {
        {"ok", "text=\"Tips from the server: move the pawns first"},
        {"empty", "text=\"\""},
        {"html", "text=\"<html><head><title>503</title></head><body>Service"},
        {"status-500", kLayoutTips},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        AdServerProcess server(dir, std::string("--ad err-code --tips ") + c.mode);
        ASSERT_TRUE(server.ready()) << server.startError();
        const Result r = play(kAdSettled + "tap-widget btnZel\nwait-http\nwait 0.1\nshot tips-" + c.mode +
                                  ".png\ndump tips.txt\ntap-widget btnClose\nwait 0.3\n" + kTitleWorks,
                              server.url());
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(server.logLines("GET /ZelTips.php -> ").size(), 1u);
        const std::string dump = shotText("tips.txt");
        EXPECT_TRUE(contains(dump, "Text name=\"lblTips\"")) << dump;
        EXPECT_TRUE(contains(dump, c.label)) << dump;
    }
}

TEST_F(NetworkProgramTest, ATipsPageThatArrivesAfterThePopUpClosedIsDropped) {
    // The first page is held until the pop-up has been closed and opened
    // again; then both pages are answered.
    AdServerProcess server(dir, "--ad err-code --tips hold-first");
    ASSERT_TRUE(server.ready()) << server.startError();
    const Result r = play(kAdSettled +
                              "tap-widget btnZel\nwait 1\ntap-widget btnClose\nwait 1\n"
                              "tap-widget btnZel\nwait-http\nwait 0.1\ndump tips.txt\n",
                          server.url());
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(server.logLines("-> 200 tips page").size(), 2u);
    const std::string dump = shotText("tips.txt");
    // One pop-up, showing one of the two pages (the one the server answered
    // to the second opening; which request reached it first is the kernel's
    // affair).
    EXPECT_EQ(dump.find("lblTips"), dump.rfind("lblTips")) << dump;
    EXPECT_TRUE(contains(dump, "text=\"Tips page ")) << dump;
}

TEST_F(NetworkProgramTest, TheAdRequestCarriesTheGamesLanguage) {
    for (const auto& [lang, parameter] : std::vector<std::pair<std::string, std::string>>{
             {"en", "&dt=1&l=en "}, {"ja", "&dt=1&l=ja "}, {"zh", "&dt=1&l=zh "}, {"fr", "&dt=1&l=en "}}) {
        SCOPED_TRACE(lang);
        AdServerProcess server(dir, "--ad err-code");
        ASSERT_TRUE(server.ready()) << server.startError();
        const Result r = play(kAdSettled, server.url(), "--lang " + lang);
        ASSERT_EQ(r.status, 0) << r.err;
        const std::vector<std::string> log = server.log();
        EXPECT_EQ(server.logLines(parameter).size(), 1u) << (log.empty() ? "(no request logged)" : log.front());
    }
}

}  // namespace
