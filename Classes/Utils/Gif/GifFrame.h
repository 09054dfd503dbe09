#pragma once
// A composited GIF frame as handed out by GIFMovie::getGifFrameByIndex.

class Bitmap;

// How long a frame is shown and which frame it is.
struct FrameData {
    // Duration in milliseconds, then frame index.
    FrameData(unsigned int duration, unsigned int index) : m_duration(duration), m_index(index) {}

    unsigned int m_duration;
    unsigned int m_index;
};

// The canvas as composited up to one frame, with that frame's data. The
// bitmap belongs to the movie and changes with the next compositing call.
struct GifFrame {
    // No bitmap; duration and index 0xFFFFFFFF.
    GifFrame() : m_bm(nullptr), m_frameData(0xFFFFFFFFu, 0xFFFFFFFFu) {}
    GifFrame(Bitmap* bm, FrameData data) : m_bm(bm), m_frameData(data) {}

    Bitmap* m_bm;
    FrameData m_frameData;
};
