// The bridges against a Java side that differs from the one the game expects
// (testjvm::JavaHost::Partial): what is missing or named differently is a
// silent no-op, what is there still works, and nothing is left pending.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BridgeCalls.h"
#include "LogCapture.h"
#include "TestJvm.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class BridgePartialHost : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::startJvm(testjvm::JavaHost::Partial), nullptr);
        testjvm::takeCalls();
        _outputMark = testjvm::jvmOutput().size();
    }
    void TearDown() override { EXPECT_THAT(testjvm::jvmWarningsSince(_outputMark), IsEmpty()); }
    size_t _outputMark = 0;
};

TEST_F(BridgePartialHost, MissingOrDifferentlyNamedMethodsAreSilentNoOps) {
    struct Case {
        const char* label;
        void (*call)();
    };
    const Case missing[] = {
        {"no submitScoreToLeaderboard", [] { LeaderBoardHelper::updateLeaderborad(0, 12); }},
        {"resumeAdview against resumeAdView", [] { AdMobBannerModule::resumeAdView(); }},
        {"createAdView takes longs", [] { AdMobBannerModule::createAdView(bridgetest::kBannerId, 0, 80, 0); }},
        {"createInterstitialAd, not createIntestitialAd",
         [] { AdMobInterstitialModule::createInterstitial(bridgetest::kInterstitialId); }},
        {"loadInterstitialAd, not loadIntestitialAd", [] { AdMobInterstitialModule::loadInterstitial(); }},
        {"showInterstitialAd is an instance method", [] { AdMobInterstitialModule::showInterstitial(); }},
        {"no Adstir class: create", [] { AdstirBannerModule::createAdView(HUARONG_ADSTIR_MEDIA_ID, 1); }},
        {"no Adstir class: show", [] { AdstirBannerModule::showAdView(); }},
        {"no Adstir class: hide", [] { AdstirBannerModule::hideAdView(); }},
    };
    bridgetest::LogCapture log;
    for (const Case& c : missing) {
        SCOPED_TRACE(c.label);
        c.call();
        EXPECT_FALSE(testjvm::exceptionPending());
        EXPECT_THAT(testjvm::takeCalls(), IsEmpty());
    }
    // No message, not even the banner's "adstir new".
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(BridgePartialHost, WhatTheHostHasStillWorksAroundWhatItLacks) {
    // A victory on a host that cannot take scores: the leaderboard still opens.
    LeaderBoardHelper::updateLeaderborad(0, 3);
    LeaderBoardHelper::showLeaderboard(0);
    AdMobBannerModule::pauseAdView();
    AdMobBannerModule::resumeAdView();
    AdMobBannerModule::destroyAdView();
    EXPECT_THAT(testjvm::takeCalls(), ElementsAre("AppActivity.openLeaderboardUI(0)", "AdMobBannerModule.pauseAdView()",
                                                  "AdMobBannerModule.destroyAdView()"));
}

// A lookup that finds the class but not the method, or no class at all,
// must not keep the class reference or leave anything else behind either.
TEST_F(BridgePartialHost, TenThousandFailedLookupsKeepNoLocalReference) {
    EXPECT_THAT(testjvm::localReferenceOverflow(16,
                                                [] {
                                                    for (int i = 0; i < 10000; ++i) {
                                                        AdMobBannerModule::resumeAdView();
                                                        AdstirBannerModule::createAdView("MEDIA-00000000", 1);
                                                    }
                                                }),
                IsEmpty());
    EXPECT_THAT(testjvm::takeCalls(), IsEmpty());
}

}  // namespace
