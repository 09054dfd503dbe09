#include "Utils/AdMobInterstitialModule.h"

#include "Utils/JavaBridgeCall.h"
#include "engine/events/EventDispatcher.h"

const char* const AdMobInterstitialModule::_JavaClassName = "org/vantor/AdMobBridge/AdMobInterstitialModule";

void AdMobInterstitialModule::createInterstitial(const char* id) {
    javabridge::callStaticVoid(_JavaClassName, "createIntestitialAd", "(Ljava/lang/String;)V", id);
}

void AdMobInterstitialModule::loadInterstitial() {
    javabridge::callStaticVoid(_JavaClassName, "loadIntestitialAd", "()V");
}

void AdMobInterstitialModule::showInterstitial() {
    javabridge::callStaticVoid(_JavaClassName, "showInterstitialAd", "()V");
}

namespace {

// The callbacks run on the thread that calls them: the Java side calls them
// on the engine's main thread, where the dispatcher lives.
void post(const char* eventName) {
    engine::EventDispatcher::getInstance()->dispatchCustomEvent(eventName, nullptr);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdOpened(JNIEnv*, jobject) {
    post("AdMobBridgeInterstitialEvtAdOpened");
}

JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdLoaded(JNIEnv*, jobject) {
    post("AdMobBridgeInterstitialEvtAdLoaded");
}

// Leaving the application means the ad was clicked.
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdLeftApplication(JNIEnv*, jobject) {
    post("AdMobBridgeInterstitialEvtAdClicked");
}

// The error code is not passed on: every failure posts the same event.
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdFailedToLoad(JNIEnv*, jobject, jint) {
    post("AdMobBridgeInterstitialEvtAdFailedToLoad");
}

JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdClosed(JNIEnv*, jobject) {
    post("AdMobBridgeInterstitialEvtAdClosed");
}

}  // extern "C"
