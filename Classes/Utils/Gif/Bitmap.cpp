/*
 * Manages a malloc'd pixel buffer sized from the public width and height, which must be set before
 * allocating and kept while it exists.
 */
#include "Utils/Gif/Bitmap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "Utils/GameAssert.h"

Bitmap::Bitmap() : m_width(0), m_hight(0), m_data(nullptr) {}

Bitmap::~Bitmap() {
    resetBitmap();
}

void Bitmap::allocateBitmap() {
    // clang-format off
    GAME_ASSERT("Classes/Utils/Gif/Bitmap", m_data == NULL && m_width * m_hight > 0);
    // clang-format on
    const size_t pixels = getPixelLenth();
    // A wrapped byte count would yield too small a buffer, so m_data stays null.
    if (pixels > SIZE_MAX / sizeof(Rgba)) {
        return;
    }
    m_data = static_cast<Rgba*>(std::malloc(pixels * sizeof(Rgba)));
}

void Bitmap::resetBitmap() {
    std::free(m_data);
    // Null lets allocateBitmap run again and makes a second reset harmless.
    m_data = nullptr;
}

void Bitmap::eraseColor(Rgba c) {
    if (m_data == nullptr) {
        return;
    }
    if (c.alpha != 255) {
        // For example, red 200 at alpha 128 becomes 25600 >> 8 = 100.
        c.red = static_cast<uint8_t>((c.red * c.alpha) >> 8);
        c.green = static_cast<uint8_t>((c.green * c.alpha) >> 8);
        c.blue = static_cast<uint8_t>((c.blue * c.alpha) >> 8);
    }
    std::fill(m_data, m_data + getPixelLenth(), c);
}

void Bitmap::swap(Bitmap& other) {
    std::swap(m_data, other.m_data);
    std::swap(m_width, other.m_width);
    std::swap(m_hight, other.m_hight);
}
