#pragma once
// A GIF sprite that composites each new frame when it comes due and shows it
// as a fresh texture: one texture and one canvas per sprite.

#include <cstdint>
#include <cstdio>
#include <string>

#include "Utils/Gif/GifBase.h"

class GIFMovie;

class InstantGif : public GifBase {
public:
    // A sprite showing the GIF at path, auto-released; null when the file is
    // not a GIF, cannot be decoded or has no frame.
    static InstantGif* create(const char* path);

    ~InstantGif() override;

    using GifBase::init;
    // Opens path and continues as init(file, path).
    virtual bool init(const char* path);
    // Decodes file (always closed by this call) and shows its first frame;
    // false when it is not a GIF, cannot be decoded or has no frame. The
    // per-frame update runs only for more than one frame.
    virtual bool init(FILE* file, const char* path);

    // Advances the movie; composites and uploads only when the frame changes.
    void updateGif(unsigned int ms) override;
    // path + "_instant_" + the instance number, for every frame.
    std::string getGifFrameName(int index) override;

protected:
    // Takes the next instance number of the process.
    InstantGif();

    GIFMovie* m_movie;
    uint32_t m_instanceCount;
};
