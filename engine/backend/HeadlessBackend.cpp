/*
 * Renders into a surface in memory and copies it out as RGBA on request. create() is the only way
 * to get an object, so the other methods can rely on a surface and renderer being there.
 */
#include "engine/backend/HeadlessBackend.h"

#include <SDL.h>

#include <cstring>

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<HeadlessBackend> HeadlessBackend::create(const Size& frameSize) {
    // Fractions are cut off before the check, so a width of 0.5 becomes 0 and is refused.
    const int w = static_cast<int>(frameSize.width), h = static_cast<int>(frameSize.height);
    if (w <= 0 || h <= 0) {
        log("headless: bad frame size %dx%d", w, h);
        return nullptr;
    }
    // Owned from the start, so an early return frees whatever was already made.
    std::unique_ptr<HeadlessBackend> backend(new HeadlessBackend());
    backend->_surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!backend->_surface) {
        log("headless: cannot create a %dx%d surface: %s", w, h, SDL_GetError());
        return nullptr;
    }
    backend->_renderer = SDL_CreateSoftwareRenderer(backend->_surface);
    if (!backend->_renderer) {
        log("headless: cannot create the software renderer: %s", SDL_GetError());
        return nullptr;
    }
    return backend;
}

HeadlessBackend::~HeadlessBackend() {
    // The renderer draws into the surface, so it has to go first.
    if (_renderer) {
        SDL_DestroyRenderer(_renderer);
    }
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
}

Size HeadlessBackend::getFrameSize() const {
    return Size(static_cast<float>(_surface->w), static_cast<float>(_surface->h));
}

bool HeadlessBackend::readFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
    SDL_Surface* copy = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!copy) {
        return false;
    }
    width = copy->w;
    height = copy->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Rows are copied singly because a surface's pitch may be larger than width times 4, while the
    // result is tightly packed.
    for (int y = 0; y < height; ++y) {
        std::memcpy(rgba.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<uint8_t*>(copy->pixels) + static_cast<size_t>(y) * copy->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_FreeSurface(copy);
    return true;
}

bool HeadlessBackend::openUrl(const std::string&) {
    return true;
}

}  // namespace engine
