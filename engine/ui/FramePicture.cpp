/*
 * Wraps a privately held sprite that exists just while there is a frame to show, so a null sprite
 * means an empty picture. Showing another frame reuses the sprite; clearing releases it and
 * empties the name.
 */
#include "engine/ui/FramePicture.h"

#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

namespace engine {
namespace ui {

FramePicture::~FramePicture() {
    clear();
}

bool FramePicture::show(const std::string& frameName) {
    if (frameName.empty()) {
        clear();
        return false;
    }
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);  // logs a miss
    show(frame, frameName);
    return frame != nullptr;
}

void FramePicture::show(SpriteFrame* frame, const std::string& frameName) {
    if (frame == nullptr) {
        clear();
        return;
    }
    if (_sprite == nullptr) {
        _sprite = Sprite::create();
        // The sprite has no parent to keep it alive, so this reference does, until clear()
        // releases it.
        _sprite->retain();
        _sprite->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    }
    _sprite->setSpriteFrame(frame);
    _frameName = frameName;
}

void FramePicture::clear() {
    releaseAndClear(_sprite);
    _frameName.clear();
}

Size FramePicture::getSize() const {
    return _sprite ? _sprite->getContentSize() : Size::ZERO;
}

void FramePicture::draw(Renderer& renderer, const Transform& world, uint8_t opacity, const Vec2& centre) {
    if (_sprite == nullptr) {
        return;
    }
    // The position is set again only when the widget's centre has moved, for example after a
    // resize.
    if (_sprite->getPosition() != centre) {
        _sprite->setPosition(centre);
    }
    _sprite->visit(renderer, world, opacity);
}

}  // namespace ui
}  // namespace engine
