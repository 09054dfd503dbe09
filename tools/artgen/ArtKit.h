#pragma once
// Small RAII and drawing helpers over cairo shared by every picture of the
// art generator. Pictures are ARGB32 image surfaces (premultiplied, as cairo
// keeps them); units are pixels, which are design units in the game.

#include <cairo.h>

#include <memory>
#include <string>

namespace art {

struct SurfaceDeleter {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
    void operator()(cairo_t* c) const { cairo_destroy(c); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using Context = std::unique_ptr<cairo_t, ContextDeleter>;

// A transparent ARGB32 picture of w × h pixels; aborts with a message when cairo
// cannot allocate it (the generator has no use for a half-made set).
Surface newSurface(int w, int h);

// A drawing context on the surface; the caller owns it, the surface must outlive it.
Context draw(cairo_surface_t* s);

int widthOf(cairo_surface_t* s);
int heightOf(cairo_surface_t* s);

// A colour with straight (not premultiplied) alpha, components 0..1.
struct Rgb {
    double r = 0, g = 0, b = 0, a = 1;
};

// A colour from a 0xRRGGBB number.
constexpr Rgb rgb(unsigned v, double a = 1.0) {
    return {((v >> 16) & 0xff) / 255.0, ((v >> 8) & 0xff) / 255.0, (v & 0xff) / 255.0, a};
}

// Parses "#rrggbb" or "#rrggbbaa"; an invalid text is a programming error and aborts.
Rgb hex(const char* text);
// Linear blend: t = 0 gives a, t = 1 gives b.
Rgb mix(const Rgb& a, const Rgb& b, double t);
// Multiplies the colour channels (not alpha) by f, clamped to 0..1.
Rgb shade(const Rgb& c, double f);
Rgb withAlpha(const Rgb& c, double a);

void setColor(cairo_t* cr, const Rgb& c);
// Adds a colour stop to a gradient pattern.
void addStop(cairo_pattern_t* p, double offset, const Rgb& c);

// Adds a rounded rectangle to the current path (radius clamped to half the side).
void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r);
// Adds a regular star or polygon centred at (cx, cy): `points` tips alternating
// between radius `outer` and `inner`, first tip straight up plus `turn` radians.
void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn = 0);

// Paints `src` onto the context at (x, y) with the given opacity.
void paintSurface(cairo_t* cr, cairo_surface_t* src, double x, double y, double alpha = 1.0);

// Copies a picture (a new surface of the same size and content).
Surface copyOf(cairo_surface_t* s);

}  // namespace art
