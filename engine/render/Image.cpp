/*
 * Turns encoded pictures, from a file or from memory, into tightly packed RGBA rows, and writes
 * such rows back as PNG. Both encoded routes meet in decodeChecked, which reads the header,
 * refuses bad sizes and only then calls the decoder for that format; surfaceToRgba copies the
 * result into the image. Raw pixels skip the decoders and are only checked for length and, if
 * asked, converted to straight alpha.
 */
#include "engine/render/Image.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ImageHeader.h"

namespace engine {
namespace {

// Copies any SDL surface into straight RGBA bytes.
bool surfaceToRgba(SDL_Surface* surface, std::vector<uint8_t>& out, int& width, int& height) {
    // On a little-endian machine this format lies in memory as the bytes R, G, B, A.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
    if (!rgba) {
        return false;
    }
    width = rgba->w;
    height = rgba->h;
    out.resize(static_cast<size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y) {
        // Copied row by row because a surface's pitch may include padding beyond width * 4, while
        // the output has none.
        std::memcpy(out.data() + static_cast<size_t>(y) * width * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(width) * 4);
    }
    SDL_FreeSurface(rgba);
    return true;
}

// The decoder of exactly that format. The library's own choice sniffs the
// content in an order of its own (a drawing's text inside a WebP file wins
// over the WebP signature), so it could decode a size that was never checked.
SDL_Surface* decodeAs(ImageFormat format, SDL_RWops* rw) {
    switch (format) {
        case ImageFormat::Png:
            return IMG_LoadPNG_RW(rw);
        case ImageFormat::Jpeg:
            return IMG_LoadJPG_RW(rw);
        case ImageFormat::Gif:
            return IMG_LoadGIF_RW(rw);
        case ImageFormat::Bmp:
            return IMG_LoadBMP_RW(rw);
        case ImageFormat::Webp:
            return IMG_LoadWEBP_RW(rw);
        case ImageFormat::Unknown:
            break;
    }
    return nullptr;
}

// Decodes encoded bytes after checking their header: only the formats whose
// stated size can be read first, and only sizes within kMaxSide, reach the
// decoder of that format. On failure, reason says why.
SDL_Surface* decodeChecked(const void* data, size_t length, std::string& reason) {
    // The upper bound exists because SDL takes the length as an int; a larger value would not
    // survive the cast below.
    if (data == nullptr || length == 0 || length > static_cast<size_t>(INT32_MAX)) {
        reason = "no data";
        return nullptr;
    }
    ImageHeader header;
    if (!readImageHeader(static_cast<const uint8_t*>(data), length, header)) {
        reason = "not a PNG, JPEG, GIF, BMP or WebP picture with a readable header";
        return nullptr;
    }
    // A side of 4096 passes and 4097 is refused, which limits the RGBA copy of a picture with the
    // stated size to 64 MiB.
    if (header.width <= 0 || header.height <= 0 || header.width > Image::kMaxSide || header.height > Image::kMaxSide) {
        reason = "stated size " + std::to_string(header.width) + "x" + std::to_string(header.height) +
                 " is outside 1 to " + std::to_string(Image::kMaxSide) + " pixels a side";
        return nullptr;
    }
    // Reads the caller's bytes in place, so they must stay valid until decoding ends.
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(length));
    if (!rw) {
        reason = SDL_GetError();
        return nullptr;
    }
    SDL_Surface* surface = decodeAs(header.format, rw);
    // The format-specific loaders leave the stream open, so it is closed here whether or not
    // decoding worked.
    SDL_RWclose(rw);
    if (!surface) {
        reason = IMG_GetError();
    }
    return surface;
}

}  // namespace

Image* Image::create() {
    return createAndInit(new Image(), [](Image*) { return true; });
}

Image* Image::createWithFile(const std::string& name) {
    return createAndInit(new Image(), [&](Image* i) { return i->initWithImageFile(name); });
}

void Image::prepareDecoders() {
    // A static local is initialised once even if several threads arrive together. GIF and BMP have
    // no flag to pass.
    static const int prepared = IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG | IMG_INIT_WEBP);
    (void)prepared;
}

SDL_Surface* Image::decodeFile(const std::string& path, std::string& reason) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The buffer iterators do not change the stream's state, so this catches a file that failed to
    // open. An empty file gets past it and is refused by decodeChecked as "no data".
    if (!in.good() && !in.eof()) {
        reason = "cannot read the file";
        return nullptr;
    }
    return decodeChecked(bytes.data(), bytes.size(), reason);
}

bool Image::initWithImageFile(const std::string& name) {
    const std::string path = FileUtils::getInstance()->getFullPath(name);
    if (path.empty()) {
        log("Image: file not found: %s", name.c_str());
        return false;
    }
    std::string reason;
    SDL_Surface* surface = decodeFile(path, reason);
    if (!surface) {
        log("Image: cannot decode %s: %s", name.c_str(), reason.c_str());
        return false;
    }
    const bool ok = surfaceToRgba(surface, _pixels, _width, _height);
    SDL_FreeSurface(surface);
    if (!ok) {
        log("Image: cannot convert %s: %s", name.c_str(), SDL_GetError());
    }
    return ok;
}

// Unlike the file version this logs nothing: the reason is dropped and the caller learns only that
// it failed. A failed decode leaves the current pixels as they were.
bool Image::initWithImageData(const void* data, size_t length) {
    std::string reason;
    SDL_Surface* surface = decodeChecked(data, length, reason);
    if (!surface) {
        return false;
    }
    const bool ok = surfaceToRgba(surface, _pixels, _width, _height);
    SDL_FreeSurface(surface);
    return ok;
}

bool Image::initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent,
                            bool premultiplied) {
    // Widening to size_t before multiplying avoids int overflow. Surplus data is accepted and
    // ignored: a 2x2 picture needs 16 bytes, so 20 will do and the first 16 are used.
    if (!data || width <= 0 || height <= 0 || bitsPerComponent != 8 ||
        length < static_cast<size_t>(width) * height * 4) {
        log("Image: raw data does not fit %dx%d at %d bits", width, height, bitsPerComponent);
        return false;
    }
    _width = width;
    _height = height;
    _pixels.assign(data, data + static_cast<size_t>(width) * height * 4);
    if (premultiplied) {
        for (size_t i = 0; i < _pixels.size(); i += 4) {
            const unsigned a = _pixels[i + 3];
            // Alpha 0 would divide by zero and has no colour to recover; alpha 255 needs no
            // change.
            if (a != 0 && a != 255) {
                for (size_t c = 0; c < 3; ++c) {
                    // Adding a / 2 rounds to nearest: 64 at alpha 128 gives (16320 + 64) / 128 =
                    // 128. A channel above its alpha is capped: 200 at alpha 100 works out at 510
                    // and becomes 255.
                    _pixels[i + c] = static_cast<uint8_t>(std::min(255u, (_pixels[i + c] * 255u + a / 2) / a));
                }
            }
        }
    }
    return true;
}

uint32_t Image::getPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height) {
        return 0;
    }
    const uint8_t* p = _pixels.data() + (static_cast<size_t>(y) * _width + x) * 4;
    // Red takes the top byte and alpha the lowest, so opaque red reads 0xFF0000FF.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

bool Image::saveToFile(const std::string& path) const {
    if (_pixels.empty()) {
        return false;
    }
    // The surface borrows _pixels without copying, so freeing it later leaves them intact. The
    // cast is there because SDL takes a non-const pointer; saving only reads.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(_pixels.data()), _width, _height, 32,
                                                              _width * 4, SDL_PIXELFORMAT_ABGR8888);
    if (!surface) {
        return false;
    }
    const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
    if (!ok) {
        log("Image: cannot write %s: %s", path.c_str(), IMG_GetError());
    }
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace engine
