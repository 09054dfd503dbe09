#include "Utils/AdMobBannerModule.h"

#include "Utils/JavaBridgeCall.h"
#include "engine/events/EventDispatcher.h"

const char* const AdMobBannerModule::_JavaClassName = "org/vantor/AdMobBridge/AdMobBannerModule";

void AdMobBannerModule::createAdView(const char* id, int adSize, int gravity, int horizontalFill) {
    javabridge::callStaticVoid(_JavaClassName, "createAdView", "(Ljava/lang/String;III)V", id, adSize, gravity,
                               horizontalFill);
}

void AdMobBannerModule::showAdView() {
    javabridge::callStaticVoid(_JavaClassName, "showAdView", "()V");
}

void AdMobBannerModule::hideAdView() {
    javabridge::callStaticVoid(_JavaClassName, "hideAdView", "()V");
}

void AdMobBannerModule::pauseAdView() {
    javabridge::callStaticVoid(_JavaClassName, "pauseAdView", "()V");
}

void AdMobBannerModule::resumeAdView() {
    javabridge::callStaticVoid(_JavaClassName, "resumeAdview", "()V");
}

void AdMobBannerModule::destroyAdView() {
    javabridge::callStaticVoid(_JavaClassName, "destroyAdView", "()V");
}

namespace {

// The callbacks run on the thread that calls them: the Java side calls them
// on the engine's main thread, where the dispatcher lives.
void post(const char* eventName) {
    engine::EventDispatcher::getInstance()->dispatchCustomEvent(eventName, nullptr);
}

}  // namespace

extern "C" {

JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdOpened(JNIEnv*, jobject) {
    post("AdMobBridgeBannerEvtOpened");
}

JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdLoaded(JNIEnv*, jobject) {
    post("AdMobBridgeBannerEvtLoaded");
}

// Leaving the application means the banner was clicked.
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdLeftApplication(JNIEnv*, jobject) {
    post("AdMobBridgeBannerEvtClicked");
}

// The error code is not passed on: every failure posts the same event.
JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdFailedToLoad(JNIEnv*, jobject, jint) {
    post("AdMobBridgeBannerEvtFailedToLoad");
}

JNIEXPORT void JNICALL Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdClosed(JNIEnv*, jobject) {
    post("AdMobBridgeBannerEvtClosed");
}

}  // extern "C"
