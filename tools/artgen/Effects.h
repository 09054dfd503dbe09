#pragma once
// Pixel effects cairo lacks: blur and soft shadows, procedural wood and
// lacquer surfaces. All are deterministic functions of their arguments.

#include "ArtKit.h"

#include <cstdint>

namespace art {

// Blurs the picture in place with three passes of a box blur of the given
// radius (close to a Gaussian of sigma ≈ radius).
void blur(cairo_surface_t* s, int radius);

// A soft shadow of the picture's shape: its alpha, tinted with `color`,
// blurred; same size as the picture. The caller owns the result.
Surface shadowOf(cairo_surface_t* shape, int radius, const Rgb& color);

// Draws `shape` onto `dest` at (x, y) with a soft shadow offset by (dx, dy) under it.
void paintWithShadow(cairo_t* dest, cairo_surface_t* shape, double x, double y, double dx, double dy, int radius,
                     const Rgb& shadow);

struct WoodTone {
    Rgb light;
    Rgb dark;
    double ringScale = 1.0;  // distance between growth rings, relative
    double figure = 1.0;     // strength of the wavy figure in the grain
};

// An opaque wood picture of w × h; the grain runs along the longer side
// unless `acrossGrain` is set. `seed` selects the piece of wood.
Surface woodSurface(int w, int h, const WoodTone& tone, uint32_t seed, bool acrossGrain = false);

// An opaque lacquer picture: a vertical gradient from `top` to `bottom` with a
// faint brush texture from the seed.
Surface lacquerSurface(int w, int h, const Rgb& top, const Rgb& bottom, uint32_t seed);

// Fills the current path with the source surface, then clears the path.
void fillWith(cairo_t* cr, cairo_surface_t* src, double x = 0, double y = 0);

// Light from the top left: clipped to the current path, strokes a bright rim on
// the upper edges and a dark one on the lower edges. Keeps the path.
void bevel(cairo_t* cr, double top, double bottom, double width, double strength);

// A glossy highlight over the upper part of the current path (clip kept to the path).
void gloss(cairo_t* cr, double top, double height, double strength);

}  // namespace art
