// Full-screen backgrounds and the logo pictures.
#include "Effects.h"
#include "Pictures.h"

#include <cmath>

namespace art {

namespace {

// The overlapping-rings pattern over the whole picture, in thin gold lines.
void ringPattern(cairo_t* cr, int w, int h, double r, double alpha) {
    // Centres sit r apart and the radius is r / √2, so diagonal neighbours just touch and four
    // circles meet in the middle of a grid cell. With r = 40 the radius is about 28.3 and the
    // meeting points lie 20 across and 20 down from the centres. Running on past the far edges
    // keeps the pattern unbroken there.
    for (double y = 0; y <= h + r; y += r) {
        for (double x = 0; x <= w + r; x += r) {
            // Without a new sub-path, cairo_arc would join each ring to the previous one with a
            // straight line.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, r / std::sqrt(2.0), 0, 2 * M_PI);
        }
    }
    setColor(cr, withAlpha(palette::gold, alpha));
    cairo_set_line_width(cr, 1.2);
    // One stroke covers the whole path, so crossings keep the same alpha as the rest of the line
    // instead of adding up.
    cairo_stroke(cr);
}

void vignette(cairo_t* cr, int w, int h, double strength) {
    // Clear within a quarter of the height and at full strength from three quarters outwards, as a
    // cairo gradient carries its end stops on beyond both radii. At 480 × 720 the centre is (240,
    // 324) and the radii are 180 and 540; a bottom corner lies about 463 away, so it gets roughly
    // 0.79 of strength.
    cairo_pattern_t* v = cairo_pattern_create_radial(w / 2.0, h * 0.45, h * 0.25, w / 2.0, h * 0.45, h * 0.75);
    addStop(v, 0, {0, 0, 0, 0});
    addStop(v, 1, {0.05, 0.0, 0.0, strength});
    cairo_set_source(cr, v);
    cairo_paint(cr);
    cairo_pattern_destroy(v);
}

TextStyle wordmarkStyle(double size) {
    TextStyle ts;
    ts.size = size;
    ts.fill = palette::goldLight;
    ts.weight = 2.5;
    ts.outline = palette::lacquerDark;
    ts.outlineWidth = 3.5;
    ts.shadow = {0.1, 0.02, 0.0, 0.6};
    ts.shadowDx = 0;
    ts.shadowDy = 4;
    ts.tracking = 2;
    return ts;
}

// Gold face for the wordmark: a vertical gradient clipped to the glyphs.
void goldWordmark(cairo_t* cr, const Font& font, const std::string& text, double cx, double cy, double size) {
    TextStyle ts = wordmarkStyle(size);
    // The plain drawing goes down first, with the shadow and outline set in ts; the gradient face
    // is then laid over it. Size and tracking must match in both, or the two sets of glyphs would
    // drift apart.
    drawTextCentred(cr, font, text, cx, cy, ts);
    double w = textWidth(cr, font, text, ts);
    double cap = capHeight(cr, font, size);
    cairo_save(cr);
    useFont(cr, font, size);
    cairo_new_path(cr);
    double x = cx - w / 2;
    // Glyphs one by one with the tracking used above.
    for (char ch : text) {
        // The text is split by bytes, so it must be plain ASCII: a multi-byte UTF-8 character
        // would be cut into invalid strings.
        std::string s(1, ch);
        cairo_move_to(cr, x, cy + cap / 2);
        cairo_text_path(cr, s.c_str());
        cairo_text_extents_t e;
        cairo_text_extents(cr, s.c_str(), &e);
        x += e.x_advance + ts.tracking;
    }
    // Stroking before filling thickens the glyphs by half of weight on either side of their edge,
    // 1.25 for the 2.5 set above. The stroke has to preserve the path, since the fill needs it
    // again.
    cairo_set_line_width(cr, ts.weight);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, cy - cap / 2, 0, cy + cap / 2);
    addStop(g, 0, rgb(0xfff4c8));
    addStop(g, 0.45, palette::goldLight);
    addStop(g, 0.55, palette::gold);
    addStop(g, 1, rgb(0xc08a34));
    cairo_set_source(cr, g);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_restore(cr);
}

// A ribbon with a caption, centred on (cx, cy).
void ribbon(cairo_t* cr, const Font& font, const std::string& text, double cx, double cy, double w, double h) {
    double x = cx - w / 2, y = cy - h / 2;
    // The tails come first and start 6 inside the band, which then hides their inner ends. For cx
    // = 230 and w = 250 the left tail runs from 111 out to 87 with its notch cut back to 95; the
    // right one mirrors it at 349, 373 and 365.
    for (double side : {-1.0, 1.0}) {
        double ex = side < 0 ? x - 18 : x + w + 18;
        double ix = side < 0 ? x + 6 : x + w - 6;
        cairo_move_to(cr, ix, y + 6);
        cairo_line_to(cr, ex, y + 6);
        cairo_line_to(cr, ex + side * -8, y + 6 + h / 2);
        cairo_line_to(cr, ex, y + 6 + h);
        cairo_line_to(cr, ix, y + 6 + h);
        cairo_close_path(cr);
        setColor(cr, rgb(0x2a1209));
        cairo_fill(cr);
    }
    cairo_rectangle(cr, x, y, w, h);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(g, 0, rgb(0x5a3018));
    addStop(g, 1, rgb(0x2e170b));
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    for (double ly : {y + 3.5, y + h - 3.5}) {
        cairo_move_to(cr, x, ly);
        cairo_line_to(cr, x + w, ly);
    }
    setColor(cr, palette::gold);
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    TextStyle ts;
    ts.size = h * 0.48;
    ts.fill = palette::cream;
    ts.weight = 0.6;
    ts.tracking = 5;
    drawTextCentred(cr, font, text, cx, cy, ts);
}

}  // namespace

Surface titleBackdrop(const Studio&) {
    const int w = 480, h = 720;
    Surface out = lacquerSurface(w, h, rgb(0x8c2416), rgb(0x5a130b), 11);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    // Layer order matters: glow on the lacquer, rings over the glow, and the vignette last so that
    // it dims the rings towards the corners too. Both glow stops share one orange and differ only
    // in alpha.
    cairo_pattern_t* glow = cairo_pattern_create_radial(w / 2.0, h * 0.42, 40, w / 2.0, h * 0.42, h * 0.6);
    addStop(glow, 0, {1.0, 0.55, 0.3, 0.22});
    addStop(glow, 1, {1.0, 0.55, 0.3, 0.0});
    cairo_set_source(cr, glow);
    cairo_paint(cr);
    cairo_pattern_destroy(glow);
    ringPattern(cr, w, h, 40, 0.11);
    vignette(cr, w, h, 0.45);
    return out;
}

Surface logoBackdrop(const Studio&) {
    const int w = 480, h = 720;
    Surface out = lacquerSurface(w, h, rgb(0xf8efdc), rgb(0xecdcbc), 5);
    Context c = draw(out.get());
    vignette(c.get(), w, h, 0.18);
    return out;
}

Surface gameLogo(const Studio& st) {
    const int w = 400, h = 280;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    Surface block = bigBlock(st);
    cairo_save(cr);
    // At 0.65 the 200-pixel block becomes 130 wide, and half of that is the 65 that centres it.
    cairo_translate(cr, w / 2.0 - 65, 8);
    cairo_scale(cr, 0.65, 0.65);
    cairo_set_source_surface(cr, block.get(), 0, 0);
    // The filter belongs to the current source pattern, so it has to be set after the source and
    // before the paint.
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
    goldWordmark(cr, st.font, "zelzel", w / 2.0, 178, 68);
    TextStyle sub;
    sub.size = 22;
    sub.fill = palette::walnut;
    sub.weight = 0.5;
    sub.tracking = 7;
    drawTextCentred(cr, st.font, "SLIDE PUZZLE", w / 2.0, 246, sub);
    return out;
}

Surface teamLogo(const Studio& st) {
    const int w = 320, h = 220;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    // A red seal with the team's letters.
    Surface seal = newSurface(w, h);
    {
        // Plate, frame and letters go onto a surface of their own so that they cast one common
        // shadow.
        Context s = draw(seal.get());
        roundedRect(s.get(), w / 2.0 - 62, 10, 124, 124, 16);
        Surface lac = lacquerSurface(w, h, palette::lacquerLight, palette::lacquer, 3);
        fillWith(s.get(), lac.get());
        roundedRect(s.get(), w / 2.0 - 54, 18, 108, 108, 10);
        setColor(s.get(), palette::cream);
        cairo_set_line_width(s.get(), 3);
        cairo_stroke(s.get());
        TextStyle ts;
        ts.size = 50;
        ts.fill = palette::cream;
        ts.weight = 2;
        ts.tracking = 1;
        drawTextCentred(s.get(), st.font, "Qvx", w / 2.0, 72, ts);
    }
    paintWithShadow(cr, seal.get(), 0, 0, 0, 3, 4, {0.2, 0.08, 0.02, 0.4});
    TextStyle name;
    name.size = 30;
    name.fill = palette::ink;
    name.weight = 0.8;
    name.tracking = 6;
    drawTextCentred(cr, st.font, "TEAM QVX", w / 2.0, 180, name);
    return out;
}

Surface titleWordmark(const Studio& st) {
    const int w = 460, h = 190;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    goldWordmark(cr, st.font, "zelzel", w / 2.0, 76, 96);
    // The band spans 137 to 175 and its tails reach down to 181, which fits the height of 190.
    ribbon(cr, st.font, "SLIDE PUZZLE", w / 2.0, 156, 250, 38);
    return out;
}

}  // namespace art
