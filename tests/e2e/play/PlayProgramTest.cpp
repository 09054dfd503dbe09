// The play screen through the real program (huarong), driven by scripts from
// the title: stage 1 won by swipes and its record rows, a slower second
// clear, the classic opening solved by the automatic replay (swipes ignored
// meanwhile, retry during it), the settings pop-up's switches across a
// restart and the quit confirmation back to the dial; the headless tour.

#include <sqlite3.h>

#include <regex>
#include <string>
#include <vector>

#include "ProgramRun.h"
#include "engine/render/Image.h"

namespace {

namespace fs = std::filesystem;

// From the logo to the stage layer (dial 001).
const char* const kToStages = "wait 5.5\ntap-widget btnStart\nwait 0.3\n";
// Dial 001 turned to 613.
const char* const kDial613 =
    "tap-widget btnLeftUp\ntap-widget btnLeftUp\ntap-widget btnLeftUp\ntap-widget btnLeftUp\n"
    "tap-widget btnLeftUp\ntap-widget btnLeftUp\ntap-widget btnCenterUp\ntap-widget btnRightUp\n"
    "tap-widget btnRightUp\n";
const char* const kBlockMove = "audio play-effect Sound/seBlockMoveAnd.ogg pitch=1.00 pan=0.00 gain=1.00";

class PlayProgramTest : public ProgramRun {
protected:
    PlayProgramTest() : ProgramRun(HUARONG_GAME_PROGRAM) {}

    Result game(const std::string& scriptText) {
        const std::string s = script("script.txt", scriptText);
        return run("--headless --resources " HUARONG_RESOURCES
                   " --data-dir data --event-log events.txt --shots shots --seed 11 --script " +
                   s);
    }

    std::vector<std::string> events() { return lines(readText(dir / "events.txt")); }
    size_t countEvents(const std::string& line) {
        size_t n = 0;
        for (const std::string& l : events()) {
            n += l == line ? 1 : 0;
        }
        return n;
    }
    std::string shot(const char* name) { return readText(dir / "shots" / name); }

    // Rows of a query on the writable database as "a|b|c" lines.
    std::vector<std::string> rows(const std::string& sql) {
        std::vector<std::string> result;
        sqlite3* db = nullptr;
        if (sqlite3_open_v2((dir / "data/huarong.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            return {"cannot open"};
        }
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
            while (sqlite3_step(statement) == SQLITE_ROW) {
                std::string line;
                for (int c = 0; c < sqlite3_column_count(statement); ++c) {
                    const unsigned char* text = sqlite3_column_text(statement, c);
                    line += (c > 0 ? "|" : "") + std::string(text ? reinterpret_cast<const char*>(text) : "NULL");
                }
                result.push_back(line);
            }
        } else {
            result.push_back("query failed");
        }
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return result;
    }
};

bool shows(const std::string& dump, const std::string& pattern) {
    return std::regex_search(dump, std::regex(pattern));
}

// The digits of a row in a scene dump, most significant first.
std::string digitsIn(const std::string& dump, const std::string& prefix) {
    std::string digits;
    for (int i = 1; i <= 5; ++i) {
        std::smatch m;
        const std::regex line("name=\"" + prefix + std::to_string(i) + "\"[^\\n]*frame=\"([0-9])\\.png\"");
        digits += std::regex_search(dump, m, line) ? m[1].str() : "?";
    }
    return digits;
}

// The lines of a dump that place blocks ("block16 ... pos=(200,0)").
std::vector<std::string> blockLines(const std::string& dump) {
    std::vector<std::string> result;
    const std::regex block("name=\"(block[0-9]+)\" pos=\\(([-0-9.]+),([-0-9.]+)\\)");
    for (auto it = std::sregex_iterator(dump.begin(), dump.end(), block); it != std::sregex_iterator(); ++it) {
        result.push_back((*it)[1].str() + " " + (*it)[2].str() + "," + (*it)[3].str());
    }
    return result;
}

TEST_F(PlayProgramTest, StageOneWonBySwipesAndASlowerClearKeepsTheBetterRecord) {
    ASSERT_EQ(rows("select * from tbl_records"), std::vector<std::string>{"cannot open"});
    // Two seconds, then 16 right and the block right onto the exit.
    Result r = game(std::string(kToStages) +
                    "tap-widget btnGo\nwait 2\ndrag-widget block16 70 0\nshot before.png\n"
                    "drag-widget block29 70 0\nwait 0.2\nexpect-widget btnVicQuit\nshot won.png\ndump won.txt\n"
                    "tap-widget btnVicQuit\nwait 0.5\nexpect-widget btnGo\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(rows("select * from tbl_records order by id"), (std::vector<std::string>{"0|0|0|1", "1|2|2|1"}));
    EXPECT_EQ(countEvents("event EvtGameVictory none"), 1u);
    EXPECT_EQ(countEvents(kBlockMove), 2u);
    const std::string won = shot("won.txt");
    EXPECT_EQ(digitsIn(won, "ImgStepD"), "00002");
    EXPECT_EQ(digitsIn(won, "ImgTimeD"), "00002");
    EXPECT_TRUE(shows(won, "name=\"block29\" pos=\\(100,0\\)")) << won;
    // The pop-up's card covers the middle of the board.
    engine::Image* before = image(dir / "shots/before.png");
    engine::Image* after = image(dir / "shots/won.png");
    ASSERT_TRUE(before && after);
    int changed = 0;
    for (int y = 250; y < 450; y += 4) {
        for (int x = 80; x < 400; x += 4) {
            changed += before->getPixel(x, y) != after->getPixel(x, y) ? 1 : 0;
        }
    }
    EXPECT_GT(changed, 3000);

    // Slower and in more steps (16 right, left, right, then the block): the
    // better values stay, the stage's clear count rises, the counter row not.
    r = game(std::string(kToStages) +
             "tap-widget btnGo\nwait 5\ndrag-widget block16 70 0\ndrag-widget block16 -70 0\n"
             "drag-widget block16 70 0\ndrag-widget block29 70 0\nwait 0.2\nexpect-widget btnVicQuit\ndump won.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(digitsIn(shot("won.txt"), "ImgStepD"), "00004");
    EXPECT_EQ(digitsIn(shot("won.txt"), "ImgTimeD"), "00005");
    EXPECT_EQ(rows("select * from tbl_records order by id"), (std::vector<std::string>{"0|0|0|1", "1|2|2|2"}));
}

TEST_F(PlayProgramTest, TheClassicOpeningIsSolvedByTheReplayWithoutARecord) {
    std::string swipes;
    for (int id = 1; id <= 4; ++id) {
        for (const char* by : {"70 0", "-70 0", "0 70", "0 -70"}) {
            swipes += "drag-widget block" + std::to_string(id) + " " + by + "\n";
        }
    }
    const Result r = game(std::string(kToStages) + kDial613 +
                          "tap-widget btnGo\nwait 0.5\ndump start.txt\n"
                          // First replay: swipes meanwhile, then retry part-way.
                          "tap-widget btnAuto\nwait-gone loading\nwait 1\ndump replaying.txt\n" +
                          swipes +
                          "dump swiped.txt\ntap-widget btnRetry\nwait 0.3\ndump retried.txt\nwait 1\n"
                          "dump after-retry.txt\n"
                          // Second replay, to the end.
                          "tap-widget btnAuto\nwait-gone loading\nwait 5\nshot replay.png\nwait 12\n"
                          "expect-widget btnVicQuit\nshot solved.png\ndump solved.txt\n"
                          "tap-widget btnVicQuit\nwait 0.5\nexpect-widget btnGo\ndump back.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<std::string> start = blockLines(shot("start.txt"));
    ASSERT_EQ(start.size(), 10u) << shot("start.txt");
    EXPECT_NE(blockLines(shot("replaying.txt")), start);
    // The swipes during the replay were not taken.
    EXPECT_EQ(digitsIn(shot("swiped.txt"), "ImgStepD"), "00000");
    EXPECT_TRUE(shows(shot("replaying.txt"), "name=\"btnAuto\"[^\\n]*frame=\"btnAutoMoving.png\""));
    // Retry: the start position, zeros, the ready button, no replay going on.
    for (const char* name : {"retried.txt", "after-retry.txt"}) {
        EXPECT_EQ(blockLines(shot(name)), start) << name;
        EXPECT_EQ(digitsIn(shot(name), "ImgStepD"), "00000") << name;
        EXPECT_TRUE(shows(shot(name), "name=\"btnAuto\"[^\\n]*frame=\"btnAuto.png\"")) << name;
    }
    EXPECT_EQ(digitsIn(shot("retried.txt"), "ImgTimeD"), "00000");

    // Solved: the block on the exit, the pop-up, one victory, every one of
    // the 81 moves of the second replay sounded, and nothing recorded.
    const std::string solved = shot("solved.txt");
    EXPECT_TRUE(shows(solved, "name=\"block29\" pos=\\(100,0\\)")) << solved;
    EXPECT_EQ(digitsIn(solved, "ImgStepD"), "00000");
    const std::vector<std::string> log = events();
    std::vector<size_t> autoAt;
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i].rfind("event EvtGameAuto", 0) == 0) {
            EXPECT_EQ(log[i], "event EvtGameAuto EvtGameAutoSuccess");
            autoAt.push_back(i);
        }
    }
    ASSERT_EQ(autoAt.size(), 2u);
    size_t moves = 0;
    for (size_t i = autoAt[1]; i < log.size(); ++i) {
        moves += log[i] == kBlockMove ? 1 : 0;
    }
    EXPECT_EQ(moves, 81u);
    EXPECT_EQ(countEvents("event EvtGameVictory none"), 1u);
    EXPECT_EQ(rows("select * from tbl_records order by id"), std::vector<std::string>{"0|0|0|0"});
    // Back at the dial, which still reads 613.
    const std::string back = shot("back.txt");
    for (const char* digit : {"imgLeftDigit\"[^\\n]*frame=\"6.png\"", "imgCenterDigit\"[^\\n]*frame=\"1.png\"",
                              "imgRightDigit\"[^\\n]*frame=\"3.png\""}) {
        EXPECT_TRUE(shows(back, digit)) << digit;
    }
}

TEST_F(PlayProgramTest, SettingsSwitchesHoldAcrossARestartAndQuitReturnsToTheDial) {
    Result r = game(std::string(kToStages) + kDial613 +
                    "tap-widget btnGo\nwait 0.5\ntap-widget btnHelp\nwait 0.2\ntap-widget btnBGM\ntap-widget btnSE\n"
                    "dump settings.txt\ntap-widget btnQuit\nwait 0.2\ntap-widget btnQuitNo\nwait 0.2\n"
                    "expect-widget btnBGM\ntap-widget btnQuit\nwait 0.2\ntap-widget btnQuitYes\nwait 0.5\n"
                    "expect-widget btnGo\ndump back.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string settings = shot("settings.txt");
    EXPECT_TRUE(shows(settings, "name=\"btnBGM\"[^\\n]*frame=\"btnBgmOff.png\"")) << settings;
    EXPECT_TRUE(shows(settings, "name=\"btnSE\"[^\\n]*frame=\"btnSeOff.png\"")) << settings;
    const std::string json = readText(dir / "data/stringRes.json");
    EXPECT_NE(json.find("\"bgmSwitch\":\"1\""), std::string::npos) << json;
    EXPECT_NE(json.find("\"seSwitch\":\"1\""), std::string::npos) << json;
    // The music switch stops the track; with it off, leaving starts none.
    const std::vector<std::string> log = events();
    size_t stopped = log.size();
    for (size_t i = 0; i < log.size(); ++i) {
        if (log[i] == "audio stop-music keep") {
            EXPECT_EQ(stopped, log.size()) << "stopped twice";
            stopped = i;
        }
        if (i > stopped) {
            EXPECT_EQ(log[i].find("audio play-music"), std::string::npos) << log[i];
        }
    }
    EXPECT_LT(stopped, log.size());
    const std::string back = shot("back.txt");
    for (const char* digit : {"imgLeftDigit\"[^\\n]*frame=\"6.png\"", "imgCenterDigit\"[^\\n]*frame=\"1.png\"",
                              "imgRightDigit\"[^\\n]*frame=\"3.png\""}) {
        EXPECT_TRUE(shows(back, digit)) << digit;
    }

    // Restarted: the pop-up shows both switches off, no music starts, and
    // neither buttons nor moves make a sound.
    r = game(std::string(kToStages) +
             "tap-widget btnGo\nwait 0.5\ndrag-widget block16 70 0\ntap-widget btnHelp\nwait 0.2\n"
             "dump settings.txt\n");
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string again = shot("settings.txt");
    EXPECT_TRUE(shows(again, "name=\"btnBGM\"[^\\n]*frame=\"btnBgmOff.png\"")) << again;
    EXPECT_TRUE(shows(again, "name=\"btnSE\"[^\\n]*frame=\"btnSeOff.png\"")) << again;
    EXPECT_EQ(digitsIn(again, "ImgStepD"), "00001");
    for (const std::string& line : events()) {
        EXPECT_EQ(line.find("audio play"), std::string::npos) << line;
    }
}

TEST_F(PlayProgramTest, TheHeadlessTourPlaysAStageToTheVictoryPopUp) {
    const Result r = run("--headless --resources " HUARONG_RESOURCES
                         " --data-dir data --event-log events.txt --shots shots --seed 11");
    ASSERT_EQ(r.status, 0) << r.err;
    for (const char* name :
         {"tour-07-stage-042.png", "tour-08-two-swipes.png", "tour-09-replay.png", "tour-10-victory.png"}) {
        EXPECT_NE(image(dir / "shots" / name), nullptr) << name;
    }
    EXPECT_EQ(countEvents("event EvtGameAuto EvtGameAutoSuccess"), 1u);
    EXPECT_EQ(countEvents("event EvtGameVictory none"), 1u);
    EXPECT_EQ(rows("select * from tbl_records order by id"), std::vector<std::string>{"0|0|0|0"});
}

}  // namespace
