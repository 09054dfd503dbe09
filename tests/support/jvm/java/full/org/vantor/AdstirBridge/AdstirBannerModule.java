package org.vantor.AdstirBridge;

import huarong.testjvm.CallLog;

// The Adstir banner bridge, recording each call.
public final class AdstirBannerModule {
    private AdstirBannerModule() {}

    public static void createAdView(String mediaId, int a, int b, int c) {
        CallLog.record("AdstirBannerModule", "createAdView", mediaId, a, b, c);
    }

    public static void showAdView() {
        CallLog.record("AdstirBannerModule", "showAdView");
    }

    public static void hideAdView() {
        CallLog.record("AdstirBannerModule", "hideAdView");
    }
}
