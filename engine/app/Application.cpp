/*
 * Holds the process's application object, works out the user's language, filters links before they
 * reach the view, and drives the frame loop. run() launches first and enters runFrames only if
 * launching succeeded; a caller that wants to drive frames itself can stop after launch(). The
 * language is worked out anew on each query, with the override taking precedence over the locale
 * variables.
 */
#include "engine/app/Application.h"

#include <SDL.h>

#include <cctype>
#include <cstdlib>

#include "engine/backend/View.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneController.h"

namespace engine {
namespace {

Application* g_application = nullptr;

std::string& languageOverride() {
    // Allocated once and never freed, so it stays usable while other static objects are being
    // destroyed at exit.
    static std::string* code = new std::string();
    return *code;
}

struct LanguageCode {
    const char* code;
    LanguageType type;
};

// Order matters for the reverse lookup: "nb" and "no" both mean Norwegian, and
// getCurrentLanguageCode returns the first, "nb".
constexpr LanguageCode kLanguages[] = {
    {"en", LanguageType::English},   {"zh", LanguageType::Chinese},   {"fr", LanguageType::French},
    {"de", LanguageType::German},    {"it", LanguageType::Italian},   {"es", LanguageType::Spanish},
    {"ru", LanguageType::Russian},   {"ko", LanguageType::Korean},    {"pt", LanguageType::Portuguese},
    {"ja", LanguageType::Japanese},  {"nl", LanguageType::Dutch},     {"ar", LanguageType::Arabic},
    {"pl", LanguageType::Polish},    {"tr", LanguageType::Turkish},   {"sv", LanguageType::Swedish},
    {"nb", LanguageType::Norwegian}, {"no", LanguageType::Norwegian}, {"hu", LanguageType::Hungarian},
    {"uk", LanguageType::Ukrainian},
};

std::string localeCode() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // Unset, empty, "C" and "POSIX" values name no language, so the next variable is tried.
        // "C.UTF-8" does pass, but its prefix "c" matches no entry and ends up as English.
        if (value && *value && std::string(value) != "C" && std::string(value) != "POSIX") {
            return value;
        }
    }
    return "en";
}

// Whether url is an http or https address (scheme in any case).
bool isWebAddress(const std::string& url) {
    const size_t colon = url.find("://");
    if (colon == std::string::npos) {
        return false;
    }
    std::string scheme = url.substr(0, colon);
    for (char& c : scheme) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return (scheme == "http" || scheme == "https") && url.size() > colon + 3;
}

}  // namespace

LanguageType languageFromCode(const std::string& code) {
    std::string prefix;
    for (char c : code) {
        // Stops at the first non-letter or after two letters: "ja_JP.UTF-8" and "JA" both give
        // "ja", while a lone "j" matches nothing.
        if (!std::isalpha(static_cast<unsigned char>(c)) || prefix.size() == 2) {
            break;
        }
        prefix += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    for (const LanguageCode& entry : kLanguages) {
        if (prefix == entry.code) {
            return entry.type;
        }
    }
    return LanguageType::English;
}

Application::Application() {
    g_application = this;
}

Application::~Application() {
    // A newer application object may have taken over the pointer; destroying the older one must
    // leave that in place.
    if (g_application == this) {
        g_application = nullptr;
    }
}

Application* Application::getInstance() {
    return g_application;
}

LanguageType Application::getCurrentLanguage() const {
    const std::string& forced = languageOverride();
    return languageFromCode(forced.empty() ? localeCode() : forced);
}

std::string Application::getCurrentLanguageCode() const {
    const LanguageType type = getCurrentLanguage();
    for (const LanguageCode& entry : kLanguages) {
        if (entry.type == type) {
            return entry.code;
        }
    }
    return "en";
}

void Application::setLanguageCode(const std::string& code) {
    languageOverride() = code;
}

bool Application::openURL(const std::string& url) {
    // Logged before the checks, so refused addresses are recorded too.
    writeEventLog("open-url", url);
    // Links come from outside (an ad server): a file or another scheme could
    // make the platform launch something local, so only web pages are opened.
    if (!isWebAddress(url)) {
        log("openURL: not a web address, not opened: %s", url.c_str());
        return false;
    }
    View* view = SceneController::getInstance()->getView();
    if (!view) {
        log("openURL without a view: %s", url.c_str());
        return false;
    }
    return view->openUrl(url);
}

bool Application::launch() {
    initGLContextAttrs();
    return applicationDidFinishLaunching();
}

int Application::run() {
    if (!launch()) {
        return 1;
    }
    runFrames();
    return 0;
}

void Application::runFrames() {
    SceneController* controller = SceneController::getInstance();
    while (!controller->isEndRequested()) {
        const uint64_t start = SDL_GetPerformanceCounter();
        controller->mainLoop();
        // Fetched anew after each frame, since the frame just run may have changed the view.
        View* view = controller->getView();
        if (!view || view->isHeadless()) {
            continue;  // the virtual clock does not wait for the wall clock
        }
        const double spent = double(SDL_GetPerformanceCounter() - start) / double(SDL_GetPerformanceFrequency());
        // Only the rest of the interval is slept: at 1/60 s with 0.005 s spent, wait is about
        // 0.0117 and the delay 11 ms. Late frames give a negative wait, which must not reach the
        // unsigned cast.
        const double wait = controller->getAnimationInterval() - spent;
        if (wait > 0.001) {
            SDL_Delay(static_cast<uint32_t>(wait * 1000));
        }
    }
}

}  // namespace engine
