// The menus' calls into the Java side, received by the recording host classes
// of tests/support/jvm: the banner the menu scene creates and shows when the
// logo hands over to it, and the title's ranking button. Each launch runs in
// a fresh process that starts the JVM host it needs.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "FreshProcess.h"
#include "MenuWorld.h"
#include "TestJvm.h"
#include "Utils/AdConfig.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/core/Log.h"

namespace {

using Lines = std::vector<std::string>;

// The engine's log lines while it lives.
class Logged {
public:
    Logged() {
        engine::setLogSink([this](const std::string& line) { _lines.push_back(line); });
    }
    ~Logged() { engine::setLogSink(nullptr); }
    Logged(const Logged&) = delete;
    Logged& operator=(const Logged&) = delete;
    size_t count(const std::string& line) const { return std::count(_lines.begin(), _lines.end(), line); }

private:
    Lines _lines;
};

// Launches the game, runs the logo scene into the menu, then start, back and
// the ranking button; returns the host's calls at each stage.
struct MenuCalls {
    Lines logo, menu, stagesAndBack, ranking;
    size_t adstirLogLines = 0;
};

MenuCalls playMenu(const std::string& dataDir, testjvm::JavaHost host) {
    MenuCalls calls;
    EXPECT_NE(testjvm::startJvm(host), nullptr);
    engine::HeadlessHarness harness;
    Logged log;
    menutest::launchGame(dataDir);
    testjvm::takeCalls();
    harness.runSeconds(3.9);
    calls.logo = testjvm::takeCalls();
    harness.runSeconds(1.6);  // the menu is built at 4 s, the cross-fade over at 5 s
    calls.menu = testjvm::takeCalls();
    EXPECT_TRUE(harness.tapWidget("btnStart")) << harness.getError();
    EXPECT_NE(harness.findVisibleWidget("btnGo"), nullptr) << "the menu works as usual";
    EXPECT_TRUE(harness.tapWidget("btnBack")) << harness.getError();
    calls.stagesAndBack = testjvm::takeCalls();
    EXPECT_TRUE(harness.tapWidget("btnRanking")) << harness.getError();
    calls.ranking = testjvm::takeCalls();
    calls.adstirLogLines = log.count("adstir new");
    EXPECT_FALSE(testjvm::exceptionPending());
    EXPECT_EQ(testjvm::jvmWarningsSince(0), Lines{});
    return calls;
}

TEST(MenuJvm, TheMenuCreatesAndShowsTheBannerOnceAndRankingOpensLeaderboardZero) {
    const std::string data = menutest::makeDataDir("jvm-full");
    testsupport::inFreshProcess([&] {
        const MenuCalls calls = playMenu(data, testjvm::JavaHost::Full);
        EXPECT_EQ(calls.logo, Lines{}) << "nothing before the menu";
        EXPECT_EQ(calls.menu,
                  (Lines{std::string("AdstirBannerModule.createAdView(\"") + HUARONG_ADSTIR_MEDIA_ID + "\",1,0,60)",
                         "AdstirBannerModule.showAdView()"}));
        EXPECT_EQ(calls.stagesAndBack, Lines{}) << "the banner is neither hidden nor made again";
        EXPECT_EQ(calls.ranking, Lines{"AppActivity.openLeaderboardUI(0)"});
        EXPECT_EQ(calls.adstirLogLines, 1u);
    });
}

// A Java side without the Adstir class (and without the score method): no
// banner and no "adstir new", the menus as usual, the leaderboard still opens.
TEST(MenuJvm, AHostWithoutTheBannerClassRunsTheMenusWithoutABanner) {
    const std::string data = menutest::makeDataDir("jvm-partial");
    testsupport::inFreshProcess([&] {
        const MenuCalls calls = playMenu(data, testjvm::JavaHost::Partial);
        EXPECT_EQ(calls.logo, Lines{});
        EXPECT_EQ(calls.menu, Lines{});
        EXPECT_EQ(calls.stagesAndBack, Lines{});
        EXPECT_EQ(calls.ranking, Lines{"AppActivity.openLeaderboardUI(0)"});
        EXPECT_EQ(calls.adstirLogLines, 0u);
    });
}

}  // namespace
