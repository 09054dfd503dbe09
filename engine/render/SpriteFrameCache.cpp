/*
 * Reads sprite-sheet lists into named frames and keeps those frames in a map that owns one
 * reference to each. Loading runs in stages: the XML is parsed into plain ParsedFrame records, the
 * texture is loaded, sizes and bounds are checked against it, and only then are frames created and
 * registered. A list that fails at some stage therefore leaves the map as it was. The parsing
 * helpers report failure as a reason text, which addSpriteFramesWithFile logs with the file name.
 */
#include "engine/render/SpriteFrameCache.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {
namespace {

// Reads the numbers of a text such as "{{2,2},{48,64}}" or "{0, -1.5}".
// Returns false when the text holds anything else or not exactly `count`.
bool parseNumbers(const char* text, size_t count, float* out) {
    size_t found = 0;
    const char* p = text;
    while (*p) {
        // Braces and commas are skipped as plain separators, so the grouping is not checked; only
        // the numbers and how many there are count.
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        const float value = std::strtof(p, &end);
        // The first test catches text that is no number; the second stops a surplus number before
        // it is written past the end of out.
        if (end == p || found == count) {
            return false;
        }
        out[found++] = value;
        p = end;
    }
    return found == count;
}

// The value element that follows <key>name</key> in a plist dictionary.
pugi::xml_node dictValue(const pugi::xml_node& dict, const char* name) {
    // A plist dictionary is a flat run of siblings, key, value, key, value, so the value is the
    // node right after its key. The first matching key wins, and an absent one gives an empty node
    // that tests false.
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::string(key.child_value()) == name) {
            return key.next_sibling();
        }
    }
    return {};
}

// Holds a frame's data until the whole list has been checked. The rectangle has the drawn width
// and height, even for a frame stored rotated.
struct ParsedFrame {
    std::string name;
    Rect rect;
    Vec2 offset;
    bool rotated = false;
    Size sourceSize;
};

// Parses one frame dictionary; returns a reason on failure, "" on success.
std::string parseFrame(const pugi::xml_node& dict, ParsedFrame& frame) {
    float r[4], o[2], s[2];
    pugi::xml_node rect = dictValue(dict, "frame");
    if (!rect || !parseNumbers(rect.child_value(), 4, r)) {
        return "bad or missing 'frame'";
    }
    // A missing offset means zero, but one that is present and malformed fails the frame.
    // sourceSize below follows the same rule and falls back to the frame's own width and height.
    pugi::xml_node offset = dictValue(dict, "offset");
    if (offset && !parseNumbers(offset.child_value(), 2, o)) {
        return "bad 'offset'";
    }
    if (!offset) {
        o[0] = o[1] = 0;
    }
    pugi::xml_node source = dictValue(dict, "sourceSize");
    if (source && !parseNumbers(source.child_value(), 2, s)) {
        return "bad 'sourceSize'";
    }
    if (!source) {
        s[0] = r[2];
        s[1] = r[3];
    }
    pugi::xml_node rotated = dictValue(dict, "rotated");
    // Plist booleans are elements, <true/> or <false/>, so the element's name is compared and not
    // its text. A missing key means not rotated.
    frame.rotated = rotated && std::string(rotated.name()) == "true";
    if (r[2] <= 0 || r[3] <= 0 || s[0] <= 0 || s[1] <= 0) {
        return "empty frame";
    }
    frame.rect = Rect(r[0], r[1], r[2], r[3]);
    frame.offset = Vec2(o[0], o[1]);
    frame.sourceSize = Size(s[0], s[1]);
    return {};
}

std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/sheet.plist" gives
    // "ui/", and "sheet.plist" gives an empty string.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Parses a whole list; returns a reason on failure, "" on success.
std::string parseList(const std::string& text, std::vector<ParsedFrame>& frames, std::string& textureName,
                      Size& textureSize) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text.data(), text.size());
    if (!parsed) {
        return std::string("not XML: ") + parsed.description();
    }
    pugi::xml_node root = doc.child("plist").child("dict");
    if (!root) {
        return "no <plist><dict>";
    }
    pugi::xml_node framesDict = dictValue(root, "frames");
    if (!framesDict || std::string(framesDict.name()) != "dict") {
        return "no 'frames' dictionary";
    }
    pugi::xml_node meta = dictValue(root, "metadata");
    if (!meta) {
        return "no 'metadata' dictionary";
    }
    pugi::xml_node format = dictValue(meta, "format");
    if (!format || std::string(format.child_value()) != "2") {
        return "format is not 2";
    }
    pugi::xml_node texName = dictValue(meta, "textureFileName");
    textureName = texName ? texName.child_value() : "";
    // A list without a size leaves zeros here, which the caller reads as unstated and so skips its
    // size comparison.
    float size[2] = {0, 0};
    pugi::xml_node sizeNode = dictValue(meta, "size");
    if (sizeNode && !parseNumbers(sizeNode.child_value(), 2, size)) {
        return "bad metadata 'size'";
    }
    textureSize = Size(size[0], size[1]);
    for (pugi::xml_node key = framesDict.child("key"); key; key = key.next_sibling("key")) {
        ParsedFrame frame;
        frame.name = key.child_value();
        pugi::xml_node dict = key.next_sibling();
        // This also catches a last key with no value after it, because an empty node has an empty
        // name.
        if (std::string(dict.name()) != "dict") {
            return "frame '" + frame.name + "' is not a dictionary";
        }
        const std::string reason = parseFrame(dict, frame);
        // One bad frame rejects the whole list, so a sheet is never half registered.
        if (!reason.empty()) {
            return "frame '" + frame.name + "': " + reason;
        }
        frames.push_back(frame);
    }
    if (frames.empty()) {
        return "no frames";
    }
    return {};
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    // The cache is never deleted, so its frames are not released during static destruction at
    // exit.
    static SpriteFrameCache* cache = new SpriteFrameCache();
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile) {
    return addSpriteFramesWithFile(plistFile, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile) {
    auto text = FileUtils::getInstance()->readText(plistFile);
    if (!text) {
        log("SpriteFrameCache: frame list not found: %s", plistFile.c_str());
        return false;
    }
    std::vector<ParsedFrame> frames;
    std::string metaTexture;
    Size metaSize;
    const std::string reason = parseList(*text, frames, metaTexture, metaSize);
    if (!reason.empty()) {
        log("SpriteFrameCache: %s: %s", plistFile.c_str(), reason.c_str());
        return false;
    }
    std::string texturePath = textureFile;
    // A texture given by the caller wins over the one in the metadata; only the metadata name is
    // taken as relative to the list's directory.
    if (texturePath.empty()) {
        if (metaTexture.empty()) {
            log("SpriteFrameCache: %s: no texture named", plistFile.c_str());
            return false;
        }
        texturePath = directoryOf(plistFile) + metaTexture;
    }
    Texture* texture = TextureCache::getInstance()->addImage(texturePath);
    if (!texture) {
        log("SpriteFrameCache: %s: texture %s cannot be loaded", plistFile.c_str(), texturePath.c_str());
        return false;
    }
    const Size actual = texture->getContentSize();
    // Guards against a list paired with the wrong or a resized picture, whose rectangles would cut
    // out the wrong parts.
    if (metaSize != Size::ZERO && metaSize != actual) {
        log("SpriteFrameCache: %s: texture %s is %gx%g, the list says %gx%g", plistFile.c_str(), texturePath.c_str(),
            actual.width, actual.height, metaSize.width, metaSize.height);
        return false;
    }
    for (const ParsedFrame& f : frames) {
        // The bounds apply to the area as stored. A rotated 48x64 frame at (2, 2) takes up 64x48,
        // so in a 60x60 texture it fails, as 2 + 64 = 66 exceeds 60. Touching the edge exactly is
        // allowed.
        const float storedW = f.rotated ? f.rect.size.height : f.rect.size.width;
        const float storedH = f.rotated ? f.rect.size.width : f.rect.size.height;
        if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.origin.x + storedW > actual.width ||
            f.rect.origin.y + storedH > actual.height) {
            log("SpriteFrameCache: %s: frame '%s' lies outside the texture", plistFile.c_str(), f.name.c_str());
            return false;
        }
    }
    // A second loop, so that no frame is registered until every one has passed the bounds check.
    for (const ParsedFrame& f : frames) {
        addSpriteFrame(SpriteFrame::createWithTexture(texture, f.rect, f.rotated, f.offset, f.sourceSize), f.name);
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame) {
        return;
    }
    // Retain comes before the release below: registering the same frame again under its name could
    // otherwise free it while it is being stored.
    frame->retain();
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        it->second->release();
        it->second = frame;
    } else {
        _frames.emplace(name, frame);
    }
}

SpriteFrame* SpriteFrameCache::getSpriteFrameByName(const std::string& name) const {
    SpriteFrame* frame = findSpriteFrame(name);
    if (!frame) {
        log("SpriteFrameCache: sprite frame not found: %s", name.c_str());
    }
    return frame;
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

std::string SpriteFrameCache::getNameOf(const SpriteFrame* frame) const {
    // Walks the whole map comparing pointers. A frame registered under several names gives
    // whichever the unordered map reaches first.
    for (const auto& [name, value] : _frames) {
        if (value == frame) {
            return name;
        }
    }
    return {};
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = _frames.find(name);
    if (it != _frames.end()) {
        // The pointer is copied out because erasing invalidates the iterator, and the entry is
        // gone before the release can destroy the frame.
        SpriteFrame* frame = it->second;
        _frames.erase(it);
        frame->release();
    }
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture* texture) {
    for (auto it = _frames.begin(); it != _frames.end();) {
        if (it->second->getTexture() == texture) {
            SpriteFrame* frame = it->second;
            // Erasing returns the next entry, so the loop must not step forward again in this
            // branch.
            it = _frames.erase(it);
            frame->release();
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeSpriteFrames() {
    // The entries move to a local map first, so the member is already empty while the frames are
    // being released. The clear is there because a moved-from map has no guaranteed content.
    auto frames = std::move(_frames);
    _frames.clear();
    for (auto& entry : frames) {
        entry.second->release();
    }
}

}  // namespace engine
