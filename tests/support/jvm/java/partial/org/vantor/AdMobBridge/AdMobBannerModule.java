package org.vantor.AdMobBridge;

import huarong.testjvm.CallLog;

// A banner bridge that spells its resume method "resumeAdView" and takes the
// banner's integers as longs; the rest is as the library expects.
public final class AdMobBannerModule {
    private AdMobBannerModule() {}

    public static void createAdView(String id, long a, long b, long c) {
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

    public static void resumeAdView() {
        CallLog.record("AdMobBannerModule", "resumeAdView");
    }

    public static void destroyAdView() {
        CallLog.record("AdMobBannerModule", "destroyAdView");
    }
}
