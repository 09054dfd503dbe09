package org.vantor.AdMobBridge;

import huarong.testjvm.CallLog;

// The AdMob banner bridge, recording each call, with the native callbacks the
// real one makes into the library.
public final class AdMobBannerModule {
    private AdMobBannerModule() {}

    public static void createAdView(String id, int a, int b, int c) {
        CallLog.record("AdMobBannerModule", "createAdView", id, a, b, c);
    }

    public static void showAdView() {
        CallLog.record("AdMobBannerModule", "showAdView");
    }

    public static void hideAdView() {
        CallLog.record("AdMobBannerModule", "hideAdView");
    }

    public static void pauseAdView() {
        CallLog.record("AdMobBannerModule", "pauseAdView");
    }

    public static void resumeAdview() {
        CallLog.record("AdMobBannerModule", "resumeAdview");
    }

    public static void destroyAdView() {
        CallLog.record("AdMobBannerModule", "destroyAdView");
    }

    private static native void onAdOpened();
    private static native void onAdLoaded();
    private static native void onAdLeftApplication();
    private static native void onAdFailedToLoad(int errorCode);
    private static native void onAdClosed();

    // Makes one callback into the library, as the ad network's listener would.
    public static void fire(String callback, int errorCode) {
        switch (callback) {
            case "onAdOpened": onAdOpened(); break;
            case "onAdLoaded": onAdLoaded(); break;
            case "onAdLeftApplication": onAdLeftApplication(); break;
            case "onAdFailedToLoad": onAdFailedToLoad(errorCode); break;
            case "onAdClosed": onAdClosed(); break;
            default: throw new IllegalArgumentException("no callback " + callback);
        }
    }
}
