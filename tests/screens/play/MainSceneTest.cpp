// The play scene on a headless harness, pushed over a stand-in for the menu
// as the stage layer pushes it: the stage loaded from the writable database,
// the controls, the clock and step rows, the pop-ups and the victory
// handler's record rules. Each launch runs in a fresh process.

#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>
#include <string>
#include <vector>

#include "FreshProcess.h"
#include "GamePanelLayout.h"
#include "MainScene.h"
#include "MultiTextureSprite.h"
#include "PlayScreen.h"
#include "PlayWorld.h"
#include "Utils/SqliteWrapper.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SceneController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "puzzle/PathSearchModule.h"

// The digit rows shown straight, with values the clock takes hours to reach.
struct MainSceneDigitRows {
    static void showTime(MainScene* layer, long seconds) { layer->_setTimeDigits(seconds); }
    static void showSteps(MainScene* layer, long steps) { layer->_setStepDigits(steps); }
};

namespace {

using engine::Vec2;
using playtest::PlayScreen;
using playtest::PlayWorld;
using playtest::pumpUntil;
using playtest::swipe;
using playtest::winStageOne;

TEST(PlayScene, LoadsTheDialledStageIntoTheLayout) {
    const std::string dir = playtest::makeDataDir("load");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 613);
        ASSERT_NE(play.layer, nullptr);
        GamePanelLayout* panel = play.panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPosition(), Vec2(40, 35));
        EXPECT_EQ(panel->getChildrenCount(), 10u);
        const char classic[] = {15, 29, 29, 16, 15, 29, 29, 16, 17, 22, 22, 18, 17, 1, 2, 18, 3, 0, 0, 4};
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(panel->getGameCore().cellAt(i), classic[i]) << i;
        }
        EXPECT_EQ(panel->getGameCore().getGoalCell(), 13);
        EXPECT_EQ(play.clock(), "00000");
        EXPECT_EQ(play.steps(), "00000");
    });
}

// The z-order at which the pop-up holding the named widget was added to the
// play layer; -1 when it is not shown.
int popUpZ(const PlayScreen& play, const std::string& widget) {
    engine::Node* node = engine::findVisibleNodeByName(play.scene, widget);
    while (node != nullptr && node->getParent() != play.layer) {
        node = node->getParent();
    }
    return node == nullptr ? -1 : node->getLocalZOrder();
}

engine::ui::Button* button(const PlayScreen& play, const std::string& name) {
    return dynamic_cast<engine::ui::Button*>(engine::findVisibleNodeByName(play.scene, name));
}

TEST(PlayScene, ClockAndStepRows) {
    const std::string dir = playtest::makeDataDir("rows");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 1);
        // The real clock: minutes and seconds apart.
        harness.runSeconds(59.1);
        ASSERT_EQ(play.panel()->getSeconds(), 59);
        EXPECT_EQ(play.clock(), "00059");
        harness.runSeconds(1);
        EXPECT_EQ(play.clock(), "00100");
        harness.runSeconds(1);
        EXPECT_EQ(play.clock(), "00101");
        // Further values straight through the row (the refresh has stopped
        // with the panel's clock).
        play.layer->unschedule(MainScene::_ScheduleKey);
        const struct {
            long seconds;
            const char* shown;
        } clocks[] = {{3599, "05959"}, {3600, "06000"}, {59999, "99959"}, {60000, "00000"}, {60061, "00101"}};
        for (const auto& c : clocks) {
            MainSceneDigitRows::showTime(play.layer, c.seconds);
            EXPECT_EQ(play.clock(), c.shown) << c.seconds;
        }
        play.layer->schedule([&](float) { MainSceneDigitRows::showSteps(play.layer, play.panel()->getSteps()); }, 0.1f,
                             MainScene::_ScheduleKey);

        // Real steps: pawn 4 down into the blank below it and back up.
        const char* expected[] = {"00009", "00010", "00099", "00100"};
        const int at[] = {9, 10, 99, 100};
        int step = 0;
        for (int i = 0; i < 4; ++i) {
            while (step < at[i]) {
                swipe(harness, play.centreOf(4), Vec2(0, step % 2 == 0 ? -60 : 60));
                ++step;
            }
            harness.runFrames(6);
            ASSERT_EQ(play.panel()->getSteps(), at[i]);
            EXPECT_EQ(play.steps(), expected[i]);
        }
        play.layer->unschedule(MainScene::_ScheduleKey);
        // Only the five lowest digits show; digits above the last one
        // written keep their picture.
        MainSceneDigitRows::showSteps(play.layer, 100000);
        EXPECT_EQ(play.steps(), "00000");
        MainSceneDigitRows::showSteps(play.layer, 123456);
        EXPECT_EQ(play.steps(), "23456");
        MainSceneDigitRows::showSteps(play.layer, 7);
        EXPECT_EQ(play.steps(), "23457");
    });
}

// One visit of stage 1 won by swipes: `shuffles` extra moves of piece 16
// (right and back) and about `seconds` seconds. Returns the seconds the
// panel counted.
int winByHand(PlayScreen& play, int shuffles, double seconds) {
    play.harness.runSeconds(seconds);
    for (int i = 0; i < shuffles; ++i) {
        swipe(play.harness, play.centreOf(16), Vec2(i % 2 == 0 ? 60 : -60, 0));
    }
    if (shuffles % 2 == 0) {
        swipe(play.harness, play.centreOf(16), Vec2(60, 0));
    }
    swipe(play.harness, play.centreOf(29), Vec2(60, 0));
    play.harness.runFrames(6);
    EXPECT_TRUE(play.panel()->isVictory());
    return play.panel()->getSeconds();
}

TEST(PlayScene, VictoryRecordsOnlyClearsMadeByHand) {
    const std::string dir = playtest::makeDataDir("records");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        auto record = [&] { return world.rows("select * from tbl_records where id in (0, 1) order by id"); };
        ASSERT_EQ(record(), std::vector<std::string>{"0|0|0|0"});

        // First clear: 4 steps in 5 s; the row is inserted, the counter raised.
        {
            PlayScreen play(harness, 1);
            EXPECT_EQ(popUpZ(play, "btnVicQuit"), -1);
            const int seconds = winByHand(play, 2, 5.05);
            ASSERT_EQ(seconds, 5);
            EXPECT_EQ(play.panel()->getSteps(), 4);
            EXPECT_EQ(record(), (std::vector<std::string>{"0|0|0|1", "1|4|5|1"}));
            EXPECT_EQ(popUpZ(play, "btnVicQuit"), 1000);
            EXPECT_EQ(world.events("event EvtGameVictory"), std::vector<std::string>{"event EvtGameVictory none"});
            play.tap("btnVicQuit");
            harness.runFrames(2);
            EXPECT_EQ(engine::SceneController::getInstance()->getRunningScene(), play.menu);
        }
        // Fewer steps but slower: steps only. Faster with more steps: time
        // only. Equal to both: only the count.
        const struct {
            int shuffles;
            double seconds;
            const char* row;
        } later[] = {{0, 8.05, "1|2|5|2"}, {4, 1.05, "1|2|1|3"}, {0, 1.05, "1|2|1|4"}};
        for (const auto& clear : later) {
            PlayScreen play(harness, 1);
            winByHand(play, clear.shuffles, clear.seconds);
            EXPECT_EQ(record(), (std::vector<std::string>{"0|0|0|1", clear.row})) << clear.row;
            EXPECT_EQ(popUpZ(play, "btnVicQuit"), 1000);
        }
        // Won by the solver: the pop-up, no record.
        {
            PlayScreen play(harness, 1);
            play.tap("btnAuto");
            ASSERT_TRUE(pumpUntil(harness, [&] { return popUpZ(play, "btnVicQuit") == 1000; }));
            EXPECT_TRUE(play.layer->isAutoUsed());
            EXPECT_EQ(record(), (std::vector<std::string>{"0|0|0|1", "1|2|1|4"}));
        }
        // A search that succeeded, then retry and a quick win by hand: still
        // no record in that visit.
        {
            PlayScreen play(harness, 1);
            play.tap("btnAuto");
            ASSERT_TRUE(pumpUntil(harness, [&] { return play.panel()->isReplaying(); }));
            play.tap("btnRetry");
            winByHand(play, 0, 0);
            EXPECT_EQ(popUpZ(play, "btnVicQuit"), 1000);
            EXPECT_EQ(record(), (std::vector<std::string>{"0|0|0|1", "1|2|1|4"}));
        }
        // The next visit records again; another stage raises the counter.
        {
            PlayScreen play(harness, 1);
            winByHand(play, 0, 0.5);
            EXPECT_EQ(record(), (std::vector<std::string>{"0|0|0|1", "1|2|0|5"}));
        }
        {
            PlayScreen play(harness, 2);
            harness.runSeconds(1.05);
            swipe(harness, play.centreOf(4), Vec2(0, -60));
            swipe(harness, play.centreOf(4), Vec2(60, 0));
            swipe(harness, play.centreOf(29), Vec2(60, 0));
            harness.runFrames(6);
            EXPECT_EQ(world.rows("select * from tbl_records order by id"),
                      (std::vector<std::string>{"0|0|0|2", "1|2|0|5", "2|3|1|1"}));
        }
    });
}

// The boards the solver gives for the panel's board, as its worker builds them.
std::vector<std::vector<int>> solutionFrom(const GameCore& core) {
    char board[20];
    for (int i = 0; i < 20; ++i) {
        board[i] = static_cast<char>(core.cellAt(i));
    }
    PathSearchModule search(board, 200);
    std::vector<std::vector<int>> boards;
    while (const char* next = search.getNextStep()) {
        boards.emplace_back(next, next + 20);
    }
    return boards;
}

std::vector<int> cellsOf(const GameCore& core) {
    std::vector<int> cells;
    for (int i = 0; i < 20; ++i) {
        cells.push_back(core.cellAt(i));
    }
    return cells;
}

TEST(PlayScene, AutomaticButtonStartsAndStopsTheReplayAndRetryEndsIt) {
    const std::string dir = playtest::makeDataDir("auto");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 613);
        GamePanelLayout* panel = play.panel();
        engine::ui::Button* autoButton = button(play, "btnAuto");
        ASSERT_NE(autoButton, nullptr);
        const std::vector<int> start = cellsOf(panel->getGameCore());
        const std::vector<std::vector<int>> boards = solutionFrom(panel->getGameCore());

        // Untouchable while the search runs.
        {
            std::unique_lock<std::mutex> hold(PathSearchModule::AIMutex);
            play.tap("btnAuto");
            EXPECT_FALSE(autoButton->isTouchEnabled());
            EXPECT_TRUE(panel->isSearching());
            play.tap("btnAuto");
            EXPECT_TRUE(panel->isSearching());
        }
        ASSERT_TRUE(pumpUntil(harness, [&] { return panel->isReplaying(); }));
        EXPECT_TRUE(autoButton->isTouchEnabled());
        EXPECT_EQ(autoButton->getNormalFrameName(), "btnAutoMoving.png");
        EXPECT_EQ(autoButton->getPressedFrameName(), "btnAutoMovingOn.png");
        EXPECT_EQ(world.events("event EvtGameAuto"), std::vector<std::string>{"event EvtGameAuto EvtGameAutoSuccess"});

        // A press during the replay stops it after one further move.
        harness.runSeconds(1.1);
        const Vec2 centre = playtest::worldCentre(autoButton);
        harness.touchBegan(centre);
        harness.runFrames(1);
        const std::vector<int> shown = cellsOf(panel->getGameCore());
        size_t index = 0;
        while (index < boards.size() && boards[index] != shown) {
            ++index;
        }
        ASSERT_GT(index, 2u);
        ASSERT_LT(index + 1, boards.size());
        harness.touchEnded(centre);
        harness.runFrames(1);
        EXPECT_FALSE(panel->isReplaying());
        EXPECT_EQ(cellsOf(panel->getGameCore()), boards[index + 1]);
        EXPECT_EQ(autoButton->getNormalFrameName(), "btnAuto.png");
        EXPECT_EQ(autoButton->getPressedFrameName(), "btnAutoOn.png");
        harness.runSeconds(1);
        EXPECT_EQ(cellsOf(panel->getGameCore()), boards[index + 1]);
        EXPECT_EQ(play.steps(), "00000");

        // Pressed again: a new search from the board as it stands, its replay
        // ended by retry at once.
        play.tap("btnAuto");
        ASSERT_TRUE(pumpUntil(harness, [&] { return panel->isReplaying(); }));
        harness.runSeconds(1.1);
        EXPECT_NE(cellsOf(panel->getGameCore()), boards[index + 1]);
        play.tap("btnRetry");
        EXPECT_FALSE(panel->isReplaying());
        EXPECT_EQ(cellsOf(panel->getGameCore()), start);
        EXPECT_EQ(play.clock(), "00000");
        EXPECT_EQ(play.steps(), "00000");
        EXPECT_EQ(autoButton->getNormalFrameName(), "btnAuto.png");
        EXPECT_TRUE(autoButton->isTouchEnabled());
        const size_t effects = world.count("audio play-effect");
        harness.runSeconds(1);
        EXPECT_EQ(cellsOf(panel->getGameCore()), start);
        EXPECT_EQ(world.count("audio play-effect"), effects);
        EXPECT_EQ(world.count("event EvtGameVictory"), 0u);

        // Retry while a search runs: its late result is dropped and changes
        // no look.
        {
            std::unique_lock<std::mutex> hold(PathSearchModule::AIMutex);
            play.tap("btnAuto");
            EXPECT_FALSE(autoButton->isTouchEnabled());
            play.tap("btnRetry");
            EXPECT_TRUE(autoButton->isTouchEnabled());
        }
        ASSERT_TRUE(playtest::waitForMainThreadPost());
        harness.runSeconds(1);
        EXPECT_EQ(world.count("event EvtGameAuto"), 2u) << "only the two earlier searches";
        EXPECT_EQ(autoButton->getNormalFrameName(), "btnAuto.png");
        EXPECT_TRUE(autoButton->isTouchEnabled());
        EXPECT_FALSE(panel->isReplaying());
        EXPECT_EQ(cellsOf(panel->getGameCore()), start);
        EXPECT_EQ(play.panel()->getChildrenCount(), 10u);
    });
}

TEST(PlayScene, AFailedSearchLeavesTheButtonReadyForAnotherTry) {
    const std::string dir = playtest::makeDataDir("autofail");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        world.exec("update tbl_stages set board='15,1,2,16,15,3,4,16,17,29,29,18,17,29,29,18,22,22,0,0' where id=1");
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 1);
        engine::ui::Button* autoButton = button(play, "btnAuto");
        for (size_t attempt = 1; attempt <= 2; ++attempt) {
            play.tap("btnAuto");
            ASSERT_TRUE(pumpUntil(harness, [&] { return world.count("event EvtGameAuto") == attempt; }));
            harness.runFrames(1);
            EXPECT_EQ(world.events("event EvtGameAuto").back(), "event EvtGameAuto EvtGameAutoFailed");
            EXPECT_TRUE(autoButton->isTouchEnabled());
            EXPECT_EQ(autoButton->getNormalFrameName(), "btnAuto.png");
            EXPECT_FALSE(play.layer->isAutoUsed());
        }
        // The player goes on: a swipe moves a block and counts.
        swipe(harness, play.centreOf(22), Vec2(60, 0));
        EXPECT_EQ(play.panel()->getSteps(), 1);
    });
}

TEST(PlayScene, PopUpsOpenAtTheirLayersAndCloseAlone) {
    const std::string dir = playtest::makeDataDir("popups");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 1);
        play.tap("btnHelp");
        EXPECT_EQ(popUpZ(play, "btnBGM"), 1000);
        engine::Node* settings = engine::findVisibleNodeByName(play.scene, "btnBGM");
        // The veil keeps the board from hearing swipes.
        swipe(harness, play.centreOf(16), Vec2(60, 0));
        EXPECT_EQ(play.panel()->getSteps(), 0);

        // Help over the settings, closed by its own button.
        play.tap("btnHelp");
        EXPECT_EQ(popUpZ(play, "btnClose"), 10000);
        play.tap("btnClose");
        harness.runFrames(1);
        EXPECT_EQ(popUpZ(play, "btnClose"), 1000);

        // Quit confirmation: "no" closes it alone.
        play.tap("btnQuit");
        EXPECT_EQ(popUpZ(play, "btnQuitYes"), 10000);
        play.tap("btnQuitNo");
        EXPECT_EQ(popUpZ(play, "btnQuitYes"), -1);
        EXPECT_EQ(popUpZ(play, "btnBGM"), 1000);

        // Switches: looks and the settings file follow each press.
        play.tap("btnSE");
        EXPECT_EQ(button(play, "btnSE")->getNormalFrameName(), "btnSeOff.png");
        EXPECT_EQ(button(play, "btnSE")->getPressedFrameName(), "btnSeOffOn.png");
        EXPECT_NE(world.settingsText().find("\"seSwitch\":\"1\""), std::string::npos) << world.settingsText();
        play.tap("btnBGM");
        EXPECT_EQ(button(play, "btnBGM")->getNormalFrameName(), "btnBgmOff.png");
        EXPECT_NE(world.settingsText().find("\"bgmSwitch\":\"1\""), std::string::npos) << world.settingsText();
        const size_t musicBefore = world.count("audio play-music");
        play.tap("btnBGM");
        EXPECT_EQ(button(play, "btnBGM")->getNormalFrameName(), "btnBgm.png");
        EXPECT_EQ(button(play, "btnBGM")->getPressedFrameName(), "btnBgmOn.png");
        EXPECT_EQ(world.count("audio play-music"), musicBefore + 1);
        play.tap("btnBGM");
        EXPECT_EQ(world.events("audio stop-music").back(), "audio stop-music keep");

        // Closed and opened again: the same tree with the looks it had.
        play.tap("btnClose");
        EXPECT_EQ(popUpZ(play, "btnBGM"), -1);
        swipe(harness, play.centreOf(16), Vec2(60, 0));
        EXPECT_EQ(play.panel()->getSteps(), 1);
        EXPECT_EQ(world.count("audio play-effect"), 0u);  // effects are off
        play.tap("btnHelp");
        EXPECT_EQ(engine::findVisibleNodeByName(play.scene, "btnBGM"), settings);
        EXPECT_EQ(button(play, "btnSE")->getNormalFrameName(), "btnSeOff.png");
        EXPECT_EQ(button(play, "btnBGM")->getNormalFrameName(), "btnBgmOff.png");

        // "Yes" leaves the play scene for the one below.
        play.tap("btnQuit");
        play.tap("btnQuitYes");
        harness.runFrames(2);
        EXPECT_EQ(engine::SceneController::getInstance()->getRunningScene(), play.menu);
    });
}

TEST(PlayScene, SwitchesSetInThePopUpHoldAfterARestart) {
    const std::string dir = playtest::makeDataDir("restart");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 1);
        play.tap("btnHelp");
        EXPECT_EQ(button(play, "btnSE")->getNormalFrameName(), "btnSe.png");
        EXPECT_EQ(button(play, "btnBGM")->getNormalFrameName(), "btnBgm.png");
        play.tap("btnBGM");
        play.tap("btnSE");
    });
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 1);
        play.tap("btnHelp");
        EXPECT_EQ(button(play, "btnSE")->getNormalFrameName(), "btnSeOff.png");
        EXPECT_EQ(button(play, "btnBGM")->getNormalFrameName(), "btnBgmOff.png");
        play.tap("btnClose");
        swipe(harness, play.centreOf(16), Vec2(60, 0));
        EXPECT_EQ(play.panel()->getSteps(), 1);
        EXPECT_EQ(world.count("audio play-effect"), 0u);
        EXPECT_EQ(world.count("audio play-music"), 0u);
    });
}

// A store that cannot deliver, or a switch that cannot be stored, ends the
// program with the play scene's assertion. Forked where the statement runs,
// so the child works on this test's database and the parent can read what it
// left.
TEST(PlaySceneDeath, FailedStoreOrSettingsEndTheProgramWithNothingHalfWritten) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string dir = playtest::makeDataDir("death");
    EXPECT_DEATH(
        {
            PlayWorld world(dir);
            engine::HeadlessHarness harness;
            PlayScreen play(harness, 10);
        },
        "Classes/MainScene, void MainScene::_loadGame\\(\\): dbRows == 1");
    {
        SqliteWrapper db((dir + "huarong.sqlite").c_str());
        ASSERT_TRUE(
            db.execUpdateSql("create trigger refuse_counter before update of clear_times on tbl_records when new.id=0 "
                             "begin select raise(abort, 'refused'); end;"));
    }
    EXPECT_DEATH(
        {
            PlayWorld world(dir);
            engine::HeadlessHarness harness;
            PlayScreen play(harness, 1);
            winStageOne(play, 1.05);
        },
        "Classes/MainScene, void MainScene::_onGameVictory\\(\\): "
        "SqliteWrapper::getInstance\\(\\)->execUpdateSql\\(sql.c_str\\(\\)\\)");
    // A switch that cannot be stored: the settings file has become a folder.
    for (const char* which : {"btnSE", "btnBGM"}) {
        const std::string expected = std::string(which) == "btnSE"
                                         ? "Classes/MainScene, void MainScene::_onSeSwitch\\(\\): "
                                           "gInst->setSeSwitch\\(!gInst->getSeSwitch\\(\\)\\)"
                                         : "Classes/MainScene, void MainScene::_onBgmSwitch\\(\\): "
                                           "gInst->setBgmSwitch\\(!gInst->getBgmSwitch\\(\\)\\)";
        EXPECT_DEATH(
            {
                PlayWorld world(dir);
                engine::HeadlessHarness harness;
                PlayScreen play(harness, 1);
                std::filesystem::remove(dir + "stringRes.json");
                std::filesystem::create_directories(dir + "stringRes.json/in-the-way");
                play.tap("btnHelp");
                play.tap(which);
            },
            expected);
        std::filesystem::remove_all(dir + "stringRes.json");
    }

    SqliteWrapper db((dir + "huarong.sqlite").c_str());
    char** table = nullptr;
    int rowCount = 0;
    int colCount = 0;
    ASSERT_TRUE(db.execSelectSQL("select * from tbl_records", &table, &rowCount, &colCount));
    ASSERT_EQ(rowCount, 1);  // the counter row alone: the stage's insert was rolled back
    EXPECT_STREQ(table[colCount + 3], "0");
    db.freeDBResult(&table);
}

}  // namespace
