// Flat one-colour icons for the buttons, drawn as paths so they stay crisp at
// any size. Every icon is laid out in a unit box (-0.5 .. 0.5) and scaled.
#include "Pictures.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace art {

namespace {

using IconFn = void (*)(cairo_t*);

// Like the other shapes here, this runs inside drawIcon's scaled state with the colour already
// set, so line widths are fractions of the icon size: 0.07 is 2.8 pixels at size 40.
void music(cairo_t* cr) {
    // Two beamed eighth notes.
    cairo_set_line_width(cr, 0.07);
    cairo_move_to(cr, -0.17, 0.28);
    cairo_line_to(cr, -0.17, -0.3);
    cairo_line_to(cr, 0.33, -0.4);
    cairo_line_to(cr, 0.33, 0.18);
    cairo_stroke(cr);
    // The beam reaches 0.035 past each stem's centre line, half the stem width, so its ends are
    // flush with the outer sides of the stems.
    cairo_move_to(cr, -0.205, -0.3);
    cairo_line_to(cr, 0.365, -0.415);
    cairo_line_to(cr, 0.365, -0.28);
    cairo_line_to(cr, -0.205, -0.165);
    cairo_close_path(cr);
    cairo_fill(cr);
    for (double x : {-0.29, 0.21}) {
        double y = x < 0 ? 0.3 : 0.2;
        cairo_save(cr);
        cairo_translate(cr, x, y);
        cairo_rotate(cr, -0.4);
        cairo_scale(cr, 0.15, 0.105);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        // The path already holds the tilted ellipse, so the restore does not change it; it only
        // brings back the unit box for the next note head.
        cairo_restore(cr);
        cairo_fill(cr);
    }
}

void speaker(cairo_t* cr) {
    cairo_move_to(cr, -0.45, -0.13);
    cairo_line_to(cr, -0.25, -0.13);
    cairo_line_to(cr, 0.0, -0.36);
    cairo_line_to(cr, 0.0, 0.36);
    cairo_line_to(cr, -0.25, 0.13);
    cairo_line_to(cr, -0.45, 0.13);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.075);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (double r : {0.2, 0.36}) {
        // Both waves go into one path; without a new sub-path cairo would join the end of the
        // first arc to the start of the second with a line.
        cairo_new_sub_path(cr);
        cairo_arc(cr, 0.02, 0, r, -0.85, 0.85);
    }
    cairo_stroke(cr);
}

void question(cairo_t* cr) {
    cairo_set_line_width(cr, 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // Angles grow clockwise on screen because y points down: the hook starts at 189°, on the left,
    // passes over the top and ends at 63°, lower right. The curve continues from that point into
    // the stem.
    cairo_arc(cr, 0, -0.16, 0.2, M_PI * 1.05, M_PI * 2.35);
    cairo_curve_to(cr, 0.05, 0.0, 0.0, 0.03, 0.0, 0.13);
    cairo_stroke(cr);
    cairo_arc(cr, 0, 0.34, 0.08, 0, 2 * M_PI);
    cairo_fill(cr);
}

void bulb(cairo_t* cr) {
    // The glass is an arc of about 259°, open at the bottom, where the lines close it into a neck.
    cairo_arc(cr, 0, -0.12, 0.26, M_PI * 0.78, M_PI * 2.22);
    cairo_line_to(cr, 0.1, 0.2);
    cairo_line_to(cr, -0.1, 0.2);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.06);
    for (double y : {0.27, 0.36}) {
        cairo_move_to(cr, -0.11, y);
        cairo_line_to(cr, 0.11, y);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // The rays fan out around straight up in steps of 0.62 radians, so i = 0 and i = 4 lean
        // about 71° to either side. They share the glass's centre at y = -0.12.
        double a = -M_PI / 2 + (i - 2) * 0.62;
        cairo_move_to(cr, 0.36 * std::cos(a), -0.12 + 0.36 * std::sin(a));
        cairo_line_to(cr, 0.46 * std::cos(a), -0.12 + 0.46 * std::sin(a));
    }
    cairo_stroke(cr);
}

void trophy(cairo_t* cr) {
    cairo_move_to(cr, -0.26, -0.38);
    cairo_line_to(cr, 0.26, -0.38);
    cairo_curve_to(cr, 0.26, -0.02, 0.12, 0.08, 0.05, 0.1);
    cairo_line_to(cr, 0.05, 0.24);
    cairo_line_to(cr, 0.2, 0.3);
    cairo_line_to(cr, 0.2, 0.4);
    cairo_line_to(cr, -0.2, 0.4);
    cairo_line_to(cr, -0.2, 0.3);
    cairo_line_to(cr, -0.05, 0.24);
    cairo_line_to(cr, -0.05, 0.1);
    cairo_curve_to(cr, -0.12, 0.08, -0.26, -0.02, -0.26, -0.38);
    cairo_close_path(cr);
    cairo_fill(cr);
    cairo_set_line_width(cr, 0.07);
    for (double s : {-1.0, 1.0}) {
        cairo_new_sub_path(cr);
        // Each handle is the outer half circle: the left one runs from 90° to 270°, the right one
        // from -90° to 90°.
        cairo_arc(cr, s * 0.27, -0.22, 0.12, s > 0 ? -M_PI / 2 : M_PI / 2, s > 0 ? M_PI / 2 : 3 * M_PI / 2);
    }
    cairo_stroke(cr);
}

void gear(cairo_t* cr) {
    const int teeth = 8;
    // Sixteen steps of 22.5° alternate between a tooth at radius 0.44 and a gap at 0.33. Each arc
    // is cut short by 0.08 radians at both ends, and the line to the next radius makes the sloping
    // flank. The last line returns to the starting point, so the outline closes cleanly.
    for (int i = 0; i < teeth * 2; ++i) {
        double a0 = i * M_PI / teeth, a1 = (i + 1) * M_PI / teeth;
        double r = (i % 2 == 0) ? 0.44 : 0.33;
        if (i == 0)
            cairo_move_to(cr, r * std::cos(a0 + 0.08), r * std::sin(a0 + 0.08));
        cairo_arc(cr, 0, 0, r, a0 + 0.08, a1 - 0.08);
        double rn = (i % 2 == 0) ? 0.33 : 0.44;
        cairo_line_to(cr, rn * std::cos(a1 + 0.08), rn * std::sin(a1 + 0.08));
    }
    cairo_close_path(cr);
    cairo_new_sub_path(cr);
    // The hole runs against the direction of the outline, so under the winding fill rule the two
    // cancel and the centre stays open.
    cairo_arc_negative(cr, 0, 0, 0.14, 0, -2 * M_PI);
    cairo_fill(cr);
}

void retry(cairo_t* cr) {
    cairo_set_line_width(cr, 0.12);
    cairo_arc(cr, 0, 0.03, 0.3, -M_PI * 0.35, M_PI * 1.25);
    cairo_stroke(cr);
    // The arrowhead sits at the start of the arc, about (0.14, -0.24). Angle, radius and centre
    // repeat the values of the arc above and must change with them.
    double a = -M_PI * 0.35;
    double ex = 0.3 * std::cos(a), ey = 0.03 + 0.3 * std::sin(a);
    cairo_move_to(cr, ex + 0.2, ey - 0.14);
    cairo_line_to(cr, ex + 0.06, ey + 0.16);
    cairo_line_to(cr, ex - 0.2, ey - 0.06);
    cairo_close_path(cr);
    cairo_fill(cr);
}

void cross(cairo_t* cr) {
    cairo_set_line_width(cr, 0.16);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -0.3, -0.3);
    cairo_line_to(cr, 0.3, 0.3);
    cairo_move_to(cr, 0.3, -0.3);
    cairo_line_to(cr, -0.3, 0.3);
    // One stroke for both bars paints the crossing once, so a translucent colour does not get
    // denser there.
    cairo_stroke(cr);
}

void play(cairo_t* cr) {
    cairo_move_to(cr, -0.26, -0.38);
    cairo_line_to(cr, 0.4, 0);
    cairo_line_to(cr, -0.26, 0.38);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.08);
    // The stroke rounds the corners and adds 0.04 all round. It has to preserve the path, or
    // nothing would be left to fill.
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void back(cairo_t* cr) {
    cairo_move_to(cr, -0.42, 0);
    cairo_line_to(cr, -0.05, -0.34);
    cairo_line_to(cr, -0.05, -0.14);
    cairo_line_to(cr, 0.4, -0.14);
    cairo_line_to(cr, 0.4, 0.14);
    cairo_line_to(cr, -0.05, 0.14);
    cairo_line_to(cr, -0.05, 0.34);
    cairo_close_path(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 0.05);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
}

void autoSolve(cairo_t* cr) {
    // A magic wand with a spark.
    cairo_set_line_width(cr, 0.12);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -0.36, 0.38);
    cairo_line_to(cr, 0.08, -0.06);
    cairo_stroke(cr);
    // The large spark lies on the wand's own diagonal, 0.12 further right and up from its tip.
    starPath(cr, 0.2, -0.18, 4, 0.27, 0.08);
    cairo_fill(cr);
    starPath(cr, -0.22, -0.3, 4, 0.11, 0.035);
    starPath(cr, 0.36, 0.2, 4, 0.09, 0.03);
    cairo_fill(cr);
}

void stop(cairo_t* cr) {
    roundedRect(cr, -0.3, -0.3, 0.6, 0.6, 0.08);
    cairo_fill(cr);
}

void home(cairo_t* cr) {
    cairo_move_to(cr, -0.44, 0.0);
    cairo_line_to(cr, 0.0, -0.4);
    cairo_line_to(cr, 0.44, 0.0);
    cairo_line_to(cr, 0.32, 0.0);
    cairo_line_to(cr, 0.32, 0.38);
    cairo_line_to(cr, 0.09, 0.38);
    // The door is a notch in the outline rather than a separate hole, so it does not depend on the
    // fill rule.
    cairo_line_to(cr, 0.09, 0.12);
    cairo_line_to(cr, -0.09, 0.12);
    cairo_line_to(cr, -0.09, 0.38);
    cairo_line_to(cr, -0.32, 0.38);
    cairo_line_to(cr, -0.32, 0.0);
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The table is built on first use and then shared. The key "auto" needs a differently named
// function because auto is a C++ keyword.
const std::map<std::string, IconFn>& icons() {
    static const std::map<std::string, IconFn> table = {
        {"music", music},    {"speaker", speaker}, {"question", question}, {"bulb", bulb}, {"trophy", trophy},
        {"gear", gear},      {"retry", retry},     {"cross", cross},       {"play", play}, {"back", back},
        {"auto", autoSolve}, {"stop", stop},       {"home", home},
    };
    return table;
}

}  // namespace

// Draws the named icon centred on (cx, cy), with size as the side of the unit box. An unknown name
// ends the program, so a misspelt icon cannot slip into a picture as a gap.
void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Rgb& color) {
    auto it = icons().find(name);
    if (it == icons().end()) {
        std::fprintf(stderr, "artgen: unknown icon %s\n", name.c_str());
        std::abort();
    }
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, size, size);
    // A dark halo keeps light icons readable on every key colour.
    cairo_push_group(cr);
    // The icon is drawn once into a group and used twice, as mask for the halo and as the picture
    // itself. Line widths and caps set by the icon function end with the group.
    setColor(cr, color);
    it->second(cr);
    cairo_pattern_t* icon = cairo_pop_group(cr);
    cairo_save(cr);
    cairo_translate(cr, 0, 0.035);
    // Only the red component decides what counts as light: above 0.5 the halo gets 0.35 alpha,
    // otherwise it is fully transparent. The shift of 0.035 is 1.4 pixels at size 40.
    cairo_set_source_rgba(cr, 0, 0, 0, color.r > 0.5 ? 0.35 : 0.0);
    cairo_mask(cr, icon);
    cairo_restore(cr);
    cairo_set_source(cr, icon);
    cairo_paint(cr);
    // cairo_pop_group handed over a reference; the context holds its own for the source, so this
    // one must be released here.
    cairo_pattern_destroy(icon);
    cairo_restore(cr);
}

}  // namespace art
