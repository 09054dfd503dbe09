#pragma once
// A screen-sized canvas of RGBA pixels that GIF frames are composited onto.

#include <cstddef>
#include <cstdint>

#include "Utils/Gif/Rgba.h"

// Row-major pixels, top row first, no row padding. The pixel buffer is owned,
// comes from malloc and is uninitialised until someone erases or draws it.
class Bitmap {
public:
    // Width and height 0, no pixel buffer.
    Bitmap();
    // Frees the pixel buffer.
    virtual ~Bitmap();

    Bitmap(const Bitmap&) = delete;
    Bitmap& operator=(const Bitmap&) = delete;

    // Allocates m_width x m_hight pixels for a bitmap without data; asserts
    // that there is no buffer yet and that the size is not zero. When the
    // memory cannot be had, the bitmap simply stays without data.
    void allocateBitmap();
    // Frees the pixel buffer, if any; width and height stay.
    void resetBitmap();

    // True when a pixel buffer is present.
    bool hasData() const { return m_data != nullptr; }
    // True when both sides are non-zero and a pixel buffer is present.
    bool isValid() const { return m_width != 0 && m_hight != 0 && m_data != nullptr; }
    // Number of pixels, width x height, computed without overflow. The name is
    // spelled so on purpose: the game's interface names it so.
    size_t getPixelLenth() const { return static_cast<size_t>(m_width) * m_hight; }
    // The pixel buffer (null if none); owned by the bitmap.
    Rgba* getRGBA() const { return m_data; }
    // Address of pixel (x, y); the caller keeps x and y inside the bitmap.
    Rgba* getAddr(uint32_t x, uint32_t y) const { return m_data + static_cast<size_t>(y) * m_width + x; }

    // Fills every pixel with c. A colour that is not fully opaque is first
    // premultiplied as (component x alpha) >> 8; alpha stays.
    void eraseColor(Rgba c);
    // Exchanges buffers and sizes with another bitmap; no pixel is copied.
    void swap(Bitmap& other);

    uint32_t m_width;
    uint32_t m_hight;  // the height; spelled so on purpose: the game's interface names it so
    Rgba* m_data;
};
