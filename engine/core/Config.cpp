/*
 * Keeps the ad server address in one process-wide string, which starts empty and is never freed.
 */
#include "engine/core/Config.h"

namespace engine {
namespace {
std::string& adServerUrl() {
    static std::string* url = new std::string();
    return *url;
}
}  // namespace

const std::string& Config::getAdServerUrl() {
    return adServerUrl();
}

void Config::setAdServerUrl(const std::string& url) {
    adServerUrl() = url;
}

}  // namespace engine
