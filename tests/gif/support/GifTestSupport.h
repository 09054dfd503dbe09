#pragma once
// Shorthands the GIF suites share: opening encoded bytes as a movie and
// reading canvas pixels.

#include <memory>
#include <vector>

#include "GifFileWriter.h"
#include "Utils/Gif/Bitmap.h"
#include "Utils/Gif/GIFMovie.h"
#include "Utils/Gif/Rgba.h"

namespace giftest {

// The movie decoded from bytes, or null where GIFMovie::create refuses them.
inline std::unique_ptr<GIFMovie> openMovie(const std::vector<uint8_t>& bytes) {
    return std::unique_ptr<GIFMovie>(GIFMovie::create(openBytes(bytes)));
}

inline std::unique_ptr<GIFMovie> openMovie(const Gif& gif) {
    return openMovie(encode(gif));
}

inline Rgba pixelAt(const Bitmap* bm, uint32_t x, uint32_t y) {
    return *bm->getAddr(x, y);
}

inline Rgba opaque(uint8_t r, uint8_t g, uint8_t b) {
    return Rgba(255, r, g, b);
}

inline const Rgba kClear = Rgba();

}  // namespace giftest
