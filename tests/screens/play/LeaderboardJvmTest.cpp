// The victory handler's leaderboard report reaching a real Java host: the
// recording activity of tests/support/jvm receives one submitScoreToLeaderboard
// call per recorded clear, with board 0 and the number of stages cleared; a
// solver clear reports nothing; a host without the method changes nothing
// else. Each launch runs in a fresh process that starts the JVM it needs.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshProcess.h"
#include "PlayScreen.h"
#include "PlayWorld.h"
#include "TestJvm.h"

namespace {

using playtest::PlayScreen;
using playtest::PlayWorld;
using playtest::swipe;
using playtest::winStageOne;
using Calls = std::vector<std::string>;

TEST(PlayLeaderboard, EachRecordedClearSubmitsTheClearedStageCount) {
    const std::string dir = playtest::makeDataDir("leaderboard");
    testsupport::inFreshProcess([&] {
        ASSERT_NE(testjvm::startJvm(testjvm::JavaHost::Full), nullptr);
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        testjvm::takeCalls();
        {
            PlayScreen play(harness, 1);
            winStageOne(play, 1.05);
            EXPECT_EQ(testjvm::takeCalls(), Calls{"AppActivity.submitScoreToLeaderboard(0,1)"});
        }
        // The same stage again: the same count.
        {
            PlayScreen play(harness, 1);
            winStageOne(play, 0.5);
            EXPECT_EQ(testjvm::takeCalls(), Calls{"AppActivity.submitScoreToLeaderboard(0,1)"});
        }
        // Won by the solver: nothing is reported.
        {
            PlayScreen play(harness, 1);
            play.tap("btnAuto");
            ASSERT_TRUE(playtest::pumpUntil(harness, [&] { return world.count("event EvtGameVictory") == 3; }));
            EXPECT_EQ(testjvm::takeCalls(), Calls{});
        }
        // A second stage: the count grows.
        {
            PlayScreen play(harness, 2);
            swipe(harness, play.centreOf(4), engine::Vec2(0, -60));
            swipe(harness, play.centreOf(4), engine::Vec2(60, 0));
            swipe(harness, play.centreOf(29), engine::Vec2(60, 0));
            EXPECT_EQ(testjvm::takeCalls(), Calls{"AppActivity.submitScoreToLeaderboard(0,2)"});
        }
        EXPECT_EQ(testjvm::jvmWarningsSince(0), std::vector<std::string>{});
    });
}

TEST(PlayLeaderboard, AHostWithoutTheMethodStillGetsTheClearRecorded) {
    const std::string dir = playtest::makeDataDir("partial");
    testsupport::inFreshProcess([&] {
        ASSERT_NE(testjvm::startJvm(testjvm::JavaHost::Partial), nullptr);
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        testjvm::takeCalls();
        PlayScreen play(harness, 1);
        winStageOne(play, 1.05);
        EXPECT_EQ(testjvm::takeCalls(), Calls{});
        EXPECT_FALSE(testjvm::exceptionPending());
        EXPECT_EQ(world.rows("select * from tbl_records where id in (0, 1) order by id"),
                  (std::vector<std::string>{"0|0|0|1", "1|2|1|1"}));
        EXPECT_TRUE(harness.findVisibleWidget("btnVicQuit") != nullptr);
    });
}

}  // namespace
