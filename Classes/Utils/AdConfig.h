#pragma once
// Ad-network identifiers of this build. The defaults are placeholders of the
// networks' documented forms; a release build passes its own values, e.g.
//   -DHUARONG_AD_BANNER_ID='"ca-app-pub-1234567890123456/1234567890"'
// They identify the app to the ad network and are not secrets.

#ifndef HUARONG_AD_BANNER_ID
// AdMob banner ad unit: ca-app-pub-<16 digits>/<10 digits>.
#define HUARONG_AD_BANNER_ID "ca-app-pub-0000000000000000/0000000000"
#endif

#ifndef HUARONG_AD_INTERSTITIAL_ID
// AdMob interstitial ad unit: ca-app-pub-<16 digits>/<10 digits>.
#define HUARONG_AD_INTERSTITIAL_ID "ca-app-pub-0000000000000000/0000000001"
#endif

#ifndef HUARONG_ADSTIR_MEDIA_ID
// Adstir media identifier: MEDIA-<8 hexadecimal digits>.
#define HUARONG_ADSTIR_MEDIA_ID "MEDIA-00000000"
#endif
