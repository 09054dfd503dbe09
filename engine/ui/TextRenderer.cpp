/*
 * Finds a font file, opens it at a pixel size and rasterises a string with it. renderText() asks
 * openFont() for a handle, which starts SDL_ttf on first use, resolves the name through
 * findFontFile() and keeps the font in one process-wide cache; visibleTextPart() then trims the
 * string before layout. Failures come back as null. The cache has no lock, so everything that
 * reaches it must stay on one thread.
 */
#include "engine/ui/TextRenderer.h"

#include <SDL_ttf.h>

#include <algorithm>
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

// Never deleted, so no static destructor touches the fonts while the process shuts down.
FontCache& cache() {
    static FontCache* fonts = new FontCache();
    return *fonts;
}

std::vector<std::string> systemFontDirs() {
    std::vector<std::string> dirs = {"/usr/share/fonts", "/usr/local/share/fonts"};
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // Relative values are ignored, as they would search under the current directory. XDG_DATA_HOME
    // replaces ~/.local/share, while ~/.fonts is added in either case.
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
        // With an error code a folder that does not exist skips the loop instead of throwing, and
        // the search goes on with the next one.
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
    // Set only after a successful start, so a failed one is tried again at the next render.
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
    // Keyed by the resolved path, so two names that lead to the same file share one handle.
    auto key = std::make_pair(path, pixelSize);
    auto found = fonts.fonts.find(key);
    if (found != fonts.fonts.end()) {
        return found->second;
    }
    // A full cache is emptied whole: the 25th distinct pair closes the other 24. A handle returned
    // earlier may therefore be dead after the next openFont() call and must not be kept.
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
    // Asked on every call and not remembered here, so a file that turns up in the search paths
    // later wins over a remembered system font.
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
    // Misses are stored too, as an empty path, so the slow folder walk runs once per name; a font
    // installed while the program runs is not noticed if its name was already looked up.
    fonts.systemPaths[fontName] = path;
    return path;
}

std::string visibleTextPart(const std::string& text, int pixelSize, int lineSkip, int wrapWidth, int maxHeight) {
    if (pixelSize <= 0 || lineSkip <= 0 || wrapWidth <= 0 || maxHeight <= 0) {
        return text;
    }
    // Upper bound on characters per line: width 200 at size 20 gives 200 * 10 / 20 + 1 = 101.
    const size_t perLine = static_cast<size_t>(wrapWidth) * 10 / static_cast<size_t>(pixelSize) + 1;
    size_t lines = static_cast<size_t>(maxHeight / lineSkip) + 1;
    size_t start = 0;
    while (start < text.size()) {
        if (lines == 0) {
            // At least one line is granted at the start, so a paragraph has been passed by now and
            // start is not 0.
            return text.substr(0, start - 1);  // up to the '\n' before this paragraph
        }
        size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        // Characters (UTF-8 lead bytes) this paragraph may use of the lines
        // left; bytes are capped too, for text of stray continuation bytes.
        const size_t room = lines * perLine;
        const size_t byteCap = start + room * 4;
        size_t chars = 0;
        size_t i = start;
        for (; i < end && i < byteCap; ++i) {
            if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
                // Stops in front of a lead byte, so the cut does not split a character.
                if (chars == room) {
                    break;
                }
                ++chars;
            }
        }
        if (i < end) {
            return text.substr(0, i);  // the rest of it lies below the area
        }
        // Rounds up, and a blank paragraph still takes one line: 150 characters at 101 per line
        // use 2, leaving 1 of 3.
        lines -= std::min(lines, std::max<size_t>(1, (chars + perLine - 1) / perLine));
        start = end + 1;
    }
    return text;
}

SDL_Surface* renderText(const std::string& text, const std::string& fontName, int pixelSize, int wrapWidth,
                        TextHAlign align, const Color3B& colour, int maxHeight) {
    if (text.empty() || pixelSize <= 0) {
        return nullptr;
    }
    TTF_Font* font = openFont(fontName, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    // SDL_ttf's wrapping takes time that grows with the square of the text's
    // length: a whole web page shown in a label would stall the frame for
    // seconds, so only what the area can show is laid out.
    const std::string shown = visibleTextPart(text, pixelSize, TTF_FontLineSkip(font), wrapWidth, maxHeight);
    // The handle is shared through the cache and keeps the alignment of the last label rendered
    // with it, so this must be set before each render.
    TTF_SetFontWrappedAlign(font, align == TextHAlign::Center  ? TTF_WRAPPED_ALIGN_CENTER
                                  : align == TextHAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                               : TTF_WRAPPED_ALIGN_LEFT);
    const SDL_Color fg{colour.r, colour.g, colour.b, 255};
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended_Wrapped(font, shown.c_str(), fg, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
    if (surface == nullptr) {
        logTag("text", "cannot render text \"%.40s\" in %s: %s", shown.c_str(), fontName.c_str(), TTF_GetError());
    }
    return surface;
}

}  // namespace ui
}  // namespace engine
