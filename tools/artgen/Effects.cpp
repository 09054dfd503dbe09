/*
 * Supplies the textures, shadows and edge light that the picture code layers onto cairo surfaces.
 * woodSurface and lacquerSurface compute opaque pixels from noise shifted by a seed, so equal
 * arguments give equal textures. paintWithShadow goes through shadowOf, which tints a shape's
 * alpha and softens it with blur. Functions that reach into pixel memory flush the surface first,
 * mark it dirty afterwards and rely on four bytes per pixel. fillWith, bevel and gloss work on the
 * caller's current path instead: fillWith uses it up, the other two leave it in place.
 */
#include "Effects.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#define STB_PERLIN_IMPLEMENTATION
#include <stb/stb_perlin.h>

namespace art {

namespace {

// One horizontal or vertical box-blur pass over the four premultiplied channels.
void boxPass(uint8_t* data, int w, int h, int stride, int radius, bool horizontal) {
    int n = horizontal ? w : h;
    int lines = horizontal ? h : w;
    std::vector<uint32_t> sum(4);
    // Results go back into the same pixels, so the line is copied first; otherwise the window
    // would read values that are already blurred.
    std::vector<uint8_t> line(static_cast<size_t>(n) * 4);
    int window = 2 * radius + 1;
    for (int l = 0; l < lines; ++l) {
        auto px = [&](int i) -> uint8_t* { return horizontal ? data + l * stride + i * 4 : data + i * stride + l * 4; };
        for (int i = 0; i < n; ++i) std::memcpy(&line[static_cast<size_t>(i) * 4], px(i), 4);
        std::fill(sum.begin(), sum.end(), 0);
        auto at = [&](int i, int c) -> uint32_t {
            if (i < 0 || i >= n)
                return 0;  // outside the picture is transparent
            return line[static_cast<size_t>(i) * 4 + c];
        };
        // Fills the window for pixel 0. From then on each step adds one pixel and drops one, so
        // the cost per pixel does not grow with radius. At radius 1, a row of 0, 0, 255, 0, 0
        // becomes 0, 85, 85, 85, 0.
        for (int i = -radius; i <= radius; ++i)
            for (int c = 0; c < 4; ++c) sum[c] += at(i, c);
        for (int i = 0; i < n; ++i) {
            uint8_t* p = px(i);
            for (int c = 0; c < 4; ++c) {
                // Half a window is added to round to nearest. The sum is at most 255 × window, so
                // the result fits in a byte.
                p[c] = static_cast<uint8_t>((sum[c] + window / 2) / window);
                sum[c] += at(i + radius + 1, c);
                sum[c] -= at(i - radius, c);
            }
        }
    }
}

float noise(float x, float y, float z) {
    return stb_perlin_noise3(x, y, z, 0, 0, 0);
}

uint32_t packOpaque(const Rgb& c) {
    // Clamping matters because shading can push a channel over 1: 1.05 would become 268 and spill
    // into the neighbouring bits. The alpha of c is ignored; at full alpha, premultiplied and
    // plain colour are the same.
    auto b = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255.0)); };
    return 0xff000000u | (b(c.r) << 16) | (b(c.g) << 8) | b(c.b);
}

}  // namespace

void blur(cairo_surface_t* s, int radius) {
    if (radius <= 0)
        return;
    cairo_surface_flush(s);
    uint8_t* data = cairo_image_surface_get_data(s);
    int w = widthOf(s), h = heightOf(s), stride = cairo_image_surface_get_stride(s);
    // Three box blurs come close to a Gaussian and spread 3 × r pixels. Radius 4 gives r = 2 and a
    // reach of 6; radius 1 and 3 both give r = 1 and a reach of 3. Shapes need that much clear
    // margin, or the blur is cut off at the surface edge.
    int r = std::max(1, radius / 2);
    for (int pass = 0; pass < 3; ++pass) {
        boxPass(data, w, h, stride, r, true);
        boxPass(data, w, h, stride, r, false);
    }
    cairo_surface_mark_dirty(s);
}

Surface shadowOf(cairo_surface_t* shape, int radius, const Rgb& color) {
    Surface out = newSurface(widthOf(shape), heightOf(shape));
    {
        Context cr = draw(out.get());
        setColor(cr.get(), color);
        // The shape acts as a mask, so only its alpha counts, multiplied by the alpha of color;
        // its own colours do not show.
        cairo_mask_surface(cr.get(), shape, 0, 0);
    }
    blur(out.get(), radius);
    return out;
}

void paintWithShadow(cairo_t* dest, cairo_surface_t* shape, double x, double y, double dx, double dy, int radius,
                     const Rgb& shadow) {
    Surface sh = shadowOf(shape, radius, shadow);
    paintSurface(dest, sh.get(), x + dx, y + dy);
    paintSurface(dest, shape, x, y);
}

Surface woodSurface(int w, int h, const WoodTone& tone, uint32_t seed, bool acrossGrain) {
    Surface s = newSurface(w, h);
    cairo_surface_flush(s.get());
    uint8_t* data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    // Grain follows the longer side, and a square counts as wide: 100 × 200 has it running down,
    // 200 × 200 across. acrossGrain turns it by a quarter.
    bool alongX = (w >= h) != acrossGrain;
    // Seeds pick a far-away region of the noise field, so every piece differs.
    double ox = (seed % 997) * 13.37, oy = ((seed / 997) % 991) * 7.91 + seed * 0.173;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double u = alongX ? x : y;  // along the grain
            double v = alongX ? y : x;  // across the grain
            double warp = noise(static_cast<float>(u * 0.006 + ox), static_cast<float>(v * 0.02 + oy), 0.5f);
            double wave = noise(static_cast<float>(u * 0.03 + ox), static_cast<float>(oy), 1.5f);
            // Rings repeat every 9 pixels across the grain at ringScale 1. The noise terms bend
            // them, more strongly with a larger figure. ring can be negative, and floor still
            // leaves f between 0 and 1: -0.3 gives 0.7.
            double ring = v / (9.0 * tone.ringScale) + warp * 3.2 * tone.figure + wave * 0.6 * tone.figure;
            double f = ring - std::floor(ring);
            // Late wood: a narrow dark band in every ring, with a soft edge on both
            // sides (the second term is the band of the previous ring).
            double band = std::exp(-std::pow((f - 0.85) / 0.09, 2)) + std::exp(-std::pow((f + 0.15) / 0.09, 2));
            // The low frequency along the grain and the high one across it stretch the noise into
            // fine streaks.
            double fibre = noise(static_cast<float>(u * 0.08 + ox), static_cast<float>(v * 1.1 + oy), 2.5f);
            double t = std::clamp(band * 0.55 + fibre * 0.22 + 0.12, 0.0, 1.0);
            Rgb c = mix(tone.light, tone.dark, t);
            uint32_t px = packOpaque(c);
            std::memcpy(data + y * stride + x * 4, &px, 4);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

Surface lacquerSurface(int w, int h, const Rgb& top, const Rgb& bottom, uint32_t seed) {
    Surface s = newSurface(w, h);
    cairo_surface_flush(s.get());
    uint8_t* data = cairo_image_surface_get_data(s.get());
    int stride = cairo_image_surface_get_stride(s.get());
    double ox = (seed % 1009) * 5.3;
    for (int y = 0; y < h; ++y) {
        // Runs from 0 in the first row to 1 in the last; a single row would otherwise divide by
        // zero.
        double t = h > 1 ? static_cast<double>(y) / (h - 1) : 0;
        Rgb base = mix(top, bottom, t);
        for (int x = 0; x < w; ++x) {
            // Noise varies 25 times faster down than across, which gives faint horizontal streaks
            // that change the brightness by about 5 percent at most.
            double n = noise(static_cast<float>(x * 0.01 + ox), static_cast<float>(y * 0.25), 0.25f);
            uint32_t px = packOpaque(shade(base, 1.0 + n * 0.05));
            std::memcpy(data + y * stride + x * 4, &px, 4);
        }
    }
    cairo_surface_mark_dirty(s.get());
    return s;
}

void fillWith(cairo_t* cr, cairo_surface_t* src, double x, double y) {
    cairo_save(cr);
    cairo_set_source_surface(cr, src, x, y);
    // This consumes the path, and cairo_restore does not bring it back, so a caller that needs the
    // outline again must copy it first.
    cairo_fill(cr);
    cairo_restore(cr);
}

void bevel(cairo_t* cr, double top, double bottom, double width, double strength) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, bottom);
    addStop(g, 0.0, {1, 1, 1, strength});
    addStop(g, 0.45, {1, 1, 1, 0});
    addStop(g, 0.55, {0, 0, 0, 0});
    addStop(g, 1.0, {0, 0, 0, strength * 0.9});
    cairo_set_source(cr, g);
    // The stroke is centred on the path and the clip removes its outer half, so it is drawn twice
    // as wide: a width of 3 strokes 6 and shows 3 inside the edge.
    cairo_set_line_width(cr, width * 2);
    cairo_stroke_preserve(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

void gloss(cairo_t* cr, double top, double height, double strength) {
    cairo_save(cr);
    cairo_clip_preserve(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + height);
    addStop(g, 0.0, {1, 1, 1, strength});
    addStop(g, 1.0, {1, 1, 1, 0});
    cairo_set_source(cr, g);
    // The paint fills the whole clip, but below top + height the gradient stays at its last,
    // transparent stop. The path is kept, so callers clear it before building the next shape.
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

}  // namespace art
