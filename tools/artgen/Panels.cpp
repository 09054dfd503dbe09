// Pop-up cards, counter plates, the board frame, the stage dial and text pictures.
#include "Effects.h"
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace art {

namespace g = geometry;

namespace {

// Cream paper with a lacquer border, filling the frame less a shadow margin.
void paperCard(cairo_t* cr, int w, int h) {
    // The card is moved up by 3 pixels: with a margin of 8, 5 pixels stay clear above it and 11
    // below, where the shadow needs the room.
    const double m = g::kCardShadow;
    Surface shape = newSurface(w, h);
    {
        Context c = draw(shape.get());
        cairo_t* s = c.get();
        roundedRect(s, m, m - 3, w - 2 * m, h - 2 * m, 22);
        // Later shapes replace the current path, so the outer outline is kept as a copy for the
        // bevel at the end. The copy has to be destroyed by hand.
        cairo_path_t* outline = cairo_copy_path(s);
        Surface lac = lacquerSurface(w, h, palette::lacquerLight, palette::lacquerDark, 41);
        fillWith(s, lac.get());
        // The paper is inset 11 pixels from the lacquer on every side; the top offset m + 8 is the
        // card's m - 3 plus 11. The gold line below follows the same rectangle, and the faint one
        // lies 6 pixels further in.
        roundedRect(s, m + 11, m + 8, w - 2 * m - 22, h - 2 * m - 22, 14);
        Surface paper = lacquerSurface(w, h, rgb(0xfbf4e4), rgb(0xf0e0c0), 77);
        fillWith(s, paper.get());
        roundedRect(s, m + 11, m + 8, w - 2 * m - 22, h - 2 * m - 22, 14);
        setColor(s, palette::gold);
        cairo_set_line_width(s, 2.2);
        cairo_stroke(s);
        roundedRect(s, m + 17, m + 14, w - 2 * m - 34, h - 2 * m - 34, 10);
        setColor(s, withAlpha(palette::goldDark, 0.45));
        cairo_set_line_width(s, 1);
        cairo_stroke(s);
        cairo_append_path(s, outline);
        bevel(s, m - 3, h - m - 3, 3, 0.35);
        cairo_new_path(s);
        cairo_path_destroy(outline);
    }
    // The card was finished on its own surface so that the shadow is cast by the whole shape and
    // not by each layer.
    paintWithShadow(cr, shape.get(), 0, 0, 0, 3, 6, {0.05, 0.02, 0.0, 0.6});
}

// A dark walnut plaque with a gold rim.
void plaque(cairo_t* cr, double x, double y, double w, double h, double radius, uint32_t seed) {
    roundedRect(cr, x, y, w, h, radius);
    cairo_path_t* outline = cairo_copy_path(cr);
    WoodTone walnut{rgb(0x6e4428), rgb(0x3a2010), 1.2, 1.0};
    // The wood is laid from the surface's origin, not from the plaque's corner, so it must reach
    // the far corner: a plaque at (1, 1) of 210 × 84 needs 212 × 86.
    Surface wood = woodSurface(static_cast<int>(x + w) + 1, static_cast<int>(y + h) + 1, walnut, seed);
    fillWith(cr, wood.get());
    cairo_append_path(cr, outline);
    bevel(cr, y, y + h, 2.5, 0.45);
    cairo_new_path(cr);
    // The rim lies 4 pixels inside, so its corners are tighter; the lower limit of 2 keeps the
    // radius positive on plaques with small corners.
    roundedRect(cr, x + 4, y + 4, w - 8, h - 8, std::max(2.0, radius - 3));
    setColor(cr, withAlpha(palette::gold, 0.9));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_append_path(cr, outline);
    setColor(cr, rgb(0x1e0f06));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_path_destroy(outline);
}

// A recessed dark window (for digits).
void recess(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedRect(cr, x, y, w, h, radius);
    setColor(cr, rgb(0x120904));
    cairo_fill_preserve(cr);
    // The stroke is dark along the top fifth and warm and light along the bottom, which makes the
    // window look sunk in under light from above. The sides fade to clear between 0.2 and 0.85.
    cairo_pattern_t* gr = cairo_pattern_create_linear(0, y, 0, y + h);
    addStop(gr, 0, {0, 0, 0, 0.6});
    addStop(gr, 0.2, {0, 0, 0, 0});
    addStop(gr, 0.85, {1, 1, 1, 0});
    addStop(gr, 1, {1, 0.9, 0.7, 0.25});
    cairo_set_source(cr, gr);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_pattern_destroy(gr);
}

}  // namespace

Surface card(const Studio&, CardSize size) {
    int w = size == CardSize::Small ? g::kCardSmallW : size == CardSize::Medium ? g::kCardMediumW : g::kCardLargeW;
    int h = size == CardSize::Small ? g::kCardSmallH : size == CardSize::Medium ? g::kCardMediumH : g::kCardLargeH;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    paperCard(c.get(), w, h);
    return out;
}

Surface counterPlate(const Studio& st, const std::string& caption, bool withColon) {
    Surface out = newSurface(g::kPlateW, g::kPlateH);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    plaque(cr, 1, 1, g::kPlateW - 2, g::kPlateH - 2, 12, withColon ? 5 : 6);
    TextStyle ts;
    ts.size = 15;
    ts.fill = palette::goldLight;
    ts.weight = 0.5;
    ts.tracking = 4;
    drawTextCentred(cr, st.font, caption, g::kPlateW / 2.0, g::kPlateCaptionBand / 2.0 + 2, ts);
    // The window is taken from the same functions that place the digit widgets, so the two stay
    // aligned. The time row spans 12 to 200, the step row 17 to 195, and the recess adds 4 pixels
    // on each side.
    double left = withColon ? g::timeDigitLeft(0) : g::stepDigitLeft(0);
    double right = (withColon ? g::timeDigitLeft(4) : g::stepDigitLeft(4)) + g::kDigitW;
    double top = g::kPlateRowCentreY - g::kDigitH / 2.0;
    recess(cr, left - 4, top - 3, right - left + 8, g::kDigitH + 6, 7);
    if (withColon) {
        // Halfway between the right edge of digit 2 and the left edge of digit 3: (84 + 34 + 130)
        // / 2 = 124. The dots sit 8 pixels above and below the row's centre.
        double cx = (g::timeDigitLeft(2) + g::kDigitW + g::timeDigitLeft(3)) / 2;
        for (double dy : {-8.0, 8.0}) {
            cairo_arc(cr, cx, g::kPlateRowCentreY + dy, 2.8, 0, 2 * M_PI);
            setColor(cr, palette::goldLight);
            cairo_fill(cr);
        }
    }
    return out;
}

Surface boardFrame(const Studio&) {
    const int w = g::kFrameW, h = g::kFrameH, rail = g::kRail;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    // The rails: an outer rounded rectangle with the board cut out (even-odd).
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    roundedRect(cr, 0, 0, w, h, 14);
    cairo_rectangle(cr, rail, rail, g::kBoardW, g::kBoardH);
    // The copy holds both the outer shape and the cut-out. Even-odd has to stay set while it is
    // used for the wood and the bevel, or the board area could be covered too.
    cairo_path_t* rails = cairo_copy_path(cr);
    WoodTone walnut{rgb(0x7a4a2a), rgb(0x3e2312), 1.0, 1.2};
    Surface wood = woodSurface(w, h, walnut, 401);
    fillWith(cr, wood.get());
    cairo_append_path(cr, rails);
    bevel(cr, 0, h, 3, 0.45);
    cairo_new_path(cr);
    // Inner shadow along the board's edge: the board lies lower than the rails.
    cairo_rectangle(cr, rail - 1, rail - 1, g::kBoardW + 2, g::kBoardH + 2);
    setColor(cr, rgb(0x140a04));
    // A 2-pixel line centred 1 pixel outside the board covers exactly the rails' last 2 pixels and
    // leaves the board area untouched.
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    cairo_append_path(cr, rails);
    setColor(cr, rgb(0x1c0e05));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    cairo_path_destroy(rails);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    // The exit: a gold gate in the bottom rail under the two middle columns.
    double ex = rail + g::kExitLeft, ew = g::kExitRight - g::kExitLeft, ey = h - rail;
    cairo_rectangle(cr, ex, ey, ew, rail);
    cairo_pattern_t* gold = cairo_pattern_create_linear(0, ey, 0, ey + rail);
    addStop(gold, 0, palette::goldLight);
    addStop(gold, 1, palette::goldDark);
    cairo_set_source(cr, gold);
    cairo_fill(cr);
    cairo_pattern_destroy(gold);
    // Three chevrons pointing down and out of the board, at the quarters of the gate: with ex =
    // 116 and ew = 200 they stand at x = 166, 216 and 266.
    for (int k = 0; k < 3; ++k) {
        double cx = ex + ew * (k + 1) / 4.0, cy = ey + rail / 2.0;
        cairo_move_to(cr, cx - 9, cy - 4);
        cairo_line_to(cr, cx, cy + 4);
        cairo_line_to(cr, cx + 9, cy - 4);
    }
    setColor(cr, palette::lacquer);
    cairo_set_line_width(cr, 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    for (double x : {ex, ex + ew}) {
        cairo_move_to(cr, x, ey);
        cairo_line_to(cr, x, h);
    }
    setColor(cr, rgb(0x5a3a10));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    return out;
}

Surface dialPlate(const Studio&) {
    Surface out = newSurface(g::kDialW, g::kDialH);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    plaque(cr, 2, 2, g::kDialW - 4, g::kDialH - 4, 18, 12);
    // The windows are centred at x = 104, 200 and 296. A digit at kDialScale is 51 × 72, which
    // leaves 7.5 pixels at the sides and 8 above and below within 66 × 88.
    for (int i = -1; i <= 1; ++i) {
        double cx = g::kDialW / 2.0 + i * g::kDialPitch;
        recess(cr, cx - g::kDialWindowW / 2.0, (g::kDialH - g::kDialWindowH) / 2.0, g::kDialWindowW, g::kDialWindowH,
               9);
    }
    return out;
}

// Makes a one-line text picture just large enough for its text, so the width follows from the
// wording. The kind chooses colours and effects, while weight and tracking depend on the size
// alone, with a step at 24. An unknown kind ends the program.
Surface caption(const Studio& st, const std::string& text, const std::string& kind, double size) {
    TextStyle ts;
    ts.size = size;
    ts.weight = size >= 24 ? 1.2 : 0.5;
    ts.tracking = size >= 24 ? 2 : 0.5;
    if (kind == "heading") {
        ts.fill = palette::lacquer;
        ts.shadow = {1, 1, 1, 0.7};
        ts.shadowDy = 1.5;
    } else if (kind == "banner") {
        ts.fill = palette::goldLight;
        ts.outline = palette::lacquerDark;
        ts.outlineWidth = 3;
        ts.shadow = {0, 0, 0, 0.5};
        ts.shadowDy = 3;
    } else if (kind == "label") {
        ts.fill = palette::ink;
    } else if (kind == "light") {
        ts.fill = palette::cream;
        ts.shadow = {0, 0, 0, 0.55};
        ts.shadowDy = 1.5;
    } else {
        std::fprintf(stderr, "artgen: unknown caption kind %s\n", kind.c_str());
        std::abort();
    }
    // Measuring needs a cairo context, but the picture's size is known only after measuring, so a
    // 1 × 1 surface stands in.
    Surface probe = newSurface(1, 1);
    Context pc = draw(probe.get());
    double tw = textWidth(pc.get(), st.font, text, ts);
    double pad = ts.outlineWidth + 4;
    int w = static_cast<int>(std::ceil(tw + 2 * pad));
    // A banner of size 30 has pad = 3 + 4 = 7 and becomes ceil(40.5 + 14) = 55 pixels high. The
    // pad makes room for the outline, which lies outside the glyphs.
    int h = static_cast<int>(std::ceil(size * 1.35 + 2 * pad));
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    drawTextCentred(c.get(), st.font, text, w / 2.0, h / 2.0 - 1, ts);
    return out;
}

Surface paragraph(const Studio& st, const std::string& text, int width, double size, bool centred) {
    TextStyle ts;
    ts.size = size;
    ts.fill = palette::ink;
    ts.weight = 0.25;
    // Whole-pixel line spacing puts every baseline at the same fraction of a pixel, so the lines
    // look equally sharp.
    double lineHeight = std::round(size * 1.38);
    Surface probe = newSurface(1, 1);
    Context pc = draw(probe.get());
    // This pass only counts lines for the height; drawParagraph wraps the text again. Both need
    // the same width and style, or the text may not fit the picture. For size 16 and three lines:
    // 3 × 22 + 9.6 gives 76 pixels.
    auto lines = wrapText(pc.get(), st.font, text, width - 4, ts);
    int h = static_cast<int>(std::ceil(lineHeight * lines.size() + size * 0.6));
    Surface out = newSurface(width, h);
    Context c = draw(out.get());
    drawParagraph(c.get(), st.font, text, 2, size * 0.3, width - 4, lineHeight, ts,
                  centred ? Align::Center : Align::Left);
    return out;
}

Surface victoryBurst(const Studio&) {
    const int w = 360, h = 240;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    double cx = w / 2.0, cy = h * 0.75;  // the layout puts this point on the banner
    // Eighteen rays, each 5° wide and 10° apart, fill the half circle above the centre, since
    // angles from π to 2π point upwards here. All go into one path and share one gradient fill.
    for (int i = 0; i < 18; ++i) {
        double a0 = M_PI + i * M_PI / 18, a1 = a0 + M_PI / 36;
        cairo_move_to(cr, cx, cy);
        cairo_arc(cr, cx, cy, 200, a0, a1);
        cairo_close_path(cr);
    }
    // The gradient has faded out at radius 180, before the wedges end at 200, so their outer edges
    // do not show. 180 is also the distance from the centre to the top, left and right edges. The
    // brightest ring, at 0.66, has a radius of about 122.
    cairo_pattern_t* rg = cairo_pattern_create_radial(cx, cy, 10, cx, cy, 180);
    // Clear at the centre, where the banner lies, brightest just beyond it.
    addStop(rg, 0, withAlpha(palette::goldLight, 0.0));
    addStop(rg, 0.52, withAlpha(palette::goldLight, 0.0));
    addStop(rg, 0.66, withAlpha(palette::goldLight, 0.85));
    addStop(rg, 1, withAlpha(palette::gold, 0.0));
    cairo_set_source(cr, rg);
    cairo_fill(cr);
    cairo_pattern_destroy(rg);
    // Each entry is x, y and outer radius; the inner radius is 0.45 of the outer one.
    const double stars[6][3] = {{40, 100, 9}, {320, 90, 10}, {70, 160, 6}, {295, 160, 7}, {150, 40, 6}, {215, 50, 4}};
    for (const auto& s : stars) {
        starPath(cr, s[0], s[1], 5, s[2], s[2] * 0.45);
        setColor(cr, palette::goldLight);
        cairo_fill_preserve(cr);
        setColor(cr, palette::goldDark);
        cairo_set_line_width(cr, 1);
        cairo_stroke(cr);
    }
    return out;
}

}  // namespace art
