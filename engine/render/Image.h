#pragma once
// A picture in memory: 8-bit RGBA pixels, rows from the top, not
// premultiplied. Loaded from PNG, JPEG, GIF (its first frame), BMP or WebP,
// or made from raw pixels; saved as PNG. Encoded pictures are checked from
// their header before decoding: one that states more than kMaxSide pixels in
// either direction is refused without being decoded (a small file can claim
// a picture of many gigabytes), as is a format whose size cannot be read first.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

struct SDL_Surface;

namespace engine {

class Image : public Ref {
public:
    // Largest width and height of a decoded picture.
    static constexpr int kMaxSide = 4096;

    // An empty image; fill it with one of the init functions.
    static Image* create();
    // Sets up the picture decoders once; call before decoding on several
    // threads at once (the init functions are then safe to run side by side
    // on different images).
    static void prepareDecoders();
    // Decodes a picture file (a full path) into a new SDL surface of the
    // decoder's format, checking its header first as initWithImageFile does;
    // null with the reason on failure. Pure pixel work: safe on any thread
    // once prepareDecoders has run. The caller frees the surface.
    static SDL_Surface* decodeFile(const std::string& path, std::string& reason);
    // Loads the named file through the resource search paths. Returns null
    // (and logs one line naming the file) when it is missing or unreadable.
    static Image* createWithFile(const std::string& name);

    // Loads a file found through the search paths; false (with a log line
    // naming it and the reason) on failure or a stated size over kMaxSide.
    bool initWithImageFile(const std::string& name);
    // Decodes encoded image bytes (PNG and the like); false on failure or
    // when the header states a size over kMaxSide.
    bool initWithImageData(const void* data, size_t length);
    // Copies raw pixels of width x height. Only 8 bits per component is
    // supported; premultiplied pixels are converted back to straight alpha.
    // False when the sizes do not fit the data.
    bool initWithRawData(const uint8_t* data, size_t length, int width, int height, int bitsPerComponent = 8,
                         bool premultiplied = false);

    int getWidth() const { return _width; }
    int getHeight() const { return _height; }
    // RGBA bytes, width * height * 4 of them.
    const uint8_t* getData() const { return _pixels.data(); }
    uint8_t* getMutableData() { return _pixels.data(); }
    size_t getDataLength() const { return _pixels.size(); }
    // The RGBA value at (x, y), y from the top; 0 outside the image.
    uint32_t getPixel(int x, int y) const;

    // Writes the image as a PNG file (a full path); false on failure.
    bool saveToFile(const std::string& path) const;

private:
    Image() = default;
    int _width = 0;
    int _height = 0;
    std::vector<uint8_t> _pixels;
};

}  // namespace engine
