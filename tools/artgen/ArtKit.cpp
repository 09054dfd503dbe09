/*
 * Creates cairo pictures and contexts and offers the colour, path and copy steps that drawing code
 * builds on. Pictures and contexts come back in owning pointers, while the other helpers borrow
 * raw ones. The path helpers only add a shape; the caller then sets a colour and fills or strokes.
 * A picture that can't be created or a malformed colour text ends the program, so callers get no
 * error to check.
 */
#include "ArtKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace art {

Surface newSurface(int w, int h) {
    Surface s(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
    if (cairo_surface_status(s.get()) != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "artgen: cannot create a %d x %d picture: %s\n", w, h,
                     cairo_status_to_string(cairo_surface_status(s.get())));
        std::exit(1);
    }
    return s;
}

Context draw(cairo_surface_t* s) {
    Context cr(cairo_create(s));
    cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GRAY);
    return cr;
}

int widthOf(cairo_surface_t* s) {
    return cairo_image_surface_get_width(s);
}
int heightOf(cairo_surface_t* s) {
    return cairo_image_surface_get_height(s);
}

static int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Rgb hex(const char* text) {
    size_t n = std::strlen(text);
    if (text[0] != '#' || (n != 7 && n != 9)) {
        std::fprintf(stderr, "artgen: bad colour text %s\n", text);
        std::abort();
    }
    double v[4] = {0, 0, 0, 1};
    // Runs three times for "#rrggbb" and four for "#rrggbbaa"; without the last pair alpha stays
    // 1. "#ff8000" gives 1, 128 / 255 = 0.502 and 0.
    for (size_t i = 0; i < (n - 1) / 2; ++i) {
        int hi = hexDigit(text[1 + 2 * i]);
        int lo = hexDigit(text[2 + 2 * i]);
        if (hi < 0 || lo < 0) {
            std::fprintf(stderr, "artgen: bad colour text %s\n", text);
            std::abort();
        }
        v[i] = (hi * 16 + lo) / 255.0;
    }
    return {v[0], v[1], v[2], v[3]};
}

Rgb mix(const Rgb& a, const Rgb& b, double t) {
    // Alpha is blended too, and t is not clamped.
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Rgb shade(const Rgb& c, double f) {
    auto k = [f](double v) { return std::clamp(v * f, 0.0, 1.0); };
    return {k(c.r), k(c.g), k(c.b), c.a};
}

Rgb withAlpha(const Rgb& c, double a) {
    return {c.r, c.g, c.b, a};
}

void setColor(cairo_t* cr, const Rgb& c) {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a);
}

void addStop(cairo_pattern_t* p, double offset, const Rgb& c) {
    cairo_pattern_add_color_stop_rgba(p, offset, c.r, c.g, c.b, c.a);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // Keeps opposite corners from overlapping: a 10 x 40 box asked for radius 14 gets 5.
    r = std::min({r, w / 2, h / 2});
    // Starts afresh, so no line is drawn from the path's previous point. The four arcs then run
    // clockwise from the top right, and cairo joins them with the straight sides.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, int points, double outer, double inner, double turn) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Y grows downwards, so -M_PI / 2 points up. Tips and inner corners alternate: five points
        // give ten corners, 36 degrees apart.
        double a = -M_PI / 2 + turn + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        double px = cx + r * std::cos(a);
        double py = cy + r * std::sin(a);
        if (i == 0) {
            cairo_move_to(cr, px, py);
        } else {
            cairo_line_to(cr, px, py);
        }
    }
    cairo_close_path(cr);
}

void paintSurface(cairo_t* cr, cairo_surface_t* src, double x, double y, double alpha) {
    // Save and restore keep the caller's colour or pattern from being replaced by src.
    cairo_save(cr);
    cairo_set_source_surface(cr, src, x, y);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

Surface copyOf(cairo_surface_t* s) {
    Surface out = newSurface(widthOf(s), heightOf(s));
    Context cr = draw(out.get());
    // SOURCE writes the pixels with their alpha as they are, instead of blending them.
    cairo_set_operator(cr.get(), CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr.get(), s, 0, 0);
    cairo_paint(cr.get());
    return out;
}

}  // namespace art
