#include "engine/ui/TextRenderer.h"

#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace engine {
namespace ui {

namespace {

constexpr size_t kMaxOpenFonts = 24;

// Open fonts by (file, pixel size) and system font locations by file name.
// Main thread only; lives until the process ends.
struct FontCache {
    bool ttfReady = false;
    std::map<std::pair<std::string, int>, TTF_Font*> fonts;
    std::map<std::string, std::string> systemPaths;
    std::set<std::string> reported;
};

FontCache& cache() {
    static FontCache* fonts = new FontCache();
    return *fonts;
}

std::vector<std::string> systemFontDirs() {
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg != nullptr && xdg[0] == '/') {
        dirs.push_back(std::string(xdg) + "/fonts");
    } else if (home != nullptr && home[0] == '/') {
        dirs.push_back(std::string(home) + "/.local/share/fonts");
    }
    if (home != nullptr && home[0] == '/') {
        dirs.push_back(std::string(home) + "/.fonts");
    }
    return dirs;
}

std::string searchSystemFonts(const std::string& fileName) {
    for (const std::string& dir : systemFontDirs()) {
        std::error_code ec;
        fs::recursive_directory_iterator it(dir, fs::directory_options::skip_permission_denied, ec);
        for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (it->path().filename() == fileName && it->is_regular_file(ec)) {
                return it->path().string();
            }
        }
    }
    return "";
}

// Reports a problem with a font once, not at every render.
void reportOnce(const std::string& key, const std::string& message) {
    if (cache().reported.insert(key).second) {
        logTag("text", "%s", message.c_str());
    }
}

TTF_Font* openFont(const std::string& fontName, int pixelSize) {
    FontCache& fonts = cache();
    if (!fonts.ttfReady) {
        if (TTF_Init() != 0) {
            reportOnce("", std::string("cannot start SDL_ttf: ") + TTF_GetError());
            return nullptr;
        }
        fonts.ttfReady = true;
    }
    const std::string path = findFontFile(fontName);
    if (path.empty()) {
        reportOnce(fontName, "font not found: " + fontName);
        return nullptr;
    }
    auto key = std::make_pair(path, pixelSize);
    auto found = fonts.fonts.find(key);
    if (found != fonts.fonts.end()) {
        return found->second;
    }
    if (fonts.fonts.size() >= kMaxOpenFonts) {
        for (auto& entry : fonts.fonts) {
            TTF_CloseFont(entry.second);
        }
        fonts.fonts.clear();
    }
    TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
    if (font == nullptr) {
        reportOnce(path, "cannot open font " + fontName + ": " + TTF_GetError());
        return nullptr;
    }
    fonts.fonts[key] = font;
    return font;
}

}  // namespace

std::string findFontFile(const std::string& fontName) {
    if (fontName.empty()) {
        return "";
    }
    std::string path = FileUtils::getInstance()->getFullPath(fontName);
    if (!path.empty()) {
        return path;
    }
    FontCache& fonts = cache();
    auto known = fonts.systemPaths.find(fontName);
    if (known != fonts.systemPaths.end()) {
        return known->second;
    }
    const std::string fileName = fs::path(fontName).filename().string();
    path = fileName.empty() ? std::string() : searchSystemFonts(fileName);
    fonts.systemPaths[fontName] = path;
    return path;
}

SDL_Surface* renderText(const std::string& text, const std::string& fontName, int pixelSize, int wrapWidth,
                        TextHAlign align, const Color3B& colour) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    TTF_Font* font = openFont(fontName, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    TTF_SetFontWrappedAlign(font, align == TextHAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextHAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color fg{colour.r, colour.g, colour.b, 255};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), fg, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (surface == nullptr) {
        logTag("text", "cannot render text \"%.40s\" in %s: %s", text.c_str(), fontName.c_str(), TTF_GetError());
    }
    return surface;
}

}  // namespace ui
}  // namespace engine
