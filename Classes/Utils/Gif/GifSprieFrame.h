#pragma once
// One cached GIF frame: its duration and index and the engine sprite frame
// that shows it.

#include "Utils/Gif/GifFrame.h"

namespace engine {
class SpriteFrame;
}

// The class name is spelled so on purpose: the game's interface names it so.
class GifSprieFrame {
public:
    // Duration 0, index 0xFFFFFFFF, no sprite frame.
    GifSprieFrame();
    // Drops the reference to the sprite frame.
    virtual ~GifSprieFrame();

    GifSprieFrame(const GifSprieFrame&) = delete;
    GifSprieFrame& operator=(const GifSprieFrame&) = delete;

    unsigned int Duration() const { return m_frameData.m_duration; }
    unsigned int Index() const { return m_frameData.m_index; }
    // The sprite frame (may be null); this holder keeps one reference to it.
    engine::SpriteFrame* getSpriteFrame() const { return m_spriteFrame; }

    void setFrameData(FrameData data) { m_frameData = data; }
    // Takes a reference to frame (null allowed) before dropping the old one.
    void setSpriteFrame(engine::SpriteFrame* frame);

private:
    FrameData m_frameData;
    engine::SpriteFrame* m_spriteFrame;
};
