/*
 * Builds one node out of two sprite frames: the node itself shows the base frame, and a child
 * sprite shows the overlay. Both creation forms end in the two-frame initWithSpriteFrame, the name
 * form after two cache lookups.
 */
#include "MultiTextureSprite.h"

#include "engine/render/SpriteFrameCache.h"

MultiTextureSprite* MultiTextureSprite::createWithSpriteFrame(engine::SpriteFrame* baseFrame,
                                                              engine::SpriteFrame* overlayFrame) {
    return engine::createAndInit(new MultiTextureSprite(), [&](MultiTextureSprite* sprite) {
        return sprite->initWithSpriteFrame(baseFrame, overlayFrame);
    });
}

MultiTextureSprite* MultiTextureSprite::createWithSpriteFrameName(const std::string& baseName,
                                                                  const std::string& overlayName) {
    return engine::createAndInit(new MultiTextureSprite(), [&](MultiTextureSprite* sprite) {
        return sprite->initWithSpriteFrameName(baseName, overlayName);
    });
}

MultiTextureSprite::~MultiTextureSprite() = default;

bool MultiTextureSprite::initWithSpriteFrame(engine::SpriteFrame* baseFrame, engine::SpriteFrame* overlayFrame) {
    // Auto-released: until it is added as a child nothing else holds it, so
    // a failed initialisation leaves nothing behind.
    _overlay = engine::Sprite::createWithSpriteFrame(overlayFrame);
    if (!engine::Sprite::initWithSpriteFrame(baseFrame)) {
        return false;
    }
    // Checked only after the base has been set up, so a missing overlay still fails the whole node
    // even though its base frame was accepted.
    if (_overlay == nullptr) {
        return false;
    }
    // The size is the base frame's, so it can be read only after the base initialisation above. A
    // base of 80 by 60 puts the overlay's middle at (40, 30).
    const engine::Size& size = getContentSize();
    _overlay->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    _overlay->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    addChild(_overlay);
    return true;
}

bool MultiTextureSprite::initWithSpriteFrameName(const std::string& baseName, const std::string& overlayName) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    engine::SpriteFrame* base = cache->getSpriteFrameByName(baseName);
    engine::SpriteFrame* overlay = cache->getSpriteFrameByName(overlayName);
    // The looked-up frames are not checked here; the two-frame form refuses a null one.
    return initWithSpriteFrame(base, overlay);
}
