#pragma once
// The AdMob banner, shown by the host's Java side, and the callbacks through
// which that side reports the banner's life. No screen of the game uses it
// yet; without the Java class (the desktop game) each call does nothing.

#include <jni.h>

class AdMobBannerModule {
public:
    // Slash-separated path of the Java bridge class.
    static const char* const _JavaClassName;

    // Android view gravities (they combine with |).
    static constexpr int GravityNone = 0;
    static constexpr int GravityTop = 48;
    static constexpr int GravityLeft = 3;
    static constexpr int GravityRight = 5;
    static constexpr int GravityBottom = 80;
    static constexpr int GravityCenterVertical = 16;
    static constexpr int GravityCenterHorizontal = 1;
    // How the banner fills the width.
    static constexpr int HorizontalFillMatchParent = 0;
    static constexpr int HorizontalFillWrapContent = 1;
    // Banner sizes.
    static constexpr int AdSizeBanner = 0;
    static constexpr int AdSizeFullBanner = 1;
    static constexpr int AdSizeLargeBanner = 2;
    static constexpr int AdSizeLeaderboard = 3;
    static constexpr int AdSizeMediumRectangle = 4;
    static constexpr int AdSizeWideSkycraper = 5;  // spelled so on purpose: the game's interface names it so
    static constexpr int AdSizeSmartBanner = 6;

    // Creates the banner for ad unit `id` (GlobalVarSingleton::AdBannerID):
    // "createAdView" "(Ljava/lang/String;III)V" with id and the three integers
    // unchanged. By this side's convention they are an AdSize... value, a
    // Gravity... combination and a HorizontalFill... value, in that order.
    static void createAdView(const char* id, int adSize, int gravity, int horizontalFill);
    static void showAdView();
    static void hideAdView();
    static void pauseAdView();
    // Calls "resumeAdview" (lower-case v): spelled so on purpose, it is the Java side's name.
    static void resumeAdView();
    static void destroyAdView();
};

// Called by the Java class's native methods on the engine's main thread; each
// dispatches its custom event, with no user data, on the calling thread.
extern "C" {
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdOpened(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdLoaded(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdLeftApplication(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdFailedToLoad(JNIEnv* env, jobject caller,
                                                                                      jint errorCode);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdClosed(JNIEnv* env, jobject caller);
}
