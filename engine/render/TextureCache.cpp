#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"

namespace engine {

TextureCache* TextureCache::getInstance() {
    static TextureCache* cache = new TextureCache();
    return cache;
}

Texture* TextureCache::addImage(const std::string& file) {
    if (Texture* cached = getTextureForKey(file)) {
        return cached;
    }
    const std::string path = FileUtils::getInstance()->getFullPath(file);
    if (path.empty()) {
        log("TextureCache: image file not found: %s", file.c_str());
        return nullptr;
    }
    Image* image = Image::createWithFile(path);
    if (!image) {
        return nullptr;
    }
    Texture* texture = Texture::createWithImage(image);
    if (!texture) {
        log("TextureCache: cannot make a texture of %s", file.c_str());
        return nullptr;
    }
    texture->retain();
    _textures[path] = texture;
    return texture;
}

Texture* TextureCache::addImage(const Image* image, const std::string& key) {
    if (Texture* cached = getTextureForKey(key)) {
        return cached;
    }
    Texture* texture = Texture::createWithImage(image);
    if (!texture) {
        return nullptr;
    }
    texture->retain();
    _textures[key] = texture;
    return texture;
}

Texture* TextureCache::getTextureForKey(const std::string& key) const {
    auto it = _textures.find(key);
    if (it != _textures.end()) {
        return it->second;
    }
    const std::string path = FileUtils::getInstance()->getFullPath(key);
    if (!path.empty() && path != key) {
        it = _textures.find(path);
        if (it != _textures.end()) {
            return it->second;
        }
    }
    return nullptr;
}

std::string TextureCache::getKeyForTexture(const Texture* texture) const {
    for (const auto& [key, value] : _textures) {
        if (value == texture) {
            return key;
        }
    }
    return {};
}

void TextureCache::removeTexture(Texture* texture) {
    for (auto it = _textures.begin(); it != _textures.end(); ++it) {
        if (it->second == texture) {
            Texture* doomed = it->second;
            _textures.erase(it);
            doomed->release();
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key) {
    if (Texture* texture = getTextureForKey(key)) {
        removeTexture(texture);
    }
}

void TextureCache::removeUnusedTextures() {
    for (auto it = _textures.begin(); it != _textures.end();) {
        if (it->second->getReferenceCount() == 1) {
            it->second->release();
            it = _textures.erase(it);
        } else {
            ++it;
        }
    }
}

void TextureCache::removeAllTextures() {
    auto textures = std::move(_textures);
    _textures.clear();
    for (auto& entry : textures) {
        entry.second->release();
    }
}

}  // namespace engine
