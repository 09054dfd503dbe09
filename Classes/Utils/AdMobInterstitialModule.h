#pragma once
// The AdMob full-screen (interstitial) ad, shown by the host's Java side, and
// the callbacks through which that side reports the ad's life. No screen of
// the game uses it yet; without the Java class (the desktop game) each call
// does nothing.

#include <jni.h>

class AdMobInterstitialModule {
public:
    // Slash-separated path of the Java bridge class.
    static const char* const _JavaClassName;

    // Java names "createIntestitialAd", "loadIntestitialAd": spelled so on purpose (the Java side's names).
    // Prepares the ad for ad unit `id` (GlobalVarSingleton::AdInterstitialID):
    // "createIntestitialAd" "(Ljava/lang/String;)V".
    static void createInterstitial(const char* id);
    // "loadIntestitialAd" "()V".
    static void loadInterstitial();
    // "showInterstitialAd" "()V".
    static void showInterstitial();
};

// Called by the Java class's native methods on the engine's main thread; each
// dispatches its custom event, with no user data, on the calling thread.
extern "C" {
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdOpened(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdLoaded(JNIEnv* env, jobject caller);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdLeftApplication(JNIEnv* env,
                                                                                               jobject caller);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdFailedToLoad(JNIEnv* env, jobject caller,
                                                                                            jint errorCode);
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdClosed(JNIEnv* env, jobject caller);
}
