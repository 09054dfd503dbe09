/*
 * Passes each banner request straight to a static Java method and keeps no state of its own.
 */
#include "Utils/AdstirBannerModule.h"

#include "Utils/JavaBridgeCall.h"
#include "engine/core/Log.h"

const char* const AdstirBannerModule::_JavaClassName = "org/vantor/AdstirBridge/AdstirBannerModule";

// The signature's string and three ints match mediaId, n, 0 and 60 in order, so change both
// together.
void AdstirBannerModule::createAdView(const char* mediaId, int n) {
    // The two trailing integers are the banner's fixed placement values.
    if (javabridge::callStaticVoid(_JavaClassName, "createAdView", "(Ljava/lang/String;III)V", mediaId, n, 0, 60)) {
        engine::log("adstir new");
    }
}

void AdstirBannerModule::showAdView() {
    javabridge::callStaticVoid(_JavaClassName, "showAdView", "()V");
}

void AdstirBannerModule::hideAdView() {
    javabridge::callStaticVoid(_JavaClassName, "hideAdView", "()V");
}
