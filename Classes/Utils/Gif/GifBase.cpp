#include "Utils/Gif/GifBase.h"

#include "Utils/Gif/Bitmap.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"

engine::Texture* GifBase::createTexture(Bitmap* bm, int index, bool useCache) {
    const std::string key = getGifFrameName(index);
    engine::TextureCache* cache = engine::TextureCache::getInstance();
    if (useCache) {
        if (engine::Texture* cached = cache->getTextureForKey(key)) {
            return cached;
        }
    }
    if (bm == nullptr || !bm->isValid() || index == -1) {
        return nullptr;
    }
    // A new image is auto-released: the pool drops it after this frame. The
    // texture copies the pixels, so a reused image can be refilled at once.
    engine::Image* image = m_reusedImage != nullptr ? m_reusedImage : engine::Image::create();
    const bool made =
        image != nullptr &&
        image->initWithRawData(reinterpret_cast<const uint8_t*>(bm->getRGBA()), bm->getPixelLenth() * sizeof(Rgba),
                               static_cast<int>(bm->m_width), static_cast<int>(bm->m_hight), 8, false);
    if (!made) {
        return nullptr;
    }
    cache->removeTextureForKey(key);
    return cache->addImage(image, key);
}

std::string GifBase::getGifFrameName(int /*index*/) {
    return m_gif_fullpath;
}

void GifBase::update(float dt) {
    // Negative or NaN steps are no time at all.
    if (dt >= 0.0f && dt <= 1.0f) {
        updateGif(static_cast<unsigned int>(dt * 1000.0f));
    }
}
