#pragma once
// A GIF sprite that composites every frame once, at initialisation, into
// textures and sprite frames shared through the engine caches; a frame
// change only switches the sprite frame shown.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "Utils/Gif/GifBase.h"
#include "Utils/Gif/GifFrame.h"

class GIFMovie;
class GifSprieFrame;

namespace engine {
class SpriteFrame;
}

// Construct with new, then init(path); the creator holds the first
// reference, as with any engine node. Frames are named path + "_" + index, so
// sprites of the same file share them; the last one destroyed removes them
// from the caches.
class CacheGif : public GifBase {
public:
    CacheGif();
    ~CacheGif() override;

    using GifBase::init;
    // Opens path and continues as init(file, path).
    virtual bool init(const char* path);
    // Caches every frame of file (always closed by this call) and shows the
    // first; false when it is not a GIF, cannot be decoded or no frame could
    // be cached. The decoded GIF is freed before this returns.
    virtual bool init(FILE* file, const char* path);
    // The sprite frame for frame index: the cached one of that name if any,
    // else one made from bm and added to the sprite-frame cache. Null when no
    // texture can be made. The cache owns the result.
    virtual engine::SpriteFrame* getGifSpriteFrame(Bitmap* bm, int index);

    // Moves the play position and shows the frame it falls in; a frame whose
    // picture could not be made leaves the previous picture on show.
    void updateGif(unsigned int ms) override;
    // path + "_" + index.
    std::string getGifFrameName(int index) override;

protected:
    // Composites and caches every frame of movie in order; true when at
    // least one frame was cached.
    bool initGifData(GIFMovie* movie);
    // Caches one composited frame unless its index is unset or already cached.
    void addGifSpriteFrame(const GifFrame& frame);

    int32_t m_duration;
    int32_t m_progress;
    int32_t m_currentIndex;
    std::vector<GifSprieFrame*> m_frames;

private:
    void releaseFrames();
};
