#pragma once
// Reads the stated pixel size of an encoded picture from its header, before
// any decoding, so a small file that claims an enormous picture can be
// refused instead of having the decoder allocate for it. Knows the formats
// the engine decodes: PNG, JPEG, GIF, BMP and WebP.

#include <cstddef>
#include <cstdint>

namespace engine {

enum class ImageFormat { Unknown, Png, Jpeg, Gif, Bmp, Webp };

struct ImageHeader {
    ImageFormat format = ImageFormat::Unknown;
    // The stated size; for a GIF the larger of its logical screen and its
    // first frame in each direction (the decoder allocates for either).
    int64_t width = 0;
    int64_t height = 0;
};

// Recognises the format by its signature and reads the size. False when the
// format is not one of the five or the header is cut short or states no
// size (a JPEG without a frame header, for example).
bool readImageHeader(const uint8_t* data, size_t length, ImageHeader& header);

}  // namespace engine
