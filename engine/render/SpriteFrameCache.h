#pragma once
// Sprite frames by name, fed from sprite-sheet frame lists (.plist, see
// engine/docs/plist-format.md) or registered one by one. The cache holds one
// reference on each frame.

#include <string>
#include <unordered_map>

namespace engine {

class SpriteFrame;
class Texture;

class SpriteFrameCache {
public:
    // The process-wide cache, created on first use.
    static SpriteFrameCache* getInstance();

    // Adds every frame of a frame list, drawn from textureFile (both found
    // through the search paths). A later frame of the same name replaces an
    // earlier one. Returns false, adding nothing and logging one line naming
    // the file, when the list does not parse, lacks frames, has another format
    // than 2, or the texture cannot be loaded.
    bool addSpriteFramesWithFile(const std::string& plistFile, const std::string& textureFile);
    // The same with the texture named by the list's metadata, beside the list.
    bool addSpriteFramesWithFile(const std::string& plistFile);
    // Registers one frame under name (replacing any frame of that name).
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);

    // The frame of that name, or null with one log line naming it. The cache owns it.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    // The frame of that name, or null, without logging.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    // The name a frame is registered under, or "".
    std::string getNameOf(const SpriteFrame* frame) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes every frame whose texture is texture.
    void removeSpriteFramesFromTexture(const Texture* texture);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    std::unordered_map<std::string, SpriteFrame*> _frames;
};

}  // namespace engine
