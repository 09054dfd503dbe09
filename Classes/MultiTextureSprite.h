#pragma once
// One sprite frame with a second one centred on top of it, as one node: the
// board's blocks are built this way (a base picture and a motif). The node's
// content size is the base frame's; moving, scaling or rotating it carries the
// overlay along.

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class SpriteFrame;
}

class MultiTextureSprite : public engine::Sprite {
public:
    // Auto-released, or null when initialisation fails (a null base or overlay).
    static MultiTextureSprite* createWithSpriteFrame(engine::SpriteFrame* baseFrame, engine::SpriteFrame* overlayFrame);
    // The same from two names of the sprite-frame cache.
    static MultiTextureSprite* createWithSpriteFrameName(const std::string& baseName, const std::string& overlayName);
    ~MultiTextureSprite() override;

    // The engine's one-frame forms stay reachable next to the two-frame ones.
    using engine::Sprite::initWithSpriteFrame;
    using engine::Sprite::initWithSpriteFrameName;

    // Shows baseFrame and adds a sprite of overlayFrame as a child centred on
    // it (default z-order). False when either frame is missing.
    virtual bool initWithSpriteFrame(engine::SpriteFrame* baseFrame, engine::SpriteFrame* overlayFrame);
    // Looks both names up (the base first) and calls the two-frame form.
    virtual bool initWithSpriteFrameName(const std::string& baseName, const std::string& overlayName);

    // The overlay sprite, owned through the child list; null before a
    // successful initialisation.
    engine::Sprite* getOverlay() const { return _overlay; }

    std::string getTypeName() const override { return "MultiTextureSprite"; }

private:
    MultiTextureSprite() = default;

    engine::Sprite* _overlay = nullptr;
};
