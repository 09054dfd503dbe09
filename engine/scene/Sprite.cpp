/*
 * Keeps what a node shows as a source rectangle in a texture plus a quad in node space, and passes
 * both to the renderer when drawing. The static creators run one init variant each, and those that
 * take a picture end in setTextureRect or setSpriteFrame. These two setters write _rect, _rotated,
 * _quad and the content size together, so the four must stay in step. The destructor gives up the
 * sprite's references to its texture and frame.
 */
#include "engine/scene/Sprite.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Sprite::~Sprite() {
    safeRelease(_texture);
    safeRelease(_frame);
}

Sprite* Sprite::create() {
    return createAndInit(new Sprite(), [](Sprite* s) { return s->init(); });
}

Sprite* Sprite::create(const std::string& file) {
    return createAndInit(new Sprite(), [&](Sprite* s) { return s->initWithFile(file); });
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    return createAndInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture); });
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    return createAndInit(new Sprite(), [&](Sprite* s) { return s->initWithTexture(texture, rect, rotated); });
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return createAndInit(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrame(frame); });
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createAndInit(new Sprite(), [&](Sprite* s) { return s->initWithSpriteFrameName(name); });
}

bool Sprite::init() {
    return Node::init();
}

bool Sprite::initWithFile(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    // A null texture ends the test early, so Node::init is not reached for a file that failed to
    // load.
    return texture && initWithTexture(texture);
}

bool Sprite::initWithTexture(Texture* texture) {
    if (!texture) {
        return false;
    }
    return initWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()), false);
}

bool Sprite::initWithTexture(Texture* texture, const Rect& rect, bool rotated) {
    if (!texture || !Node::init()) {
        return false;
    }
    assignRetained(_texture, texture);
    setTextureRect(rect, rotated);
    return true;
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!frame || !Node::init()) {
        return false;
    }
    // The setter silently ignores null, so the check above is what turns a missing frame into a
    // failed init.
    setSpriteFrame(frame);
    return true;
}

bool Sprite::initWithSpriteFrameName(const std::string& name) {
    return initWithSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::setTexture(Texture* texture) {
    // Drops the frame so that getSpriteFrame and the dump report a plain texture instead of the
    // frame shown before.
    releaseAndClear(_frame);
    assignRetained(_texture, texture);
    // A null texture gives a zero rectangle, which also brings the content size down to zero.
    setTextureRect(texture ? Rect(Vec2::ZERO, texture->getContentSize()) : Rect::ZERO, false);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated) {
    _rect = rect;
    _rotated = rotated;
    // There is no trimming here, so the quad starts at the node's origin and fills the whole
    // content.
    _quad = Rect(Vec2::ZERO, rect.size);
    setContentSize(rect.size);
}

// Content size is the untrimmed size, while the quad covers just the stored part. With an original
// of 100x80, a rectangle of 60x40 and an offset of (5, -10), the quad starts at x = 20 + 5 = 25
// and y = 20 - 10 = 10.
void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (!frame) {
        return;
    }
    assignRetained(_frame, frame);
    assignRetained(_texture, frame->getTexture());
    _rect = frame->getRect();
    _rotated = frame->isRotated();
    const Size& original = frame->getOriginalSize();
    // The stored rectangle sits centred in the original picture, moved by the
    // trim offset.
    _quad = Rect((original.width - _rect.size.width) / 2 + frame->getOffset().x,
                 (original.height - _rect.size.height) / 2 + frame->getOffset().y, _rect.size.width, _rect.size.height);
    setContentSize(original);
}

void Sprite::setSpriteFrame(const std::string& name) {
    setSpriteFrame(SpriteFrameCache::getInstance()->getSpriteFrameByName(name));
}

void Sprite::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    if (_texture) {
        renderer.drawTexture(_texture, _rect, _rotated, _quad, world, opacity, _flipX, _flipY);
    }
}

std::string Sprite::getDumpDetails() const {
    // A sprite showing a frame holds that frame's texture too, so the frame has to be tested
    // first.
    if (_frame) {
        const std::string name = SpriteFrameCache::getInstance()->getNameOf(_frame);
        return "frame=\"" + (name.empty() ? std::string("?") : name) + "\"";
    }
    if (_texture) {
        const std::string key = TextureCache::getInstance()->getKeyForTexture(_texture);
        // Keeps the part after the last slash: "ui/star.png" prints as "star.png", and a key
        // without a slash prints whole.
        const size_t slash = key.find_last_of('/');
        return "texture=\"" +
               (key.empty() ? std::string("?") : key.substr(slash == std::string::npos ? 0 : slash + 1)) + "\"";
    }
    return {};
}

}  // namespace engine
