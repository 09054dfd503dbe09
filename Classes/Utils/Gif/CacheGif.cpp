#include "Utils/Gif/CacheGif.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "Utils/Gif/GIFMovie.h"
#include "Utils/Gif/GifSprieFrame.h"
#include "Utils/Gif/GifUtils.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"

CacheGif::CacheGif() : m_duration(0), m_progress(0), m_currentIndex(-1) {}

CacheGif::~CacheGif() {
    // The frame on show is referenced by the sprite itself; let go of it
    // first, so the counts below see only the frame holders and the cache.
    setTexture(nullptr);
    releaseFrames();
}

void CacheGif::releaseFrames() {
    engine::SpriteFrameCache* frameCache = engine::SpriteFrameCache::getInstance();
    engine::TextureCache* textureCache = engine::TextureCache::getInstance();
    for (GifSprieFrame* holder : m_frames) {
        engine::SpriteFrame* frame = holder->getSpriteFrame();
        if (frame != nullptr) {
            const bool cachedUnderOurName =
                frameCache->findSpriteFrame(getGifFrameName(static_cast<int>(holder->Index()))) == frame;
            unsigned int references = frame->getReferenceCount();
            // A frame made during this engine frame still has its creation
            // reference in the auto-release pool; the pool drops it at the
            // end of the frame and shows nothing with it, so it does not count
            // as a user. Otherwise a sprite gone in its first frame (a failed
            // initialisation, say) would leave all its pictures in the caches.
            if (engine::AutoreleasePool::getInstance()->contains(frame)) {
                --references;
            }
            // Only this holder (and possibly the cache) still use it: nobody
            // else can show it again, so its pictures go.
            if (references == 1 || (references == 2 && cachedUnderOurName)) {
                engine::Texture* texture = frame->getTexture();
                engine::safeRetain(texture);  // kept alive while both caches let go
                textureCache->removeTexture(texture);
                frameCache->removeSpriteFramesFromTexture(texture);
                engine::safeRelease(texture);
            }
        }
        delete holder;
    }
    m_frames.clear();
}

bool CacheGif::init(const char* path) {
    return init(GifUtils::openFile(path), path);
}

bool CacheGif::init(FILE* file, const char* path) {
    m_gif_fullpath = path != nullptr ? path : "";
    if (!GifUtils::isGifFile(file)) {
        GifUtils::closeFile(file);
        return false;
    }
    GIFMovie* movie = GIFMovie::create(file);
    // One image carries every frame's pixels to its texture; an image per
    // frame would stay allocated until the engine frame ends, doubling the
    // memory that initialisation needs.
    engine::assignRetained(m_reusedImage, engine::Image::create());
    const bool ok = movie != nullptr && initGifData(movie) && initWithSpriteFrame(m_frames.front()->getSpriteFrame());
    engine::releaseAndClear(m_reusedImage);
    // Every picture lives in a texture now.
    delete movie;
    if (!ok) {
        return false;
    }
    m_currentIndex = static_cast<int32_t>(m_frames.front()->Index());
    if (m_frames.size() > 1) {
        scheduleUpdate();
    }
    return true;
}

bool CacheGif::initGifData(GIFMovie* movie) {
    const int count = movie->getGifCount();
    for (int index = 0; index < count; ++index) {
        const GifFrame frame = movie->getGifFrameByIndex(static_cast<unsigned int>(index));
        if (frame.m_bm != nullptr && frame.m_bm->isValid()) {
            addGifSpriteFrame(frame);
        }
    }
    return !m_frames.empty();
}

void CacheGif::addGifSpriteFrame(const GifFrame& frame) {
    const unsigned int index = frame.m_frameData.m_index;
    if (index == 0xFFFFFFFFu) {
        return;
    }
    const bool known = std::any_of(m_frames.begin(), m_frames.end(),
                                   [index](const GifSprieFrame* holder) { return holder->Index() == index; });
    if (known) {
        return;
    }
    auto* holder = new GifSprieFrame();
    holder->setFrameData(frame.m_frameData);
    holder->setSpriteFrame(getGifSpriteFrame(frame.m_bm, static_cast<int>(index)));
    m_frames.push_back(holder);
    // Absurd delays saturate rather than wrap the total.
    const int64_t total = int64_t{m_duration} + frame.m_frameData.m_duration;
    m_duration = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
}

engine::SpriteFrame* CacheGif::getGifSpriteFrame(Bitmap* bm, int index) {
    const std::string name = getGifFrameName(index);
    engine::SpriteFrameCache* frameCache = engine::SpriteFrameCache::getInstance();
    if (engine::SpriteFrame* cached = frameCache->findSpriteFrame(name)) {
        return cached;
    }
    engine::Texture* texture = createTexture(bm, index, true);
    if (texture == nullptr) {
        return nullptr;
    }
    engine::SpriteFrame* frame =
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(engine::Vec2::ZERO, texture->getContentSize()));
    frameCache->addSpriteFrame(frame, name);
    return frame;
}

void CacheGif::updateGif(unsigned int ms) {
    // One subtraction only: after a step longer than the whole animation no
    // frame qualifies and the picture stays until the position is back in
    // range. The engine never passes more than a second; the clamps only keep
    // the arithmetic in range.
    int64_t position = int64_t{m_progress} + std::min<unsigned int>(ms, 1u << 30);
    if (position > m_duration) {
        position -= m_duration;
    }
    m_progress = static_cast<int32_t>(std::min<int64_t>(position, std::numeric_limits<int32_t>::max()));
    int64_t elapsed = 0;
    for (const GifSprieFrame* holder : m_frames) {
        elapsed += holder->Duration();
        if (elapsed >= m_progress) {
            const auto index = static_cast<int32_t>(holder->Index());
            if (index != m_currentIndex && holder->getSpriteFrame() != nullptr) {
                setSpriteFrame(holder->getSpriteFrame());
            }
            m_currentIndex = index;
            return;
        }
    }
}

std::string CacheGif::getGifFrameName(int index) {
    return m_gif_fullpath + "_" + std::to_string(index);
}
