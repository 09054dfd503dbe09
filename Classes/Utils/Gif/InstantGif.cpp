/*
 * Plays a GIF through one movie: init decodes the file and shows the first canvas, then each
 * update moves the movie's time and makes a new texture only when the picture changed. The canvas
 * belongs to the movie, so it is gone once m_movie is deleted.
 */
#include "Utils/Gif/InstantGif.h"

#include "Utils/Gif/GIFMovie.h"
#include "Utils/Gif/GifUtils.h"
#include "engine/render/TextureCache.h"

namespace {
// Main thread only, like every sprite.
uint32_t s_instanceCounter = 0;
}  // namespace

InstantGif* InstantGif::create(const char* path) {
    return engine::createAndInit(new InstantGif(), [path](InstantGif* gif) { return gif->init(path); });
}

InstantGif::InstantGif() : m_movie(nullptr) {
    ++s_instanceCounter;
    // Resetting here means 0xFFFFFFFF is never handed out as an instance number; the sprite that
    // reaches it gets 0.
    if (s_instanceCounter == 0xFFFFFFFFu) {
        s_instanceCounter = 0;
    }
    m_instanceCount = s_instanceCounter;
}

InstantGif::~InstantGif() {
    delete m_movie;
    // Every index yields the same name, so one removal is enough.
    engine::TextureCache::getInstance()->removeTextureForKey(getGifFrameName(0));
}

bool InstantGif::init(const char* path) {
    return init(GifUtils::openFile(path), path);
}

bool InstantGif::init(FILE* file, const char* path) {
    m_gif_fullpath = path != nullptr ? path : "";
    if (!GifUtils::isGifFile(file)) {
        // Also reached with a null file when opening failed, which closeFile ignores.
        GifUtils::closeFile(file);
        return false;
    }
    delete m_movie;
    m_movie = GIFMovie::create(file);
    if (m_movie == nullptr || m_movie->getGifCount() < 1) {
        return false;
    }
    m_movie->setTime(0);
    if (!initWithTexture(createTexture(m_movie->bitmap(), 0, false))) {
        return false;
    }
    if (m_movie->getGifCount() > 1) {
        scheduleUpdate();
    }
    return true;
}

void InstantGif::updateGif(unsigned int ms) {
    if (m_movie == nullptr || !m_movie->appendTime(ms)) {
        return;
    }
    if (engine::Texture* texture = createTexture(m_movie->bitmap(), 0, false)) {
        setTexture(texture);
    }
}

std::string InstantGif::getGifFrameName(int /*index*/) {
    return m_gif_fullpath + "_instant_" + std::to_string(m_instanceCount);
}
