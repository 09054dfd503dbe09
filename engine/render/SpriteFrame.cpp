/*
 * Ties a texture to the rectangle and trimming data that describe one picture in it. The create
 * functions lead into each other and end in init, which takes the reference to the texture that
 * the destructor gives back.
 */
#include "engine/render/SpriteFrame.h"

#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& textureFile, const Rect& rect) {
    Texture* texture = TextureCache::getInstance()->addImage(textureFile);
    return texture ? createWithTexture(texture, rect) : nullptr;
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    // An untrimmed frame: no offset, and the original size is the rectangle's own.
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return createAndInit(new SpriteFrame(),
                         [&](SpriteFrame* f) { return f->init(texture, rect, rotated, offset, originalSize); });
}

SpriteFrame::~SpriteFrame() {
    safeRelease(_texture);
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    if (!texture) {
        return false;
    }
    // The frame's own reference keeps the texture alive even if the texture cache lets go of it.
    assignRetained(_texture, texture);
    _rect = rect;
    _rotated = rotated;
    _offset = offset;
    _originalSize = originalSize;
    return true;
}

}  // namespace engine
