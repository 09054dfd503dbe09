// Counter digits: cream numerals on small dark lacquer tiles, like the wheels
// of a mechanical counter. The clock, the step counter and the stage dial all
// use these frames.
#include "Effects.h"
#include "Pictures.h"

namespace art {

Surface digit(const Studio& st, int value) {
    Surface out = newSurface(kDigitW, kDigitH);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    const double x = 1, y = 1, w = kDigitW - 2, h = kDigitH - 2;
    roundedRect(cr, x, y, w, h, 6);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(g, 0, rgb(0x1c110b));
    addStop(g, 0.5, rgb(0x3a271b));
    addStop(g, 1, rgb(0x160d08));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0x0d0805));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    // The wheel's curvature: light across the middle, a seam line at mid height.
    roundedRect(cr, x + 1, y + h * 0.08, w - 2, h * 0.84, 4);
    gloss(cr, y + h * 0.1, h * 0.35, 0.08);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2, y + h / 2);
    cairo_line_to(cr, x + w - 2, y + h / 2);
    setColor(cr, rgb(0x000000, 0.35));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);

    TextStyle ts;
    ts.size = 36;
    ts.fill = palette::goldLight;
    ts.weight = 1.2;
    ts.shadow = {0, 0, 0, 0.6};
    ts.shadowDy = 1.5;
    drawTextCentred(cr, st.font, std::to_string(value), kDigitW / 2.0, kDigitH / 2.0 + 0.5, ts);
    return out;
}

}  // namespace art
