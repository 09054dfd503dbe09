#pragma once
// Textures by key: image files under their full path, raw images under a name
// the caller chooses. The cache holds one reference on each texture.

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Image;
class Texture;

class TextureCache {
public:
    // The process-wide cache, created on first use.
    static TextureCache* getInstance();

    // The texture of an image file found through the search paths, loading it
    // on first use. Null (and one log line naming the file) when it cannot be
    // loaded. The cache owns the result.
    Texture* addImage(const std::string& file);
    // Loads several image files as addImage would one after the other (the
    // same textures under the same keys, the same log line for a file that
    // cannot be loaded), but decodes them side by side on worker threads:
    // decoding is most of the time it takes to load a sprite sheet. The
    // textures are made and cached on the calling thread, in the given order,
    // and every worker has ended when this returns. Returns how many of the
    // files have a texture afterwards.
    size_t addImages(const std::vector<std::string>& files);
    // Adds a texture made from image under key; when key is taken already,
    // the existing texture is returned unchanged. Null for an empty image.
    Texture* addImage(const Image* image, const std::string& key);
    // The texture under key (a file name is also tried as its full path); null when absent.
    Texture* getTextureForKey(const std::string& key) const;
    // The key a texture is stored under, or "" when it is not in the cache.
    std::string getKeyForTexture(const Texture* texture) const;

    // Drops the cache's reference; sprites still using the texture keep it alive.
    void removeTexture(Texture* texture);
    void removeTextureForKey(const std::string& key);
    // Drops textures that only the cache still uses.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;
    std::unordered_map<std::string, Texture*> _textures;
};

}  // namespace engine
