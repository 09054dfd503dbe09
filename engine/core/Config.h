#pragma once
// Small process-wide configuration values that the desktop program sets from
// its command line and the game reads.

#include <string>

namespace engine {

class Config {
public:
    // Base address (scheme and host) of the ad and tips server; empty means
    // the game makes no such requests.
    static const std::string& getAdServerUrl();
    static void setAdServerUrl(const std::string& url);
};

}  // namespace engine
