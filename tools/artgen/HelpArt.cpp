// Small illustrations: the opening position in miniature (title screen) and
// the four pictures of the help layer. They reuse the real piece and button
// pictures, scaled down, so the help shows exactly what the player will see.
#include "Effects.h"
#include "Pictures.h"

#include <cmath>

namespace art {

namespace {

// The origin moves before the scale is applied, so x and y stay in target pixels and only the
// picture shrinks. The filter belongs to the source pattern, so it must be set after
// cairo_set_source_surface, which installs a new one.
void paintScaled(cairo_t* cr, cairo_surface_t* pic, double x, double y, double scale) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    cairo_set_source_surface(cr, pic, 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_BEST);
    cairo_paint(cr);
    cairo_restore(cr);
}

// A piece on the 4 × 5 grid: col and row give its top-left cell, counted from 0 with row 0 at the
// top; across and down give its size in cells.
struct Piece {
    int col, row, across, down;
};

// The slate board with walnut rails at `cell` pixels per cell, origin top-left
// of the rails; pieces drawn from the real pictures.
void drawBoard(const Studio& st, cairo_t* cr, double x, double y, double cell, const Piece* pieces, int count,
               bool exitArrow) {
    // Same proportion as the full-size frame, where a 100-pixel cell has a 16-pixel rail: cell =
    // 32 gives 5.12 pixels.
    double rail = cell * 0.16;
    double bw = 4 * cell, bh = 5 * cell;
    roundedRect(cr, x, y, bw + 2 * rail, bh + 2 * rail, rail);
    setColor(cr, rgb(0x4e2e18));
    cairo_fill_preserve(cr);
    setColor(cr, rgb(0x1c0e05));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    cairo_rectangle(cr, x + rail, y + rail, bw, bh);
    setColor(cr, palette::slate);
    cairo_fill(cr);
    // The exit lies in the bottom rail under columns 1 and 2, like the 100 to 300 span of the
    // full-size board.
    cairo_rectangle(cr, x + rail + cell, y + rail + bh, 2 * cell, rail);
    setColor(cr, palette::gold);
    cairo_fill(cr);
    // Piece pictures are taken as 100 pixels per cell, so a 32-pixel cell draws them at 0.32.
    double s = cell / 100.0;
    for (int i = 0; i < count; ++i) {
        const Piece& p = pieces[i];
        Surface pic = (p.across == 2 && p.down == 2) ? bigBlock(st) : blockBase(st, p.across, p.down, 1 + i % 10);
        paintScaled(cr, pic.get(), x + rail + p.col * cell, y + rail + p.row * cell, s);
    }
    if (exitArrow) {
        // The arrow starts 2 pixels below the frame and is 10 high, so the caller's picture needs
        // at least 12 free pixels there.
        double cx = x + rail + 2 * cell, top = y + 2 * rail + bh + 2;
        cairo_move_to(cr, cx - 9, top);
        cairo_line_to(cr, cx + 9, top);
        cairo_line_to(cr, cx, top + 10);
        cairo_close_path(cr);
        setColor(cr, palette::vermilion);
        cairo_fill(cr);
    }
}

}  // namespace

Surface titleBoard(const Studio& st) {
    // Ten pieces fill 18 of the 20 cells; the two left open are columns 1 and 2 of row 4, right
    // above the exit. The count passed to drawBoard must match this array.
    const Piece opening[] = {{0, 0, 1, 2}, {1, 0, 2, 2}, {3, 0, 1, 2}, {0, 2, 1, 2}, {1, 2, 2, 1},
                             {3, 2, 1, 2}, {1, 3, 1, 1}, {2, 3, 1, 1}, {0, 4, 1, 1}, {3, 4, 1, 1}};
    const double cell = 32;
    // For cell = 32 this gives 138 + 12 = 150 by 170 + 12 = 182 pixels. With the board drawn at
    // (6, 4), nearly 6 pixels remain on the right and 8 below for the shadow.
    int w = static_cast<int>(4 * cell + 2 * cell * 0.16) + 12;
    int h = static_cast<int>(5 * cell + 2 * cell * 0.16) + 12;
    Surface board = newSurface(w, h);
    {
        Context c = draw(board.get());
        drawBoard(st, c.get(), 6, 4, cell, opening, 10, false);
    }
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    paintWithShadow(c.get(), board.get(), 0, 0, 0, 3, 4, {0.05, 0.0, 0.0, 0.6});
    return out;
}

Surface helpSwipe(const Studio& st) {
    const int w = 130, h = 100;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    const double cell = 52, x = 12, y = 20;
    roundedRect(cr, x - 4, y - 4, 2 * cell + 8, cell + 8, 6);
    setColor(cr, rgb(0x4e2e18));
    cairo_fill(cr);
    cairo_rectangle(cr, x, y, 2 * cell, cell);
    setColor(cr, palette::slate);
    cairo_fill(cr);
    Surface piece = blockBase(st, 1, 1, 2);
    paintScaled(cr, piece.get(), x, y, cell / 100.0);
    // The touch and the swipe.
    cairo_arc(cr, x + cell * 0.45, y + cell * 0.55, 9, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, 0.85});
    cairo_fill_preserve(cr);
    setColor(cr, palette::ink);
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_arc(cr, x + cell * 0.45, y + cell * 0.55, 14, 0, 2 * M_PI);
    setColor(cr, {1, 1, 1, 0.5});
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    double ay = y + cell * 0.55;
    // The shaft runs to 1.65 cells, past the head's base at 1.6, so its round cap is hidden under
    // the triangle. The head is filled with the same vermilion source.
    cairo_move_to(cr, x + cell * 0.7, ay);
    cairo_line_to(cr, x + cell * 1.65, ay);
    setColor(cr, palette::vermilion);
    cairo_set_line_width(cr, 5);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, x + cell * 1.85, ay);
    cairo_line_to(cr, x + cell * 1.6, ay - 10);
    cairo_line_to(cr, x + cell * 1.6, ay + 10);
    cairo_close_path(cr);
    cairo_fill(cr);
    return out;
}

Surface helpGoal(const Studio& st) {
    // The 2 × 2 piece at column 1, row 3 fills the two bottom rows, so it stands directly over the
    // exit and the arrow.
    const Piece pieces[] = {{0, 0, 1, 2}, {3, 0, 1, 1}, {1, 1, 2, 1}, {1, 3, 2, 2}, {0, 4, 1, 1}};
    const int w = 130, h = 136;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    drawBoard(st, c.get(), 22, 4, 20, pieces, 5, true);
    return out;
}

Surface helpCounters(const Studio& st) {
    const int w = 130, h = 100;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    cairo_t* cr = c.get();
    const char* rows[2][2] = {{"TIME", "001:23"}, {"STEPS", "00042"}};
    for (int i = 0; i < 2; ++i) {
        double y = 10 + i * 44;
        roundedRect(cr, 6, y, 118, 36, 7);
        setColor(cr, rgb(0x4a2a16));
        cairo_fill_preserve(cr);
        setColor(cr, palette::gold);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        TextStyle cap;
        cap.size = 10;
        cap.fill = palette::goldLight;
        cap.tracking = 1.5;
        drawText(cr, st.font, rows[i][0], 12, y + 22, cap);
        TextStyle num;
        num.size = 19;
        num.fill = palette::goldLight;
        num.weight = 0.8;
        num.tracking = 1;
        // Measured in the same style it is drawn in, so the value ends at x = 118, 6 pixels inside
        // the plate's right edge at 124.
        double tw = textWidth(cr, st.font, rows[i][1], num);
        drawText(cr, st.font, rows[i][1], 118 - tw, y + 25, num);
    }
    return out;
}

Surface helpAuto(const Studio& st) {
    const int w = 130, h = 100;
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    Surface autoBtn = pillButton(st, 150, 60, "AUTO", Tone::Primary, false, "auto");
    Surface stopBtn = pillButton(st, 150, 60, "STOP", Tone::Accent, false, "stop");
    // At 0.78 a 150 × 60 button takes 117 × 46.8 pixels, so the two end at y = 50.8 and 98.8,
    // within the height of 100.
    paintScaled(c.get(), autoBtn.get(), 7, 4, 0.78);
    paintScaled(c.get(), stopBtn.get(), 7, 52, 0.78);
    return out;
}

}  // namespace art
