/*
 * Holds two tables that describe traffic in opposite directions. For calls into Java, a suite runs
 * an entry's function and compares its expected line with what testjvm::takeCalls returns. For
 * callbacks out of Java, it passes an entry's class, method and code to testjvm::fireCallback and
 * checks which event is heard. Both tables are built anew on each request, so suites share no
 * state through them.
 */
#pragma once
// Every call the game's bridges make into the Java side, with the line the
// recording host (testjvm::JavaHost::Full) writes for it: one table for the
// suites that run them against the full host, a partial host, a host without
// the Java classes and no JVM at all.

#include <functional>
#include <string>
#include <vector>

#include "Utils/AdConfig.h"
#include "Utils/AdMobBannerModule.h"
#include "Utils/AdMobInterstitialModule.h"
#include "Utils/AdstirBannerModule.h"
#include "Utils/LeaderBoardHelper.h"

namespace bridgetest {

// The function takes no arguments because each entry fixes its own, which lets a suite run the
// whole table in one loop and repeat an entry thousands of times.
struct BridgeCall {
    const char* label;
    std::function<void()> call;
    // Compared for exact equality, so spacing, quoting and escapes count.
    std::string recorded;  // the full host's line
};

// The expected lines are built from these same constants, so changing an id here keeps call and
// expectation in step.
inline const char* const kBannerId = "ca-app-pub-1234567890123456/1234567890";
inline const char* const kInterstitialId = "ca-app-pub-1234567890123456/0987654321";

// Expected lines use the Java method names, which can differ from the C++ ones: resumeAdView
// arrives as resumeAdview, and loadInterstitial as loadIntestitialAd. JNI finds methods by exact
// name, so these spellings must not be tidied on one side alone.
inline std::vector<BridgeCall> allBridgeCalls() {
    using Banner = AdMobBannerModule;
    // Strings are recorded in quotes with inner quotes and backslashes escaped, a null string as
    // bare null, and numbers in decimal without spaces. The Adstir calls pass two values, but Java
    // receives four: ("MEDIA-0123abcd", 7) arrives with 0 and 60 appended.
    return {
        {"showLeaderboard(0)", [] { LeaderBoardHelper::showLeaderboard(0); }, "AppActivity.openLeaderboardUI(0)"},
        {"showLeaderboard(3)", [] { LeaderBoardHelper::showLeaderboard(3); }, "AppActivity.openLeaderboardUI(3)"},
        {"updateLeaderborad(0, 7)", [] { LeaderBoardHelper::updateLeaderborad(0, 7); },
         "AppActivity.submitScoreToLeaderboard(0,7)"},
        {"updateLeaderborad(2, 999)", [] { LeaderBoardHelper::updateLeaderborad(2, 999); },
         "AppActivity.submitScoreToLeaderboard(2,999)"},
        {"Adstir createAdView(media id, 1)", [] { AdstirBannerModule::createAdView(HUARONG_ADSTIR_MEDIA_ID, 1); },
         std::string("AdstirBannerModule.createAdView(\"") + HUARONG_ADSTIR_MEDIA_ID + "\",1,0,60)"},
        {"Adstir createAdView(other id, 7)", [] { AdstirBannerModule::createAdView("MEDIA-0123abcd", 7); },
         "AdstirBannerModule.createAdView(\"MEDIA-0123abcd\",7,0,60)"},
        {"Adstir createAdView(null, 1)", [] { AdstirBannerModule::createAdView(nullptr, 1); },
         "AdstirBannerModule.createAdView(null,1,0,60)"},
        {"Adstir showAdView", [] { AdstirBannerModule::showAdView(); }, "AdstirBannerModule.showAdView()"},
        {"Adstir hideAdView", [] { AdstirBannerModule::hideAdView(); }, "AdstirBannerModule.hideAdView()"},
        {"AdMob createAdView",
         [] {
             // The gravity flags combine into one int: 80 for bottom | 1 for centre horizontal
             // gives the 81 in the expected line.
             Banner::createAdView(kBannerId, Banner::AdSizeSmartBanner,
                                  Banner::GravityBottom | Banner::GravityCenterHorizontal,
                                  Banner::HorizontalFillMatchParent);
         },
         std::string("AdMobBannerModule.createAdView(\"") + kBannerId + "\",6,81,0)"},
        {"AdMob createAdView, text beyond ASCII",
         [] { Banner::createAdView("ca-\xE6\x97\xA5\"\\", Banner::AdSizeWideSkycraper, Banner::GravityTop, 1); },
         "AdMobBannerModule.createAdView(\"ca-\xE6\x97\xA5\\\"\\\\\",5,48,1)"},
        {"AdMob showAdView", [] { Banner::showAdView(); }, "AdMobBannerModule.showAdView()"},
        {"AdMob hideAdView", [] { Banner::hideAdView(); }, "AdMobBannerModule.hideAdView()"},
        {"AdMob pauseAdView", [] { Banner::pauseAdView(); }, "AdMobBannerModule.pauseAdView()"},
        {"AdMob resumeAdView", [] { Banner::resumeAdView(); }, "AdMobBannerModule.resumeAdview()"},
        {"AdMob destroyAdView", [] { Banner::destroyAdView(); }, "AdMobBannerModule.destroyAdView()"},
        {"AdMob createInterstitial", [] { AdMobInterstitialModule::createInterstitial(kInterstitialId); },
         std::string("AdMobInterstitialModule.createIntestitialAd(\"") + kInterstitialId + "\")"},
        {"AdMob loadInterstitial", [] { AdMobInterstitialModule::loadInterstitial(); },
         "AdMobInterstitialModule.loadIntestitialAd()"},
        {"AdMob showInterstitial", [] { AdMobInterstitialModule::showInterstitial(); },
         "AdMobInterstitialModule.showInterstitialAd()"},
    };
}

// The ten callbacks the Java AdMob classes make, with the event each posts.
struct Callback {
    // Written with slashes, the form JNI uses for class names.
    const char* javaClass;
    const char* method;
    // Matters for onAdFailedToLoad; entries for the other methods carry 0.
    int errorCode;
    // The event name is all a listener gets, since the error code is not passed on as user data.
    const char* event;
};

inline const char* const kBannerClass = "org/vantor/AdMobBridge/AdMobBannerModule";
inline const char* const kInterstitialClass = "org/vantor/AdMobBridge/AdMobInterstitialModule";

// Has 13 entries for the ten callbacks, because onAdFailedToLoad appears three times for the
// banner and twice for the interstitial. Zero, positive, negative and largest int codes must all
// lead to the same event for their class.
inline std::vector<Callback> allCallbacks() {
    return {
        {kBannerClass, "onAdOpened", 0, "AdMobBridgeBannerEvtOpened"},
        {kBannerClass, "onAdLoaded", 0, "AdMobBridgeBannerEvtLoaded"},
        {kBannerClass, "onAdLeftApplication", 0, "AdMobBridgeBannerEvtClicked"},
        {kBannerClass, "onAdFailedToLoad", 0, "AdMobBridgeBannerEvtFailedToLoad"},
        {kBannerClass, "onAdFailedToLoad", 3, "AdMobBridgeBannerEvtFailedToLoad"},
        {kBannerClass, "onAdFailedToLoad", -1, "AdMobBridgeBannerEvtFailedToLoad"},
        {kBannerClass, "onAdClosed", 0, "AdMobBridgeBannerEvtClosed"},
        {kInterstitialClass, "onAdOpened", 0, "AdMobBridgeInterstitialEvtAdOpened"},
        {kInterstitialClass, "onAdLoaded", 0, "AdMobBridgeInterstitialEvtAdLoaded"},
        {kInterstitialClass, "onAdLeftApplication", 0, "AdMobBridgeInterstitialEvtAdClicked"},
        {kInterstitialClass, "onAdFailedToLoad", 2, "AdMobBridgeInterstitialEvtAdFailedToLoad"},
        {kInterstitialClass, "onAdFailedToLoad", 2147483647, "AdMobBridgeInterstitialEvtAdFailedToLoad"},
        {kInterstitialClass, "onAdClosed", 0, "AdMobBridgeInterstitialEvtAdClosed"},
    };
}

}  // namespace bridgetest
