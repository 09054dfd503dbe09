#pragma once
// A rectangle of a texture that a sprite shows: the stored (possibly trimmed
// and 90°-rotated) rectangle, its offset inside the original picture and the
// original size, which becomes the sprite's content size.

#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

class Texture;

class SpriteFrame : public Ref {
public:
    // A frame of an image file (loaded through the texture cache); null when
    // the file cannot be loaded. Auto-released.
    static SpriteFrame* create(const std::string& textureFile, const Rect& rect);
    // A frame of texture covering rect (in the texture's design units, origin
    // at its top-left). Null when texture is null. Auto-released.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    // The same with trimming: rotated means stored turned 90° clockwise; offset
    // is the stored centre's offset from the original centre (y up).
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);
    ~SpriteFrame() override;

    Texture* getTexture() const { return _texture; }
    // The rectangle as drawn (width and height before any rotation in the sheet).
    const Rect& getRect() const { return _rect; }
    bool isRotated() const { return _rotated; }
    const Vec2& getOffset() const { return _offset; }
    const Size& getOriginalSize() const { return _originalSize; }

private:
    SpriteFrame() = default;
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* _texture = nullptr;
    Rect _rect;
    bool _rotated = false;
    Vec2 _offset;
    Size _originalSize;
};

}  // namespace engine
