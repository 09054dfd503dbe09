#pragma once
// The busy indicator of the play screen: a sprite that loops the twelve
// pictures loading01.png to loading12.png (0.1 s each). The animation is built
// once per process and kept in the animation cache as "LoadingAnime".

#include "engine/scene/Sprite.h"

class LoadingSprite : public engine::Sprite {
public:
    // Name of the shared animation in the engine's animation cache.
    static const char* const kAnimationName;

    // A blank loading sprite (auto-released), or null when initialisation
    // fails; it shows nothing until playAnimation().
    static LoadingSprite* create();
    ~LoadingSprite() override;

    // An empty sprite; builds and caches the animation unless it is cached.
    // The twelve frames must be in the sprite-frame cache (loading.plist).
    bool init() override;

    // Runs the loading animation on the sprite, repeated until its actions
    // are stopped or it is removed.
    void playAnimation();

private:
    LoadingSprite() = default;
};
