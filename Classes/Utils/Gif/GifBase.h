#pragma once
// An engine sprite that animates a GIF by itself from the per-frame update.

#include <string>

#include "engine/scene/Sprite.h"

class Bitmap;

namespace engine {
class Image;
class Texture;
}  // namespace engine

// Shared base of InstantGif and CacheGif: the file path that names every
// texture and frame, the per-frame update that turns dt into milliseconds,
// and making a texture from a composited canvas.
class GifBase : public engine::Sprite {
public:
    // Advances the animation by ms milliseconds.
    virtual void updateGif(unsigned int ms) = 0;
    // The texture for frame index made from bm, registered in the texture
    // cache under getGifFrameName(index). With useCache an existing texture of
    // that name is returned as it is. Null when bm is null or not valid, index
    // is -1, or no image can be made. The texture cache owns the result.
    virtual engine::Texture* createTexture(Bitmap* bm, int index, bool useCache);
    // The name frame index is cached under; here the path itself.
    virtual std::string getGifFrameName(int index);

    // Engine per-frame update: a step of at most one second advances the
    // animation; a longer stall is skipped so the animation does not jump.
    void update(float dt) override;

protected:
    GifBase() = default;

    std::string m_gif_fullpath;
    // When set, createTexture refills this one image instead of making a new
    // one for each texture. Engine images are auto-released and stay in memory
    // until the engine frame ends, so code that makes many textures in one
    // frame (CacheGif's initialisation) holds one here; it keeps a reference
    // and clears it when done.
    engine::Image* m_reusedImage = nullptr;
};
