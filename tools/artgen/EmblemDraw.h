#pragma once
// Drawing vocabulary of the motifs: outlined fills, petals, leaves, flowers.
// A "silhouette" strokes the outline of the whole current path first and then
// fills it, so overlapping parts share one outer outline.

#include "ArtKit.h"

#include <cmath>

namespace art::motif {

inline Rgb outlineOf(const Rgb& fill) {
    return shade(fill, 0.52);
}

// Fills the current path and outlines it in a darker shade of the fill; clears the path.
inline void inked(cairo_t* cr, const Rgb& fill, double line = 1.4) {
    setColor(cr, fill);
    cairo_fill_preserve(cr);
    setColor(cr, outlineOf(fill));
    cairo_set_line_width(cr, line);
    cairo_stroke(cr);
}

// Outline outside, fill inside, for a path made of overlapping parts; clears the path.
inline void silhouette(cairo_t* cr, const Rgb& fill, double line = 1.4, const Rgb* outline = nullptr) {
    setColor(cr, outline ? *outline : outlineOf(fill));
    cairo_set_line_width(cr, 2 * line);
    cairo_stroke_preserve(cr);
    setColor(cr, fill);
    cairo_fill(cr);
}

inline void circle(cairo_t* cr, double x, double y, double r) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, x, y, r, 0, 2 * M_PI);
}

inline void ellipse(cairo_t* cr, double x, double y, double rx, double ry, double angle = 0) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

// A soft white highlight spot.
inline void shine(cairo_t* cr, double x, double y, double rx, double ry, double angle = -0.6, double a = 0.45) {
    ellipse(cr, x, y, rx, ry, angle);
    cairo_set_source_rgba(cr, 1, 1, 1, a);
    cairo_fill(cr);
}

// Adds a petal from the origin outwards along -y, rotated by `angle` around
// the origin and starting `base` away from it.
inline void pointedPetal(cairo_t* cr, double angle, double base, double len, double width) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -base);
    cairo_curve_to(cr, width, -base - len * 0.25, width * 0.7, -base - len * 0.85, 0, -base - len);
    cairo_curve_to(cr, -width * 0.7, -base - len * 0.85, -width, -base - len * 0.25, 0, -base);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A rounded petal with a notch at its tip, as on a cherry blossom.
inline void notchedPetal(cairo_t* cr, double angle, double len, double width, double notch) {
    cairo_save(cr);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, width * 0.9, -len * 0.3, width * 1.05, -len * 0.8, width * 0.45, -len);
    cairo_line_to(cr, 0, -len + notch);
    cairo_line_to(cr, -width * 0.45, -len);
    cairo_curve_to(cr, -width * 1.05, -len * 0.8, -width * 0.9, -len * 0.3, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// A lens-shaped leaf from (x, y) of the given length and half width, pointing at `angle` (0 = up).
inline void leaf(cairo_t* cr, double x, double y, double angle, double len, double width) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, width * 1.3, -len * 0.3, width * 0.9, -len * 0.8, 0, -len);
    cairo_curve_to(cr, -width * 0.9, -len * 0.8, -width * 1.3, -len * 0.3, 0, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// The midrib of a leaf drawn with `leaf`.
inline void leafVein(cairo_t* cr, double x, double y, double angle, double len, const Rgb& c) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_move_to(cr, 0, -len * 0.08);
    cairo_line_to(cr, 0, -len * 0.85);
    setColor(cr, c);
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    cairo_restore(cr);
}

// Round petals around the centre.
inline void roundFlower(cairo_t* cr, int n, double dist, double r, const Rgb& fill, double turn = 0) {
    for (int i = 0; i < n; ++i) {
        double a = -M_PI / 2 + turn + i * 2 * M_PI / n;
        circle(cr, dist * std::cos(a), dist * std::sin(a), r);
    }
    silhouette(cr, fill, 1.3);
}

// Stamens: a ring of dots on short lines.
inline void stamens(cairo_t* cr, int n, double r, const Rgb& line, const Rgb& tip) {
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n + 0.2;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, r * std::cos(a), r * std::sin(a));
    }
    setColor(cr, line);
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    for (int i = 0; i < n; ++i) {
        double a = i * 2 * M_PI / n + 0.2;
        circle(cr, r * std::cos(a), r * std::sin(a), 1.5);
    }
    setColor(cr, tip);
    cairo_fill(cr);
}

}  // namespace art::motif
