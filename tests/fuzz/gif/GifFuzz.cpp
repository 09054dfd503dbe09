// Opens arbitrary bytes as a GIF and, when a movie results, composites every
// frame in order and then the pictures at several play times, reading every
// pixel so that AddressSanitizer sees any access outside the canvas.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "Utils/Gif/Bitmap.h"
#include "Utils/Gif/GIFMovie.h"
#include "Utils/Gif/GifUtils.h"

namespace {

uint32_t g_sink = 0;

// Reads the whole canvas; a canvas that does not match the movie's screen
// is a fault in its own right.
void readCanvas(GIFMovie& movie, const Bitmap* bm) {
    if (bm == nullptr) {
        return;
    }
    if (!bm->isValid() || static_cast<int32_t>(bm->m_width) != movie.width() ||
        static_cast<int32_t>(bm->m_hight) != movie.height()) {
        std::fprintf(stderr, "canvas does not match the screen\n");
        std::abort();
    }
    const Rgba* pixels = bm->getRGBA();
    uint32_t sum = 0;
    for (size_t i = 0; i < bm->getPixelLenth(); ++i) {
        sum += pixels[i].red ^ pixels[i].alpha;
    }
    g_sink += sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (data == nullptr || size == 0) {
        return 0;
    }
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr) {
        return 0;
    }
    GifUtils::isGifFile(file);
    std::unique_ptr<GIFMovie> movie(GIFMovie::create(file));
    if (!movie) {
        return 0;
    }
    const int count = movie->getGifCount();
    for (int i = 0; i < count; ++i) {
        readCanvas(*movie, movie->getGifFrameByIndex(static_cast<unsigned int>(i)).m_bm);
    }
    if (movie->getGifFrameByIndex(static_cast<unsigned int>(count)).m_bm != nullptr) {
        std::abort();
    }
    const uint32_t duration = movie->duration();
    const uint32_t times[] = {
        0,           1, duration / 3, duration / 2, duration - 1, duration, duration + 1, duration * 2 + 7, 0xFFFFFFFEu,
        0xFFFFFFFFu, 0};
    for (uint32_t t : times) {
        movie->setTime(t);
        readCanvas(*movie, movie->bitmap());
    }
    for (uint32_t step = 0; step < 8; ++step) {
        movie->appendTime(step * 37);
        readCanvas(*movie, movie->bitmap());
    }
    return 0;
}
