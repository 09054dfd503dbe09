package org.vantor.AdMobBridge;

import huarong.testjvm.CallLog;

// An interstitial bridge whose methods are spelled the usual way
// ("createInterstitialAd", "loadInterstitialAd") and whose show method is an
// instance method; the library finds none of the three.
public final class AdMobInterstitialModule {
    public static void createInterstitialAd(String id) {
        CallLog.record("AdMobInterstitialModule", "createInterstitialAd", id);
    }

    public static void loadInterstitialAd() {
        CallLog.record("AdMobInterstitialModule", "loadInterstitialAd");
    }

    public void showInterstitialAd() {
        CallLog.record("AdMobInterstitialModule", "showInterstitialAd");
    }
}
