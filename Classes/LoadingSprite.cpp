/*
 * Builds one animation in the engine's shared cache and loops it on the sprite: init puts it there
 * under kAnimationName, playAnimation takes it out by that name, so init has to succeed first.
 */
#include "LoadingSprite.h"

#include <cstdio>

#include "engine/actions/Animation.h"
#include "engine/render/SpriteFrameCache.h"

const char* const LoadingSprite::kAnimationName = "LoadingAnime";

namespace {
constexpr int kFrameCount = 12;
constexpr float kSecondsPerFrame = 0.1f;
}  // namespace

LoadingSprite* LoadingSprite::create() {
    return engine::createAndInit(new LoadingSprite(), [](LoadingSprite* sprite) { return sprite->init(); });
}

LoadingSprite::~LoadingSprite() = default;

bool LoadingSprite::init() {
    if (!engine::Sprite::init()) {
        return false;
    }
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    // Sprites after the first find the animation cached and stop here, without asking for the
    // frames again.
    if (cache->getAnimation(kAnimationName) != nullptr) {
        return true;
    }
    engine::Animation* animation = engine::Animation::create(kSecondsPerFrame);
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (int n = 1; n <= kFrameCount; ++n) {
        char name[32];
        // Two digits with a leading zero: n = 1 gives loading01.png, n = 12 gives loading12.png;
        // one round lasts 12 x 0.1 = 1.2 s.
        std::snprintf(name, sizeof name, "loading%02d.png", n);
        animation->addSpriteFrame(frames->getSpriteFrameByName(name));
    }
    cache->addAnimation(animation, kAnimationName);
    return true;
}

void LoadingSprite::playAnimation() {
    engine::Animation* animation = engine::AnimationCache::getInstance()->getAnimation(kAnimationName);
    runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
}
