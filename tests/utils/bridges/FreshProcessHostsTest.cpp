// One JVM per process, but each fresh-process child of a test program may
// start its own for the host it needs, as long as the parent starts none.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BridgeCalls.h"
#include "FreshProcess.h"
#include "TestJvm.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(BridgeFreshProcessHosts, EachChildStartsTheHostItNeeds) {
    testsupport::inFreshProcess([] {
        ASSERT_NE(testjvm::startJvm(testjvm::JavaHost::Full), nullptr);
        LeaderBoardHelper::showLeaderboard(0);
        EXPECT_THAT(testjvm::takeCalls(), ElementsAre("AppActivity.openLeaderboardUI(0)"));
    });
    testsupport::inFreshProcess([] {
        ASSERT_NE(testjvm::startJvm(testjvm::JavaHost::Bare), nullptr);
        LeaderBoardHelper::showLeaderboard(0);
        EXPECT_THAT(testjvm::takeCalls(), IsEmpty());
        EXPECT_FALSE(testjvm::exceptionPending());
    });
    EXPECT_EQ(testjvm::startedJvm(), nullptr);
}
