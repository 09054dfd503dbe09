#pragma once
// Settings of the game that the platform gives it at start-up: the desktop
// program from its command line (--ad-server), a mobile build from its build
// settings (-DHUARONG_AD_SERVER_URL='"https://ads.example"'). Main thread only.

#include <string>

#ifndef HUARONG_AD_SERVER_URL
// No server: the game sends no ad or tips requests.
#define HUARONG_AD_SERVER_URL ""
#endif

class GameConfig {
public:
    // Base address (scheme, host and optional port, no trailing path) of the
    // house-ad and tips server; empty means the game makes no such requests.
    static const std::string& getAdServerUrl();
    static void setAdServerUrl(const std::string& url);
};
