// The engine's end-to-end tests: the demo program (huarong-demo) driven by
// scripts, headless and in a real window under Xvfb. The program body,
// options and script runner are the ones the game's program uses.

#include <cstdlib>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// Binds the shared fixture to the demo executable. run() changes into the test's own directory
// first, so relative arguments such as shots or events.txt land under dir, where the checks look
// for them.
class ProgramTest : public ProgramRun {
protected:
    ProgramTest() : ProgramRun(HUARONG_DEMO_PROGRAM) {}
};

TEST_F(ProgramTest, DemoScriptWritesShotsDumpAndEventLog) {
    // Window pixels count down from the top while design units count up, so y 620 in a 720-high
    // frame is design y 100. The shot after quit is a valid command: the script still parses, and
    // the absent file shows where it stopped running.
    const std::string s = script("demo.txt",
                                 "# the demo, tapped\n"
                                 "wait 0.5\n"
                                 "tap 100 620   # window pixels: design (100, 100)\n"
                                 "wait 0.5\n"
                                 "shot after-tap.png\n"
                                 "expect-widget demoBall\n"
                                 "tap-widget demoTile5\n"
                                 "tap-widget btnDemo\n"
                                 "dump scene.txt\n"
                                 "quit\n"
                                 "shot never.png\n");
    const Result r = run("--headless --script " + s + " --shots shots --event-log events.txt");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::Image* shot = image(dir / "shots/after-tap.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 480);
    EXPECT_EQ(shot->getHeight(), 720);
    // The marker (dark, 24 x 24) moved to the tap in 0.2 s: centre pixel (100, 620).
    const uint32_t marker = shot->getPixel(100, 620);
    // getPixel packs a pixel as RGBA with red in the top byte, so the shift leaves the red
    // channel, 0 to 255.
    EXPECT_LT(marker >> 24, 90u) << std::hex << marker;
    // A tile's middle (design (60, 560) = pixel (60, 160)) shows its warm orange.
    const uint32_t tile = shot->getPixel(60, 160);
    EXPECT_GT(tile >> 24, 200u) << std::hex << tile;
    EXPECT_FALSE(fs::exists(dir / "shots/never.png")) << "quit ends the script";

    const std::string dump = readText(dir / "shots/scene.txt");
    EXPECT_NE(dump.find("Scene name=\"\" pos=(0,0) size=(480,720)"), std::string::npos) << dump;
    EXPECT_NE(dump.find("  Sprite name=\"demoBall\""), std::string::npos) << dump;
    // The position is the tile's centre, which is where tap-widget taps: the event log below holds
    // the same 180,450.
    EXPECT_NE(dump.find("Sprite name=\"demoTile5\" pos=(180,450) size=(96,96) visible=1 opacity=255"),
              std::string::npos)
        << dump;
    EXPECT_NE(dump.find("Text name=\"lblDemo\""), std::string::npos) << dump;
    // The label agrees with the 1 in EvtDemoButton, not with the two EvtDemoTap events logged
    // before it.
    EXPECT_NE(dump.find("text=\"Taps: 1 / \u30bf\u30c3\u30d7: 1\""), std::string::npos) << dump;
    EXPECT_NE(dump.find("Button name=\"btnDemo\" pos=(240,255) size=(160,44)"), std::string::npos) << dump;
    // The button swallows its tap: no EvtDemoTap for it.
    EXPECT_EQ(
        lines(readText(dir / "events.txt")),
        (std::vector<std::string>{"event EvtDemoTap 100,100", "event EvtDemoTap 180,450", "event EvtDemoButton 1"}));
}

TEST_F(ProgramTest, MissingWidgetFailsWithOneLineReason) {
    const std::string s = script("missing.txt", "wait 0.1\nexpect-widget btnNowhere\nshot late.png\n");
    const Result r = run("--headless --script " + s + " --shots shots");
    EXPECT_NE(r.status, 0);
    ASSERT_EQ(lines(r.err).size(), 1u) << r.err;
    EXPECT_NE(r.err.find(":2: expect-widget: no widget named 'btnNowhere'"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "shots/late.png"));
    const Result tap = run("--headless --script " + script("tap.txt", "tap-widget btnNowhere\n"));
    EXPECT_NE(tap.status, 0);
    EXPECT_NE(tap.err.find("no widget named 'btnNowhere'"), std::string::npos) << tap.err;
}

TEST_F(ProgramTest, BadScriptLinesAndOptionsEndWithOneLineAndStatusTwo) {
    // args goes on the command line as written; reason need only be a part of the single stderr
    // line, so the message may carry a prefix.
    struct Case {
        std::string args;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"--headless --script " + script("a.txt", "wait 1\njump 3\n"), "a.txt:2: unknown command 'jump'"},
        {"--headless --script " + script("b.txt", "tap 10\n"), "b.txt:1: tap takes 2 numbers"},
        {"--headless --script " + script("c.txt", "wait soon\n"), "c.txt:1: 'soon' is not a number"},
        {"--headless --script " + script("d.txt", "shot ../escape.png\n"), "not a plain file name"},
        {"--headless --script " + script("e.txt", "shot picture.jpg\n"), "shot needs a NAME.png"},
        {"--headless --script " + script("f.txt", "wait -1\n"), "wait needs 0 to 86400 seconds"},
        {"--headless --script " + script("g.txt", "drag-widget btnDemo 10\n"),
         "g.txt:1: drag-widget takes a name and 2 or 3 numbers"},
        {"--headless --script " + script("h.txt", "drag-widget btnDemo ten 0\n"), "h.txt:1: 'ten' is not a number"},
        {"--headless --script " + script("i.txt", "tap-widget\n"), "i.txt:1: tap-widget takes one name"},
        {"--headless --script nonexistent.txt", "cannot read script nonexistent.txt"},
        {"--bogus", "unknown option --bogus"},
        {"--frame 480", "bad value for --frame: '480'"},
        {"--frame=0x0", "bad value for --frame: '0x0'"},
        {"--seed -4", "bad value for --seed: '-4'"},
        {"--window-scale", "--window-scale needs a value"},
        {"stray", "unexpected argument stray"},
    };
    for (const Case& c : cases) {
        const Result r = run(c.args);
        EXPECT_EQ(r.status, 2) << c.args;
        EXPECT_EQ(lines(r.err).size(), 1u) << c.args << ": " << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << c.args << ": " << r.err;
    }
    // No case names a shots directory; shots is the default one, as the tour test below relies on.
    EXPECT_FALSE(fs::exists(dir / "shots")) << "a bad script runs nothing";
}

TEST_F(ProgramTest, ScaledFrameMapsTheDesignAreaWithNoBorder) {
    const std::string s = script("big.txt", "wait 0.2\nshot big.png\n");
    // This frame is narrower in shape than the 480 x 720 design: the width alone would give scale
    // 1080/480 = 2.25, the height 1920/720 = 2.667. The larger one is used, so the height fits
    // exactly and 405 of the 480 design units show, with 37.5 cut off at each side.
    const Result r = run("--headless --frame 1080x1920 --script " + s + " --shots shots");
    ASSERT_EQ(r.status, 0) << r.err;
    engine::Image* shot = image(dir / "shots/big.png");
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->getWidth(), 1080);
    EXPECT_EQ(shot->getHeight(), 1920);
    // Scale 1920/720: design x 37.5 .. 442.5 is visible. Tile 1 (design
    // x 132..228, y 512..608) centre (180, 560) lands at pixel (380, 427).
    const uint32_t tile = shot->getPixel(380, 427);
    EXPECT_GT(tile >> 24, 200u) << std::hex << tile;
    // Between tiles (design x 240, y 560 -> pixel 540, 427): the background.
    EXPECT_EQ(shot->getPixel(540, 427), 0xF6ECD6FFu);
}

TEST_F(ProgramTest, SameScriptGivesTheSameBytes) {
    const std::string s = script("same.txt", "wait 0.7\ndrag 50 50 400 600 0.3\nwait 0.1\nshot same.png\n");
    // Two separate processes, with separate shot directories so that the second run cannot
    // overwrite the first one's picture.
    ASSERT_EQ(run("--headless --seed 7 --script " + s + " --shots one").status, 0);
    ASSERT_EQ(run("--headless --seed 7 --script " + s + " --shots two").status, 0);
    const std::string a = readText(dir / "one/same.png"), b = readText(dir / "two/same.png");
    // readText gives an empty string for a file it cannot open, so two missing shots would
    // otherwise compare equal.
    EXPECT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST_F(ProgramTest, WithoutADisplayItFallsBackToTheBuiltInTour) {
    // No --headless here: run() strips the display variables by default, and the program has to
    // notice that by itself and still end with status 0.
    const Result r = run("");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name : {"tour-1.png", "tour-2.png", "tour-3.png", "tour-scene.txt"}) {
        EXPECT_TRUE(fs::exists(dir / "shots" / name)) << name;
    }
    EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;
}

TEST_F(ProgramTest, HelpListsTheOptionsAndTheScriptCommands) {
    const Result r = run("--help");
    EXPECT_EQ(r.status, 0);
    // rfind from position 0 can match only at the very start, so this is a prefix test: 0 on a
    // match, otherwise npos.
    EXPECT_EQ(r.out.rfind("usage: huarong-demo [options]", 0), 0u) << r.out;
    for (const char* word :
         {"--headless", "--frame", "--data-dir", "--resources", "--lang", "--seed", "--ad-server", "--event-log",
          "--script", "--shots", "--window-scale", "tap-widget", "drag-widget", "expect-widget", "drag", "dump"}) {
        EXPECT_NE(r.out.find(word), std::string::npos) << word;
    }
}

TEST_F(ProgramTest, TheSameDemoShowsInARealWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string s =
        script("win.txt", "wait 0.5\ntap 100 620\nwait 0.5\nshot window.png\nexpect-widget demoBall\n");
    // The second argument replaces run()'s default prefix, so the display variables are not
    // removed and xvfb-run can set DISPLAY for the program. -a picks a free server number, and the
    // 800 x 800 screen has room for the 480 x 720 window.
    const Result r = run("--script " + s + " --shots shots", "xvfb-run -a -s '-screen 0 800x800x24'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("window: 480x720 frame"), std::string::npos) << "a window, not the fallback: " << r.err;
    engine::Image* shot = image(dir / "shots/window.png");
    ASSERT_NE(shot, nullptr);
    // The GL renderer may differ from the software one by a step per channel.
    const uint32_t bg = shot->getPixel(240, 20);
    // 0xF6 is the red of the background 0xF6ECD6FF, which the scaled headless test above expects
    // exactly.
    EXPECT_NEAR(double(bg >> 24), 0xF6, 2);
    EXPECT_LT(shot->getPixel(100, 620) >> 24, 90u);
}

}  // namespace
