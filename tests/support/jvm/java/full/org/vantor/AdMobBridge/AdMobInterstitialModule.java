package org.vantor.AdMobBridge;

import huarong.testjvm.CallLog;

// The AdMob interstitial bridge, recording each call, with the native
// callbacks the real one makes into the library.
public final class AdMobInterstitialModule {
    private AdMobInterstitialModule() {}

    public static void createIntestitialAd(String id) {
        CallLog.record("AdMobInterstitialModule", "createIntestitialAd", id);
    }

    public static void loadIntestitialAd() {
        CallLog.record("AdMobInterstitialModule", "loadIntestitialAd");
    }

    public static void showInterstitialAd() {
        CallLog.record("AdMobInterstitialModule", "showInterstitialAd");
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
