// The game's start-up and menus through the real program (huarong), driven
// by scripts: the logo time line, the title, the stage dial, help, the sound
// requests in the event log, the settings and database files in the writable
// directory, three frame sizes, and a real window under Xvfb.

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// After the logo scene (4 s) and the 1 s cross-fade: the title is shown.
const char* const kToTitle = "wait 5.5\n";

class MenuProgramTest : public ProgramRun {
protected:
    MenuProgramTest() : ProgramRun(HUARONG_GAME_PROGRAM) {}

    // Runs the game headless on a script with the test's data directory,
    // event log and shots directory.
    Result game(const std::string& scriptText, const std::string& extra = "") {
        const std::string s = script("script.txt", scriptText);
        return run("--headless --resources " + resources +
                   " --data-dir data --event-log events.txt --shots shots "
                   "--seed 5 --script " +
                   s + " " + extra);
    }

    std::vector<std::string> events() { return lines(readText(dir / "events.txt")); }

    // Whether text holds the lines in this order (others may lie between).
    static bool inOrder(const std::string& text, const std::vector<std::string>& wanted) {
        size_t at = 0;
        for (const std::string& line : wanted) {
            at = text.find(line + "\n", at);
            if (at == std::string::npos) {
                return false;
            }
            at += line.size();
        }
        return true;
    }

    std::string resources = HUARONG_RESOURCES;
};

uint32_t channelDistance(uint32_t a, uint32_t b) {
    uint32_t d = 0;
    for (int shift = 8; shift <= 24; shift += 8) {
        const int x = int((a >> shift) & 0xFF), y = int((b >> shift) & 0xFF);
        d += uint32_t(std::abs(x - y));
    }
    return d;
}

// Pixels of a rectangle that differ clearly from the same pixels of another shot.
int differingPixels(engine::Image* a, engine::Image* b, int x0, int x1, int y0, int y1) {
    int count = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            count += channelDistance(a->getPixel(x, y), b->getPixel(x, y)) > 60 ? 1 : 0;
        }
    }
    return count;
}

// The same over whole rows.
int differingPixels(engine::Image* a, engine::Image* b, int y0, int y1) {
    return differingPixels(a, b, 0, a->getWidth(), y0, y1);
}

bool sameShot(engine::Image* a, engine::Image* b) {
    if (a->getWidth() != b->getWidth() || a->getHeight() != b->getHeight()) {
        return false;
    }
    for (int y = 0; y < a->getHeight(); ++y) {
        for (int x = 0; x < a->getWidth(); ++x) {
            if (a->getPixel(x, y) != b->getPixel(x, y)) {
                return false;
            }
        }
    }
    return true;
}

const std::regex kPlayMusic("audio play-music Sound/[1-4]\\.mp3 loop");
const char* const kButtonSound = "audio play-effect Sound/seBtnTouchAnd.ogg pitch=1.00 pan=0.00 gain=1.00";

TEST_F(MenuProgramTest, LogoTitleDialAndHelpAt480x720) {
    std::string s =
        "wait 1\nshot logo-1s.png\n"
        "wait 1\nshot logo-2s.png\n"
        "wait 1\nshot logo-3s.png\n"
        "wait 2.5\nshot title.png\nexpect-widget btnStart\n"
        "tap-widget btnStart\nwait 0.3\nshot stages.png\ndump dial-001.txt\n"
        // At the lower bounds nothing moves: 001 is the lowest number.
        "tap-widget btnRightDown\ntap-widget btnCenterDown\ntap-widget btnLeftDown\ndump dial-low.txt\n";
    // Twelve times up on each digit: 999 and no further.
    for (int i = 0; i < 12; ++i) {
        s += "tap-widget btnRightUp\ntap-widget btnCenterUp\ntap-widget btnLeftUp\n";
    }
    s += "dump dial-999.txt\n";
    // Down to 0, 4, 2; the tens at 9 going up would have left the hundreds alone.
    for (int i = 0; i < 9; ++i) {
        s += "tap-widget btnLeftDown\n";
    }
    for (int i = 0; i < 5; ++i) {
        s += "tap-widget btnCenterDown\n";
    }
    for (int i = 0; i < 7; ++i) {
        s += "tap-widget btnRightDown\n";
    }
    s += "wait 0.1\nshot dial-042.png\ndump dial-042.txt\n"
         "tap-widget btnBack\nwait 0.3\nshot title-again.png\n"
         "tap-widget btnHelp\nwait 0.3\nshot help.png\nexpect-widget imgHelpCard\n"
         "tap 240 458\nwait 0.3\ndump help-tapped.txt\n"  // on START, under the help card
         "tap-widget btnClose\nwait 0.3\nshot help-closed.png\ndump help-closed.txt\n"
         "tap-widget btnStart\nwait 0.3\nexpect-widget btnGo\nquit\n";
    const Result r = game(s);
    ASSERT_EQ(r.status, 0) << r.err;

    // The logos: the first one at 1 s, neither at 2 s, the second at 3 s.
    engine::Image* logo1 = image(dir / "shots/logo-1s.png");
    engine::Image* bare = image(dir / "shots/logo-2s.png");
    engine::Image* logo3 = image(dir / "shots/logo-3s.png");
    ASSERT_TRUE(logo1 && bare && logo3);
    // "SLIDE PUZZLE" under the first logo (rows 455-475), "TEAM QVX" under the
    // second one (rows 420-440 once the first logo is gone).
    EXPECT_GT(differingPixels(logo1, bare, 455, 475), 300);
    EXPECT_LT(differingPixels(logo3, bare, 455, 475), 5);
    EXPECT_GT(differingPixels(logo3, bare, 420, 440), 300);
    EXPECT_GT(differingPixels(logo3, logo1, 250, 390), 5000) << "the two logos differ";
    // The team logo's red tile at its centre.
    EXPECT_LT(channelDistance(logo3->getPixel(220, 322), 0xB63B25FF), 30u) << std::hex << logo3->getPixel(220, 322);

    // The title after the cross-fade: its red background and the START button.
    engine::Image* title = image(dir / "shots/title.png");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(differingPixels(title, bare, 0, 720), 200000) << "the logo background is gone";
    EXPECT_LT(channelDistance(title->getPixel(240, 20), 0x7D2515FF), 30u) << std::hex << title->getPixel(240, 20);

    // The dial: 001 at first, at its lower bounds still 001, then 999, then 042.
    struct Dial {
        const char* dump;
        const char* digits[3];
    };
    for (const Dial& d : {Dial{"dial-001.txt", {"0", "0", "1"}}, Dial{"dial-low.txt", {"0", "0", "1"}},
                          Dial{"dial-999.txt", {"9", "9", "9"}}, Dial{"dial-042.txt", {"0", "4", "2"}}}) {
        const std::string dump = readText(dir / "shots" / d.dump);
        const char* names[3] = {"imgLeftDigit", "imgCenterDigit", "imgRightDigit"};
        for (int i = 0; i < 3; ++i) {
            const std::regex shown("ImageView name=\"" + std::string(names[i]) + "\"[^\\n]*frame=\"" + d.digits[i] +
                                   "\\.png\"");
            EXPECT_TRUE(std::regex_search(dump, shown)) << d.dump << " " << names[i] << "\n" << dump;
        }
    }
    engine::Image* dial = image(dir / "shots/dial-042.png");
    engine::Image* stages = image(dir / "shots/stages.png");
    ASSERT_TRUE(dial && stages);
    // Drawn so: the hundreds window as at first, the tens and ones windows changed.
    EXPECT_EQ(differingPixels(dial, stages, 120, 168, 270, 330), 0);
    EXPECT_GT(differingPixels(dial, stages, 216, 264, 270, 330), 100);
    EXPECT_GT(differingPixels(dial, stages, 312, 360, 270, 330), 100);

    // Help over the title swallows the tap on START below it; closing it
    // leaves the title exactly as it was, and START works again.
    engine::Image* again = image(dir / "shots/title-again.png");
    engine::Image* help = image(dir / "shots/help.png");
    engine::Image* closed = image(dir / "shots/help-closed.png");
    ASSERT_TRUE(again && help && closed);
    EXPECT_GT(differingPixels(help, again, 0, 720), 100000);
    EXPECT_TRUE(sameShot(closed, again));
    EXPECT_NE(readText(dir / "shots/help-tapped.txt").find("name=\"btnClose\""), std::string::npos);
    EXPECT_EQ(readText(dir / "shots/help-closed.txt").find("name=\"btnClose\""), std::string::npos);

    // Sound: the first title starts a track that the menu pauses at once;
    // the title rebuilt after the stage layer finds none playing and starts one.
    const std::vector<std::string> log = events();
    ASSERT_EQ(log.size(), 8u) << readText(dir / "events.txt");
    EXPECT_TRUE(std::regex_match(log[0], kPlayMusic)) << log[0];
    EXPECT_EQ(log[1], "audio pause-music");
    EXPECT_EQ(log[2], kButtonSound);
    EXPECT_EQ(log[3], "event EvtMenuLayerTransition TransToStages");
    EXPECT_EQ(log[4], "event EvtMenuLayerTransition TransToTitle");
    EXPECT_TRUE(std::regex_match(log[5], kPlayMusic)) << log[5];
    EXPECT_EQ(log[6], kButtonSound);
    EXPECT_EQ(log[7], "event EvtMenuLayerTransition TransToStages");

    // The debug lines, verbatim and in order.
    EXPECT_TRUE(inOrder(
        r.err, {"logo create bc end", "logo create add layer end", "win height:720.000000.", "win width:480.000000.",
                "logo trans", "stage layer init", "stage layer ctrls bound", "stage layer stages added"}))
        << r.err;
}

TEST_F(MenuProgramTest, GoPlaysTheDialledStageAndQuittingReturnsToTheDial) {
    const Result r = game(std::string(kToTitle) +
                          "tap-widget btnStart\nwait 0.3\n"
                          "tap-widget btnCenterUp\ntap-widget btnCenterUp\ntap-widget btnCenterUp\n"
                          "tap-widget btnCenterUp\ntap-widget btnRightUp\n"
                          "tap-widget btnGo\nwait 0.5\nexpect-widget btnAuto\ndump play.txt\n"
                          "tap-widget btnHelp\nwait 0.2\ntap-widget btnQuit\nwait 0.2\ntap-widget btnQuitYes\n"
                          "wait 0.5\nexpect-widget btnGo\ndump back.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readText(dir / "shots/play.txt").find("imgLeftDigit"), std::string::npos) << "the play scene on top";
    const std::string back = readText(dir / "shots/back.txt");
    for (const char* shown :
         {"name=\"imgLeftDigit\"[^\\n]*frame=\"0.png\"", "name=\"imgCenterDigit\"[^\\n]*frame=\"4.png\"",
          "name=\"imgRightDigit\"[^\\n]*frame=\"2.png\""}) {
        EXPECT_TRUE(std::regex_search(back, std::regex(shown))) << shown << "\n" << back;
    }
    // Go: the paused title track is not stopped (not playing), a new one
    // starts over the play scene; quitting stops it and starts another.
    const std::vector<std::string> log = events();
    ASSERT_EQ(log.size(), 7u) << readText(dir / "events.txt");
    EXPECT_TRUE(std::regex_match(log[0], kPlayMusic)) << log[0];
    EXPECT_EQ(log[1], "audio pause-music");
    EXPECT_EQ(log[2], kButtonSound);
    EXPECT_EQ(log[3], "event EvtMenuLayerTransition TransToStages");
    EXPECT_TRUE(std::regex_match(log[4], kPlayMusic)) << log[4];
    EXPECT_EQ(log[5], "audio stop-music keep");
    EXPECT_TRUE(std::regex_match(log[6], kPlayMusic)) << log[6];
}

TEST_F(MenuProgramTest, TallAndWideFramesKeepTheWholeDesignAreaWithBars) {
    const std::string s = std::string(kToTitle) + "shot title.png\ntap-widget btnStart\nwait 0.3\nshot stages.png\n";
    struct Frame {
        int w, h;
    };
    const Frame frames[] = {{480, 720}, {1080, 1920}, {1536, 2048}};
    for (const Frame& f : frames) {
        const std::string size = std::to_string(f.w) + "x" + std::to_string(f.h);
        const Result r = game(s, "--frame " + size + " --shots shots-" + size);
        ASSERT_EQ(r.status, 0) << size << r.err;
        EXPECT_NE(r.err.find("win height:" + std::to_string(f.h) + ".000000."), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("win width:" + std::to_string(f.w) + ".000000."), std::string::npos) << r.err;
    }
    // Design points of the stage layer (button bodies, caption, dial, arrows)
    // show the same colour at their place in the scaled content: scale
    // min(w / 480, h / 720), centred, so 1080 x 1920 has 150-pixel bars above
    // and below and 1536 x 2048 85.3-pixel bars at the sides.
    const struct {
        float x, y;
    } points[] = {{240, 196}, {150, 196}, {200, 86}, {240, 86},  {240, 640},
                  {144, 420}, {336, 420}, {60, 420}, {240, 521}, {144, 319}};
    engine::Image* small = image(dir / "shots-480x720/stages.png");
    ASSERT_NE(small, nullptr);
    for (const Frame& f : {frames[1], frames[2]}) {
        const std::string size = std::to_string(f.w) + "x" + std::to_string(f.h);
        engine::Image* big = image(dir / ("shots-" + size) / "stages.png");
        ASSERT_NE(big, nullptr);
        ASSERT_EQ(big->getWidth(), f.w);
        ASSERT_EQ(big->getHeight(), f.h);
        const float scale = std::min(f.w / 480.0f, f.h / 720.0f);
        const float left = (f.w - 480 * scale) / 2, top = (f.h - 720 * scale) / 2;
        for (const auto& p : points) {
            const uint32_t want = small->getPixel(int(p.x), int(720 - p.y));
            const uint32_t got = big->getPixel(int(left + p.x * scale), int(top + (720 - p.y) * scale));
            EXPECT_LT(channelDistance(want, got), 24u) << size << " design (" << p.x << ", " << p.y << ")";
        }
        // The bars show the red background (no black, no content).
        const int barX = f.w > 1100 ? 40 : f.w / 2, barY = f.w > 1100 ? f.h / 2 : 75;
        const uint32_t bar = big->getPixel(barX, barY);
        EXPECT_GT(int(bar >> 24) - int((bar >> 16) & 0xFF), 40) << size << std::hex << " " << bar;
        const uint32_t otherBar = big->getPixel(f.w - 1 - barX, f.h - 1 - barY);
        EXPECT_GT(int(otherBar >> 24) - int((otherBar >> 16) & 0xFF), 40) << size << std::hex << " " << otherBar;
    }
}

TEST_F(MenuProgramTest, SwitchesAreObeyedAndKeptAcrossARestart) {
    // Music and effects off, start and back.
    Result r = game(std::string(kToTitle) +
                    "tap-widget btnBgm\ntap-widget btnSe\ntap-widget btnStart\nwait 0.3\ntap-widget btnBack\nwait "
                    "0.3\ndump title.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> log = events();
    ASSERT_EQ(log.size(), 5u) << readText(dir / "events.txt");
    EXPECT_TRUE(std::regex_match(log[0], kPlayMusic)) << log[0];
    EXPECT_EQ(log[1], "audio pause-music");
    EXPECT_EQ(log[2], kButtonSound) << "the music button's sound, the effects still on";
    EXPECT_EQ(log[3], "event EvtMenuLayerTransition TransToStages") << "no sound with the effects off";
    EXPECT_EQ(log[4], "event EvtMenuLayerTransition TransToTitle") << "music off: nothing to start or stop";
    EXPECT_EQ(readText(dir / "data/stringRes.json"), R"({"bgmSwitch":"1","seSwitch":"1"})");
    std::string dump = readText(dir / "shots/title.txt");
    EXPECT_NE(dump.find("Button name=\"btnBgm\""), std::string::npos);
    EXPECT_TRUE(std::regex_search(dump, std::regex("name=\"btnBgm\"[^\\n]*frame=\"btnBgmOff.png\""))) << dump;
    EXPECT_TRUE(std::regex_search(dump, std::regex("name=\"btnSe\"[^\\n]*frame=\"btnSeOff.png\""))) << dump;

    // Restarted: both still off, the title silent; music on starts a track
    // (no button sound yet), effects on, music off stops it with a sound.
    r = game(std::string(kToTitle) +
             "dump title.txt\ntap-widget btnStart\nwait 0.3\ntap-widget btnBack\nwait 0.3\n"
             "tap-widget btnBgm\ntap-widget btnSe\ntap-widget btnBgm\n");
    ASSERT_EQ(r.status, 0) << r.err;
    dump = readText(dir / "shots/title.txt");
    EXPECT_TRUE(std::regex_search(dump, std::regex("name=\"btnBgm\"[^\\n]*frame=\"btnBgmOff.png\""))) << dump;
    EXPECT_TRUE(std::regex_search(dump, std::regex("name=\"btnSe\"[^\\n]*frame=\"btnSeOff.png\""))) << dump;
    log = events();
    ASSERT_EQ(log.size(), 5u) << readText(dir / "events.txt");
    EXPECT_EQ(log[0], "event EvtMenuLayerTransition TransToStages");
    EXPECT_EQ(log[1], "event EvtMenuLayerTransition TransToTitle");
    EXPECT_TRUE(std::regex_match(log[2], kPlayMusic)) << log[2];
    EXPECT_EQ(log[3], "audio stop-music keep");
    EXPECT_EQ(log[4], kButtonSound);
    EXPECT_EQ(readText(dir / "data/stringRes.json"), R"({"seSwitch":"0","bgmSwitch":"1"})");
}

// Runs SQL on a database file; false when SQLite reports an error.
bool execSql(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    bool ok = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
              sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return ok;
}

TEST_F(MenuProgramTest, DatabaseIsCopiedOnceKeptAndCopiedAgainWhenDeleted) {
    const std::string shipped = readText(fs::path(resources) / "huarong.sqlite");
    ASSERT_GT(shipped.size(), 1000u);
    const fs::path copy = dir / "data/huarong.sqlite";
    const std::string quick = "wait 0.1\n";

    ASSERT_EQ(game(quick).status, 0);
    EXPECT_EQ(readText(copy), shipped) << "first launch: the resource's bytes";
    EXPECT_FALSE(fs::exists(dir / "data/huarong.sqlite.tmp"));

    // Records stored between launches stay.
    ASSERT_TRUE(execSql(copy,
                        "insert into tbl_records values (42, 30, 95, 1);"
                        "update tbl_records set clear_times=clear_times+1 where id=0;"));
    const std::string withRecords = readText(copy);
    ASSERT_NE(withRecords, shipped);
    ASSERT_EQ(game(quick).status, 0);
    EXPECT_EQ(readText(copy), withRecords) << "second launch: the copy is left alone";

    fs::remove(copy);
    ASSERT_EQ(game(quick).status, 0);
    EXPECT_EQ(readText(copy), shipped) << "a deleted copy is made again";

    // An existing copy is never checked or replaced, even when damaged.
    const std::string damaged(5000, 'x');
    std::ofstream(copy, std::ios::binary) << damaged;
    ASSERT_EQ(game(quick).status, 0);
    EXPECT_EQ(readText(copy), damaged);
}

TEST_F(MenuProgramTest, StartsWhenItsFilesCannotBeMadeAndSaysWhy) {
    const std::string toTitle = std::string(kToTitle) + "expect-widget btnStart\ntap-widget btnStart\nwait 0.3\n";

    // The shipped database missing: no copy at all, the menus as usual.
    const fs::path partial = dir / "resources";
    fs::create_directories(partial);
    for (const auto& entry : fs::directory_iterator(resources)) {
        if (entry.path().filename() != "huarong.sqlite") {
            fs::create_symlink(entry.path(), partial / entry.path().filename());
        }
    }
    const std::string full = resources;
    resources = partial.string();
    Result r = game(toTitle + "expect-widget btnGo\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("AppDelegate: the shipped huarong.sqlite cannot be read; no database copy made"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir / "data/huarong.sqlite"));
    EXPECT_FALSE(fs::exists(dir / "data/huarong.sqlite.tmp"));
    // A stage started then finds no database: the play scene's stage query
    // fails and ends the program, and the store has made no empty file that
    // a later launch would take for the database.
    r = game(toTitle + "tap-widget btnGo\nwait 0.5\n");
    resources = full;
    EXPECT_NE(r.status, 0);
    EXPECT_NE(r.err.find("SqliteWrapper: cannot open"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("Assertion failed: Classes/MainScene"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(dir / "data/huarong.sqlite"));
    fs::remove_all(dir / "data");

    // Nothing can be written in the writable directory (a directory stands
    // where each temporary file would go): the menus still run, the switches
    // come from the shipped settings, and the log says what was not written.
    fs::create_directories(dir / "data/huarong.sqlite.tmp");
    fs::create_directories(dir / "data/stringRes.json.tmp");
    r = game(toTitle + "expect-widget btnGo\ntap-widget btnBack\nwait 0.3\nexpect-widget btnBgm\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string data = fs::canonical(dir / "data").string() + "/";
    EXPECT_NE(r.err.find("AppDelegate: cannot write " + data + "huarong.sqlite; no database copy made"),
              std::string::npos)
        << r.err;
    EXPECT_NE(r.err.find("JsonParser: cannot write " + data + "stringRes.json; the settings will not be kept"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(dir / "data/huarong.sqlite"));
    EXPECT_FALSE(fs::exists(dir / "data/stringRes.json"));
    const std::vector<std::string> log = events();
    ASSERT_FALSE(log.empty());
    EXPECT_TRUE(std::regex_match(log[0], kPlayMusic)) << "the shipped switches: music on";
    fs::remove_all(dir / "data");

    // A damaged working copy of the settings is replaced by the shipped one.
    fs::create_directories(dir / "data");
    std::ofstream(dir / "data/stringRes.json") << R"({"bgmSwitch":"1","se)";
    r = game(toTitle);
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(readText(dir / "data/stringRes.json"), readText(fs::path(resources) / "stringRes.json"));
    EXPECT_NE(r.err.find("stringRes.json does not parse or lacks a switch; replaced with the shipped copy"),
              std::string::npos)
        << r.err;
}

TEST_F(MenuProgramTest, MissingOrDamagedAssetsAreNamedInTheLogNotFatal) {
    // The shipped resources with a sheet damaged, a frame list, the logo, two
    // layouts and the sounds missing.
    const fs::path partial = dir / "resources";
    fs::create_directories(partial);
    const std::vector<std::string> missing = {"titlesheet.plist", "logo.png", "helpLayer.json", "stages.json", "Sound"};
    for (const auto& entry : fs::directory_iterator(resources)) {
        const std::string name = entry.path().filename().string();
        if (std::find(missing.begin(), missing.end(), name) == missing.end() && name != "cellcommon.png") {
            fs::create_symlink(entry.path(), partial / name);
        }
    }
    std::ofstream(partial / "cellcommon.png", std::ios::binary) << "\x89PNG\r\n\x1a\n" << std::string(64, '\0');
    const std::string full = resources;
    resources = partial.string();
    const Result r = game(std::string(kToTitle) +
                          "tap-widget btnHelp\nwait 0.2\ntap-widget btnBgm\ntap-widget btnSe\ntap-widget btnStart\n"
                          "wait 0.5\nshot after.png\nquit\n");
    resources = full;
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* named : {"cellcommon.png", "titlesheet.plist", "logo.png", "helpLayer.json", "stages.json",
                              "Sound/seBtnTouchAnd.ogg", ".mp3"}) {
        EXPECT_NE(r.err.find(named), std::string::npos) << named << "\n" << r.err;
    }
    EXPECT_TRUE(fs::exists(dir / "shots/after.png"));
}

TEST_F(MenuProgramTest, WithoutADisplayOrScriptItTakesTheGamesTour) {
    // As run.sh runs it: no display, no script, the shots to out/shots.
    const Result r = run("--resources " + resources + " --data-dir data --shots out/shots");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("huarong: writing the tour's screenshots to out/shots"), std::string::npos) << r.err;
    for (const char* name : {"tour-01-logo.png", "tour-02-team-logo.png", "tour-03-title.png", "tour-04-help.png",
                             "tour-05-stages.png", "tour-06-dial-042.png"}) {
        engine::Image* shot = image(dir / "out/shots" / name);
        ASSERT_NE(shot, nullptr) << name;
        EXPECT_EQ(shot->getWidth(), 480) << name;
    }
    const std::string dump = readText(dir / "out/shots/tour-scene.txt");
    EXPECT_TRUE(std::regex_search(dump, std::regex("name=\"imgCenterDigit\"[^\\n]*frame=\"4.png\""))) << dump;
    EXPECT_TRUE(std::regex_search(dump, std::regex("name=\"imgRightDigit\"[^\\n]*frame=\"2.png\""))) << dump;
}

TEST_F(MenuProgramTest, TheMenusInARealWindowUnderXvfb) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    const std::string s = script("win.txt", std::string(kToTitle) +
                                                "shot title.png\ntap-widget btnStart\nwait 0.3\ntap-widget "
                                                "btnCenterUp\ntap-widget btnCenterUp\nwait 0.1\nshot window.png\n"
                                                "expect-widget btnGo\ndump window.txt\n");
    const Result r =
        run("--resources " + resources + " --data-dir data --event-log events.txt --script " + s + " --shots shots",
            "xvfb-run -a -s '-screen 0 800x800x24'");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("window: 480x720 frame"), std::string::npos) << "a window, not the fallback: " << r.err;
    engine::Image* shot = image(dir / "shots/window.png");
    ASSERT_NE(shot, nullptr);
    ASSERT_EQ(shot->getWidth(), 480);
    // The dial's tens window shows a 2 where the layout's 0 was: compared
    // with the title at the same place, the stage layer is up.
    engine::Image* title = image(dir / "shots/title.png");
    ASSERT_NE(title, nullptr);
    EXPECT_GT(differingPixels(shot, title, 0, 720), 100000);
    // The GL renderer may differ from the software one by a step per channel.
    EXPECT_LT(channelDistance(shot->getPixel(240, 80), 0x4F0F08FF), 12u) << std::hex << shot->getPixel(240, 80);
    EXPECT_TRUE(std::regex_search(readText(dir / "shots/window.txt"),
                                  std::regex("name=\"imgCenterDigit\"[^\\n]*frame=\"2.png\"")));
    const std::vector<std::string> log = events();
    ASSERT_GE(log.size(), 3u);
    EXPECT_EQ(log[3 - 1], kButtonSound);
}

}  // namespace
