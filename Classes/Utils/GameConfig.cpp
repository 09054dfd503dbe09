#include "Utils/GameConfig.h"

namespace {

std::string& adServerUrl() {
    static std::string* url = new std::string(HUARONG_AD_SERVER_URL);
    return *url;
}

}  // namespace

const std::string& GameConfig::getAdServerUrl() {
    return adServerUrl();
}

void GameConfig::setAdServerUrl(const std::string& url) {
    // A trailing "/" would double the one every request path starts with.
    std::string base = url;
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    adServerUrl() = base;
}
