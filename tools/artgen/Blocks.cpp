// The pieces: light wooden tiles in ten kinds of wood, and the 2 × 2 block in
// red lacquer and gold so it stands out from everything else on the board.
#include "Effects.h"
#include "Pictures.h"

#include <cmath>

namespace art {

namespace {

const WoodTone kWoods[10] = {
    {rgb(0xf0d6a4), rgb(0xc7975a), 1.0, 1.0},  // maple
    {rgb(0xe9c393), rgb(0xbd8650), 0.8, 0.7},  // beech
    {rgb(0xdca577), rgb(0xa5623a), 1.1, 1.0},  // cherry
    {rgb(0xecc9a2), rgb(0xbb8a64), 1.4, 0.6},  // pear
    {rgb(0xf1dfb6), rgb(0xc4a571), 0.7, 1.2},  // ash
    {rgb(0xdfb27d), rgb(0xa3703c), 1.2, 1.3},  // elm
    {rgb(0xf3e2bd), rgb(0xcfac77), 1.6, 0.5},  // birch
    {rgb(0xe2bd87), rgb(0xab8045), 0.9, 1.1},  // oak
    {rgb(0xd6a468), rgb(0x9a6633), 1.3, 0.9},  // teak
    {rgb(0xe8d1a0), rgb(0xa48650), 0.8, 1.6},  // olive
};

constexpr double kInset = 4;  // clear margin around a piece: the board shows between pieces
constexpr double kRadius = 13;

}  // namespace

Surface blockBase(const Studio&, int cellsAcross, int cellsDown, int variant) {
    int w = 100 * cellsAcross, h = 100 * cellsDown;
    const WoodTone& tone = kWoods[(variant - 1) % 10];
    uint32_t seed = static_cast<uint32_t>(variant * 7919 + cellsAcross * 104729 + cellsDown * 1299709);

    Surface tile = newSurface(w, h);
    {
        Context c = draw(tile.get());
        cairo_t* cr = c.get();
        double x0 = kInset, y0 = kInset - 1, bw = w - 2 * kInset, bh = h - 2 * kInset;
        Surface wood = woodSurface(w, h, tone, seed);
        roundedRect(cr, x0, y0, bw, bh, kRadius);
        cairo_path_t* outline = cairo_copy_path(cr);
        fillWith(cr, wood.get());
        // Soft light from above on the face.
        cairo_append_path(cr, outline);
        gloss(cr, y0, bh * 0.55, 0.16);
        cairo_new_path(cr);
        // Rounded edge: bright rim above, dark below.
        cairo_append_path(cr, outline);
        bevel(cr, y0, y0 + bh, 3.0, 0.55);
        cairo_new_path(cr);
        // A fine groove inside the edge, as on a turned tile.
        roundedRect(cr, x0 + 7, y0 + 7, bw - 14, bh - 14, kRadius - 5);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, withAlpha(shade(tone.dark, 0.7), 0.45));
        cairo_stroke(cr);
        roundedRect(cr, x0 + 8.2, y0 + 8.2, bw - 16.4, bh - 16.4, kRadius - 6);
        cairo_set_line_width(cr, 1.0);
        setColor(cr, withAlpha(tone.light, 0.55));
        cairo_stroke(cr);
        // Thin dark outline so pieces read clearly against the slate board.
        cairo_append_path(cr, outline);
        cairo_set_line_width(cr, 1.2);
        setColor(cr, withAlpha(shade(tone.dark, 0.45), 0.9));
        cairo_stroke(cr);
        cairo_path_destroy(outline);
    }
    Surface out = newSurface(w, h);
    Context c = draw(out.get());
    paintWithShadow(c.get(), tile.get(), 0, 0, 0, 2, 3, {0.05, 0.04, 0.03, 0.5});
    return out;
}

Surface bigBlock(const Studio&) {
    const int size = 200;
    Surface tile = newSurface(size, size);
    {
        Context c = draw(tile.get());
        cairo_t* cr = c.get();
        double x0 = kInset, y0 = kInset - 1, bw = size - 2 * kInset, bh = size - 2 * kInset;
        Surface lac = lacquerSurface(size, size, palette::lacquerLight, palette::lacquerDark, 29);
        roundedRect(cr, x0, y0, bw, bh, 18);
        cairo_path_t* outline = cairo_copy_path(cr);
        fillWith(cr, lac.get());
        cairo_append_path(cr, outline);
        bevel(cr, y0, y0 + bh, 4.0, 0.5);
        cairo_new_path(cr);

        // Double gold border.
        auto goldStroke = [&](double inset, double width, double radius) {
            roundedRect(cr, x0 + inset, y0 + inset, bw - 2 * inset, bh - 2 * inset, radius);
            cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y0 + bh);
            addStop(g, 0, palette::goldLight);
            addStop(g, 0.5, palette::gold);
            addStop(g, 1, palette::goldDark);
            cairo_set_source(cr, g);
            cairo_set_line_width(cr, width);
            cairo_stroke(cr);
            cairo_pattern_destroy(g);
        };
        goldStroke(10, 3.5, 12);
        goldStroke(16, 1.2, 8);

        // Corner diamonds.
        double cx = size / 2.0, cy = y0 + bh / 2;
        for (int i = 0; i < 4; ++i) {
            double dx = (i % 2 == 0 ? -1 : 1) * (bw / 2 - 27);
            double dy = (i < 2 ? -1 : 1) * (bh / 2 - 27);
            starPath(cr, cx + dx, cy + dy, 4, 7, 2.6);
            setColor(cr, palette::gold);
            cairo_fill(cr);
        }

        // The medallion: a gold ring around a four-petal flower with a jewel.
        cairo_pattern_t* g = cairo_pattern_create_radial(cx - 15, cy - 20, 5, cx, cy, 62);
        addStop(g, 0, palette::goldLight);
        addStop(g, 0.6, palette::gold);
        addStop(g, 1, palette::goldDark);
        cairo_arc(cr, cx, cy, 56, 0, 2 * M_PI);
        cairo_set_source(cr, g);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 47, 0, 2 * M_PI);
        setColor(cr, palette::lacquerDark);
        cairo_fill(cr);
        cairo_arc(cr, cx, cy, 47, 0, 2 * M_PI);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, palette::goldLight);
        cairo_stroke(cr);
        // Petals: four overlapping circle lenses (the seven-treasures pattern).
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2 + M_PI / 4;
            double px = cx + std::cos(a) * 19, py = cy + std::sin(a) * 19;
            cairo_save(cr);
            cairo_translate(cr, px, py);
            cairo_rotate(cr, a);
            cairo_scale(cr, 1.0, 0.62);
            cairo_arc(cr, 0, 0, 22, 0, 2 * M_PI);
            cairo_restore(cr);
            cairo_set_source(cr, g);
            cairo_fill_preserve(cr);
            setColor(cr, palette::goldDark);
            cairo_set_line_width(cr, 1.2);
            cairo_stroke(cr);
        }
        cairo_pattern_destroy(g);
        cairo_pattern_t* jewel = cairo_pattern_create_radial(cx - 4, cy - 5, 1, cx, cy, 13);
        addStop(jewel, 0, rgb(0xffb3a0));
        addStop(jewel, 0.4, palette::vermilion);
        addStop(jewel, 1, palette::lacquerDark);
        cairo_arc(cr, cx, cy, 12, 0, 2 * M_PI);
        cairo_set_source(cr, jewel);
        cairo_fill_preserve(cr);
        cairo_pattern_destroy(jewel);
        setColor(cr, palette::goldLight);
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);

        // Lacquer shine.
        cairo_append_path(cr, outline);
        gloss(cr, y0, bh * 0.45, 0.22);
        cairo_new_path(cr);
        cairo_append_path(cr, outline);
        cairo_set_line_width(cr, 1.5);
        setColor(cr, withAlpha(palette::lacquerDark, 0.95));
        cairo_stroke(cr);
        cairo_path_destroy(outline);
    }
    // The game draws this picture twice over itself, so the shadow is kept light.
    Surface out = newSurface(size, size);
    Context c = draw(out.get());
    paintWithShadow(c.get(), tile.get(), 0, 0, 0, 2, 3, {0.05, 0.02, 0.01, 0.3});
    return out;
}

}  // namespace art
