#pragma once
// A GIF file decoded into memory and played as a Movie.

#include <cstdint>
#include <cstdio>

#include "Utils/Gif/Bitmap.h"
#include "Utils/Gif/GifFrame.h"
#include "Utils/Gif/Movie.h"
#include "Utils/Gif/Rgba.h"

struct GifFileType;

// Decodes the whole file with giflib, then composites frames onto a
// screen-sized canvas on demand: moving forward draws only the frames after
// the last one drawn, moving back (or wrapping) redraws from frame 0.
class GIFMovie : public Movie {
public:
    // Largest logical screen accepted, in either direction. A bigger one is
    // refused at open time: canvas and backup together stay within 128 MiB.
    static constexpr int kMaxScreenSide = 4096;

    // Decodes an open file into a new movie; the file is always closed before
    // this returns. Null when the file is null, not a readable GIF or too big.
    // The caller owns the movie (delete).
    static GIFMovie* create(FILE* file);

    GIFMovie();

    // Number of frames; 0 without a decoded GIF.
    int getGifCount() const;
    // Composites the canvas up to frame index and returns it with that frame's
    // duration and index; the default GifFrame (null bitmap) for an index out
    // of range, without a GIF, or when the canvas cannot be allocated. Called
    // for 0, 1, 2 ... in turn, each call draws exactly one more frame.
    GifFrame getGifFrameByIndex(unsigned int index);

protected:
    bool onGetInfo(Info* info) override;
    bool onSetTime(unsigned int ms) override;
    bool onGetBitmap(Bitmap* bm) override;

public:
    ~GIFMovie() override;

    // Opens path (GifUtils::openFile) and continues as init(FILE*).
    virtual bool init(const char* path);
    // Decodes the whole file into memory and closes it; false (and no GIF)
    // when the file is null, giflib cannot read it completely, or its screen
    // or a frame exceeds kMaxScreenSide, or its frames hold too many pixels.
    virtual bool init(FILE* file);

private:
    void closeGif();
    bool startFirstDrawing(Bitmap* bm);

    GifFileType* m_gif;
    int32_t m_currIndex;
    int32_t m_lastDrawIndex;
    Bitmap m_backup;
    // Colour that erasing and background disposal paint with; per movie, so
    // one GIF's background never leaks into another's canvas.
    Rgba m_paintingColor;
};
