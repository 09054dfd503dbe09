#pragma once
// The Adstir banner, shown by the host's Java side: create it, show it, hide
// it. Without the Java class (the desktop game) each call does nothing.

class AdstirBannerModule {
public:
    // Slash-separated path of the Java bridge class.
    static const char* const _JavaClassName;

    // Creates the banner for mediaId (MEDIA-<8 hex digits>, see
    // Utils/AdConfig.h): "createAdView" "(Ljava/lang/String;III)V" with
    // mediaId, n, 0 and 60. Logs "adstir new" once the call has been made.
    static void createAdView(const char* mediaId, int n);
    static void showAdView();
    static void hideAdView();
};
