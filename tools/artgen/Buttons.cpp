// Buttons are lacquered keys standing on a darker base: at rest the base shows
// below the key; pressed, the key sinks onto it and darkens a little. Normal
// and pressed looks have the same size, so a button never jumps.
#include "Effects.h"
#include "Pictures.h"

#include <cmath>
#include <functional>

namespace art {

namespace {

// Top and bottom are the ends of the face gradient; bottom, darkened, also colours the base, the
// outer line and the edge of the stroke across an off button. Text is used for icons as well as
// captions.
struct ToneColours {
    Rgb top, bottom, rim, text;
};

// Off takes precedence over the tone: whichever tone is passed, the same muted set comes back.
ToneColours coloursOf(Tone tone, bool off) {
    if (off)
        return {rgb(0x9a8f84), rgb(0x574c44), rgb(0xcfc3b2), rgb(0xe9e1d4)};
    switch (tone) {
        case Tone::Primary:
            return {rgb(0xec6a3e), rgb(0xa3301a), palette::gold, palette::cream};
        case Tone::Secondary:
            return {rgb(0x84553a), rgb(0x3e2415), palette::gold, palette::cream};
        case Tone::Accent:
            return {rgb(0x3fa390), rgb(0x1a5046), rgb(0xbfe6d8), palette::cream};
        case Tone::Light:
            return {rgb(0xfdf6e6), rgb(0xdcc7a0), rgb(0x8a5a36), palette::ink};
    }
    return {};
}

using ShapeFn = std::function<void(cairo_t*, double x, double y, double w, double h)>;

constexpr double kSide = 5;     // height of the visible base below a key at rest
constexpr double kPress = 3.5;  // how far a pressed key sinks

// Draws the key in its frame and returns the centre of its face.
void drawKey(cairo_t* cr, int fw, int fh, const ShapeFn& shape, const ToneColours& tc, bool pressed, double& cx,
             double& cy) {
    // Margins and base take 4 + kSide + 3 = 12 from the frame height. At fh = 62 the key is 50
    // high: at rest it covers 2 to 52 over a base at 7 to 57, leaving 5 visible; pressed it covers
    // 5.5 to 55.5, leaving 1.5. The base stays put, and the 5 rows below it give the shadow room.
    const double x = 3, w = fw - 6, h = fh - 4 - kSide - 3;
    const double top = 2 + (pressed ? kPress : 0);
    // Soft shadow and base.
    {
        // The base is drawn apart because shadowOf takes its silhouette from the alpha of a whole
        // surface.
        Surface base = newSurface(fw, fh);
        Context b = draw(base.get());
        shape(b.get(), x, 2 + kSide, w, h);
        setColor(b.get(), shade(tc.bottom, 0.55));
        cairo_fill(b.get());
        Surface sh = shadowOf(base.get(), 3, {0.08, 0.03, 0.01, 0.55});
        paintSurface(cr, sh.get(), 0, 1.5);
        paintSurface(cr, base.get(), 0, 0);
    }
    Rgb faceTop = pressed ? shade(tc.top, 0.88) : tc.top;
    Rgb faceBottom = pressed ? shade(tc.bottom, 0.9) : tc.bottom;
    shape(cr, x, top, w, h);
    // Filling consumes the path, so a copy is kept for the gloss and for the outer line.
    cairo_path_t* face = cairo_copy_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_linear(0, top, 0, top + h);
    addStop(g, 0, faceTop);
    addStop(g, 1, faceBottom);
    cairo_set_source(cr, g);
    cairo_fill(cr);
    cairo_pattern_destroy(g);
    cairo_append_path(cr, face);
    gloss(cr, top, h * 0.5, pressed ? 0.12 : 0.22);
    // gloss leaves the path in place; if it stayed, the rim stroke would trace the face outline
    // too.
    cairo_new_path(cr);
    // Inner rim.
    shape(cr, x + 3, top + 3, w - 6, h - 6);
    setColor(cr, withAlpha(tc.rim, 0.85));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    cairo_append_path(cr, face);
    setColor(cr, shade(tc.bottom, 0.5));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_path_destroy(face);
    // This is the centre of the face, not of the frame, so icon and caption sink with a pressed
    // key: at fh = 62, cy goes from 27 to 30.5.
    cx = fw / 2.0;
    cy = top + h / 2;
}

void pill(cairo_t* cr, double x, double y, double w, double h) {
    roundedRect(cr, x, y, w, h, h / 2);
}

void disc(cairo_t* cr, double x, double y, double w, double h) {
    cairo_new_sub_path(cr);
    // A unit circle is scaled to fill the box. The scale is undone before anyone strokes the
    // shape, so the pen keeps an even width; the path itself survives the restore.
    cairo_save(cr);
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, w / 2, h / 2);
    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
    cairo_restore(cr);
}

TextStyle captionStyle(const ToneColours& tc, double size) {
    TextStyle ts;
    ts.size = size;
    ts.fill = tc.text;
    ts.weight = 1.0;
    ts.tracking = 1.0;
    // The red channel stands in for brightness: light text gets a dark shadow and dark text a
    // light one.
    ts.shadow = tc.text.r > 0.5 ? Rgb{0, 0, 0, 0.45} : Rgb{1, 1, 1, 0.5};
    ts.shadowDy = 1.5;
    return ts;
}

}  // namespace

Surface pillButton(const Studio& st, int w, int h, const std::string& caption, Tone tone, bool pressed,
                   const std::string& icon) {
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    ToneColours tc = coloursOf(tone, false);
    double cx, cy;
    drawKey(c.get(), w, h, pill, tc, pressed, cx, cy);
    // Repeats the height sum in drawKey, so the two must change together.
    double faceH = h - 4 - kSide - 3;
    TextStyle ts = captionStyle(tc, faceH * 0.46);
    double textW = textWidth(c.get(), st.font, caption, ts);
    double iconSize = faceH * 0.52;
    double gap = icon.empty() ? 0 : 8;
    // Icon and caption are centred as one group. On a 150 × 62 button with a caption 80 wide, the
    // icon is 26 and the gap 8, so total is 114 and left is 18; the icon centres on 31 and the
    // caption on 92. Choose w large enough for the group, as it is not adjusted here.
    double total = textW + (icon.empty() ? 0 : iconSize + gap);
    double left = cx - total / 2;
    if (!icon.empty()) {
        drawIcon(c.get(), icon, left + iconSize / 2, cy, iconSize, tc.text);
        left += iconSize + gap;
    }
    drawTextCentred(c.get(), st.font, caption, left + textW / 2, cy, ts);
    return out;
}

Surface roundButton(const Studio&, int diameter, const std::string& icon, Tone tone, bool pressed, bool off) {
    // A diameter of 60 makes a frame 68 high, from which drawKey gets a face 54 wide and 56 high.
    int fh = diameter + static_cast<int>(kSide) + 3;
    Surface out = newSurface(diameter, fh);
    Context c = draw(out.get());
    ToneColours tc = coloursOf(tone, off);
    double cx, cy;
    drawKey(c.get(), diameter, fh, disc, tc, pressed, cx, cy);
    double size = (diameter - 6) * 0.5;
    drawIcon(c.get(), icon, cx, cy, size, tc.text);
    if (off) {
        cairo_t* cr = c.get();
        double r = size * 0.62;
        cairo_move_to(cr, cx - r, cy - r);
        cairo_line_to(cr, cx + r, cy + r);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        setColor(cr, shade(tc.bottom, 0.6));
        cairo_set_line_width(cr, 6.5);
        // The same line is stroked twice, dark at 6.5 and then red at 3.8, which leaves a dark
        // edge of 1.35 on both sides. That keeps the red readable over the icon.
        cairo_stroke_preserve(cr);
        setColor(cr, rgb(0xe2432f));
        cairo_set_line_width(cr, 3.8);
        cairo_stroke(cr);
    }
    return out;
}

Surface tileButton(const Studio& st, int size, const std::string& icon, const std::string& caption, Tone tone,
                   bool pressed) {
    int fh = size + static_cast<int>(kSide) + 3;
    Surface out = newSurface(size, fh);
    Context c = draw(out.get());
    ToneColours tc = coloursOf(tone, false);
    double cx, cy;
    auto square = [](cairo_t* cr, double x, double y, double w, double h) { roundedRect(cr, x, y, w, h, 16); };
    drawKey(c.get(), size, fh, square, tc, pressed, cx, cy);
    // At size 96, face is 90: the icon, 37.8 in size, sits 10.8 above the centre and the caption
    // 27 below it.
    double face = size - 6;
    drawIcon(c.get(), icon, cx, cy - face * 0.12, face * 0.42, tc.text);
    TextStyle ts = captionStyle(tc, 15);
    ts.tracking = 0.6;
    drawTextCentred(c.get(), st.font, caption, cx, cy + face * 0.3, ts);
    return out;
}

Surface arrowButton(const Studio&, int w, int h, bool up, bool pressed) {
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    ToneColours tc = coloursOf(Tone::Secondary, false);
    double cx, cy;
    auto shape = [](cairo_t* cr, double x, double y, double bw, double bh) { roundedRect(cr, x, y, bw, bh, 12); };
    drawKey(c.get(), w, h, shape, tc, pressed, cx, cy);
    cairo_t* cr = c.get();
    double s = (h - 12) * 0.3;
    // The sign turns the triangle over: its tip lies 0.9 s from the centre towards dir and its
    // base 0.6 s the other way. At h = 58, s is 13.8, so an up arrow has its tip 12.4 above cy and
    // its base 8.3 below, before the stroke rounds the corners.
    double dir = up ? -1 : 1;
    cairo_move_to(cr, cx - s * 1.5, cy - dir * s * 0.6);
    cairo_line_to(cr, cx, cy + dir * s * 0.9);
    cairo_line_to(cr, cx + s * 1.5, cy - dir * s * 0.6);
    cairo_close_path(cr);
    setColor(cr, palette::goldLight);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_width(cr, 3);
    cairo_stroke_preserve(cr);
    cairo_fill(cr);
    return out;
}

}  // namespace art
