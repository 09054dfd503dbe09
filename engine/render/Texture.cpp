/*
 * Keeps a picture as an ARGB surface in memory and derives SDL textures from it on demand: one
 * full upload, and a small list of pre-scaled copies. Both are bound to a renderer and stamped
 * with the global upload generation. Before use, a differing renderer or stamp makes them be
 * dropped and built again from the surface. New pixels enter through adoptNativeSurface, which
 * discards everything derived from the old ones.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Image.h"

namespace engine {
namespace {
// Bumped whenever a renderer is destroyed: SDL frees that renderer's textures,
// so uploads from an older generation must not be touched again.
uint64_t g_uploadGeneration = 1;
}  // namespace

Texture* Texture::createWithImage(const Image* image) {
    return createAndInit(new Texture(), [&](Texture* t) { return t->initWithImage(image); });
}

Texture::~Texture() {
    releaseScaledCopies();
    releaseUpload();
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
}

bool Texture::initWithImage(const Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        return false;
    }
    // This surface only borrows the image's pixels, with rows packed at width * 4 bytes, so the
    // image must outlive it. The conversion in initWithSurface makes the texture's own copy before
    // the wrapper is freed.
    SDL_Surface* rgba =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image->getData()), image->getWidth(),
                                           image->getHeight(), 32, image->getWidth() * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!rgba) {
        return false;
    }
    const bool ok = initWithSurface(rgba);
    SDL_FreeSurface(rgba);
    return ok;
}

SDL_Surface* Texture::toNativeSurface(SDL_Surface* surface) {
    // Converting once here keeps every later blit on the software renderer a
    // same-format copy.
    return surface ? SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
}

// Takes ownership of native in every case: a surface of another format is freed here, so the
// caller must not free it after a failure.
Texture* Texture::createWithNativeSurface(SDL_Surface* native) {
    if (!native || native->format->format != SDL_PIXELFORMAT_ARGB8888) {
        if (native) {
            SDL_FreeSurface(native);
        }
        return nullptr;
    }
    return createAndInit(new Texture(), [native](Texture* t) {
        t->adoptNativeSurface(native);
        return true;
    });
}

bool Texture::initWithSurface(SDL_Surface* surface) {
    if (!surface) {
        return false;
    }
    SDL_Surface* native = toNativeSurface(surface);
    if (!native) {
        log("Texture: cannot convert surface: %s", SDL_GetError());
        return false;
    }
    adoptNativeSurface(native);
    return true;
}

void Texture::adoptNativeSurface(SDL_Surface* native) {
    // Derived textures still show the old pixels, and getSdlTexture would go on returning them if
    // they were kept.
    releaseUpload();
    releaseScaledCopies();
    if (_surface) {
        SDL_FreeSurface(_surface);
    }
    _surface = native;
    _width = native->w;
    _height = native->h;
}

Image* Texture::newImage() const {
    if (!_surface) {
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(_surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        return nullptr;
    }
    Image* image = Image::create();
    std::vector<uint8_t> bytes(static_cast<size_t>(_width) * _height * 4);
    // Copied row by row because a surface's pitch may be larger than width * 4, while the image
    // data is tightly packed.
    for (int y = 0; y < _height; ++y) {
        std::memcpy(bytes.data() + static_cast<size_t>(y) * _width * 4,
                    static_cast<uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(_width) * 4);
    }
    SDL_FreeSurface(rgba);
    image->initWithRawData(bytes.data(), bytes.size(), _width, _height);
    return image;
}

SDL_Texture* Texture::getSdlTexture(SDL_Renderer* renderer) {
    if (_uploaded && (_uploadedFor != renderer || _uploadGeneration != g_uploadGeneration)) {
        releaseUpload();
    }
    if (!_uploaded && _surface && renderer) {
        _uploaded = SDL_CreateTextureFromSurface(renderer, _surface);
        if (!_uploaded) {
            log("Texture: upload failed: %s", SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(_uploaded, SDL_BLENDMODE_BLEND);
        _uploadedFor = renderer;
        _uploadGeneration = g_uploadGeneration;
        // A new SDL texture starts at full alpha. If an old 128 were still remembered here, the
        // next applyAlphaMod(128) would be skipped and the picture drawn opaque.
        _alphaMod = 255;
    }
    return _uploaded;
}

void Texture::applyAlphaMod(uint8_t alpha) {
    if (_uploaded && alpha != _alphaMod) {
        SDL_SetTextureAlphaMod(_uploaded, alpha);
        _alphaMod = alpha;
    }
}

SDL_Texture* Texture::getScaledCopy(SDL_Renderer* renderer, int x, int y, int w, int h, int dstW, int dstH,
                                    uint8_t alpha) {
    if (!_surface || !renderer || dstW <= 0 || dstH <= 0 || w <= 0 || h <= 0) {
        return nullptr;
    }
    if (_scaledFor != renderer || _scaledGeneration != g_uploadGeneration) {
        // Must run before the new stamp is stored: releaseScaledCopies compares the old stamp to
        // decide whether the copies still exist to be destroyed.
        releaseScaledCopies();
        _scaledFor = renderer;
        _scaledGeneration = g_uploadGeneration;
    }
    for (ScaledCopy& copy : _scaled) {
        // Alpha is not part of the match, so a fading sprite reuses one copy and only its alpha is
        // updated.
        if (copy.x == x && copy.y == y && copy.w == w && copy.h == h && copy.dstW == dstW && copy.dstH == dstH) {
            if (copy.alpha != alpha) {
                SDL_SetTextureAlphaMod(copy.texture, alpha);
                copy.alpha = alpha;
            }
            return copy.texture;
        }
    }
    // A sprite whose size keeps changing would fill the list: start over.
    constexpr size_t kMaxCopies = 32;
    // All copies go at once when a 33rd is needed, so a returned texture is for immediate drawing
    // and must not be kept across calls.
    if (_scaled.size() >= kMaxCopies) {
        releaseScaledCopies();
    }
    SDL_Surface* scaled = SDL_CreateRGBSurfaceWithFormat(0, dstW, dstH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!scaled) {
        return nullptr;
    }
    SDL_Rect src{x, y, w, h};
    SDL_Rect dst{0, 0, dstW, dstH};
    SDL_Texture* texture = nullptr;
    // The stretch needs both surfaces in the same 32-bit format, which holds because _surface is
    // always ARGB8888. On failure the result is null and the caller draws unscaled source pixels
    // through SDL.
    if (SDL_SoftStretchLinear(_surface, &src, scaled, &dst) == 0) {
        texture = SDL_CreateTextureFromSurface(renderer, scaled);
    }
    SDL_FreeSurface(scaled);
    if (!texture) {
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureAlphaMod(texture, alpha);
    _scaled.push_back({x, y, w, h, dstW, dstH, texture, alpha});
    return texture;
}

void Texture::releaseScaledCopies() {
    // Copies from an older generation were already freed along with their renderer, so they are
    // just forgotten; destroying them would free them twice.
    if (_scaledGeneration == g_uploadGeneration) {
        for (ScaledCopy& copy : _scaled) {
            SDL_DestroyTexture(copy.texture);
        }
    }
    _scaled.clear();
}

void Texture::releaseUpload() {
    if (_uploaded && _uploadGeneration == g_uploadGeneration) {
        SDL_DestroyTexture(_uploaded);
    }
    // Cleared even when nothing was destroyed, so that the next getSdlTexture uploads afresh.
    _uploaded = nullptr;
    _uploadedFor = nullptr;
}

void Texture::invalidateUploads() {
    // No texture is visited here; each one finds its stamp out of date the next time it is used or
    // released.
    ++g_uploadGeneration;
}

}  // namespace engine
