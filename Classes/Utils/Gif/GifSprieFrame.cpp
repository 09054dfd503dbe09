/*
 * Keeps one counted reference to a sprite frame: the setter exchanges it and the destructor gives
 * it up.
 */
#include "Utils/Gif/GifSprieFrame.h"

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"

GifSprieFrame::GifSprieFrame() : m_frameData(0, 0xFFFFFFFFu), m_spriteFrame(nullptr) {}

GifSprieFrame::~GifSprieFrame() {
    engine::releaseAndClear(m_spriteFrame);
}

void GifSprieFrame::setSpriteFrame(engine::SpriteFrame* frame) {
    engine::assignRetained(m_spriteFrame, frame);
}
