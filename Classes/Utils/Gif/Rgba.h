#pragma once
// One canvas pixel, laid out as an RGBA8888 texture expects it in memory.

#include <cstdint>

// Four unsigned bytes in memory order red, green, blue, alpha. The
// constructor and setColor take their arguments alpha first, as the
// compositing code reads colours out of GIF maps as (opaque, r, g, b).
struct Rgba {
    uint8_t red;
    uint8_t green;
    uint8_t blue;
    uint8_t alpha;

    // Fully transparent black (0, 0, 0, 0).
    Rgba() : red(0), green(0), blue(0), alpha(0) {}
    Rgba(const Rgba& other) = default;
    // Note the order: alpha, red, green, blue.
    Rgba(uint8_t a, uint8_t r, uint8_t g, uint8_t b) : red(r), green(g), blue(b), alpha(a) {}

    Rgba& operator=(const Rgba& other) = default;

    // Sets all four channels; the order is alpha, red, green, blue.
    void setColor(uint8_t a, uint8_t r, uint8_t g, uint8_t b) {
        red = r;
        green = g;
        blue = b;
        alpha = a;
    }

    bool operator==(const Rgba& other) const {
        return red == other.red && green == other.green && blue == other.blue && alpha == other.alpha;
    }
    bool operator!=(const Rgba& other) const { return !(*this == other); }
};

static_assert(sizeof(Rgba) == 4, "Rgba must match the RGBA8888 texture layout");
