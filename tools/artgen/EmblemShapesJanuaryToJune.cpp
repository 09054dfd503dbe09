// Motifs of January to June.
#include "EmblemShapes.h"

#include "EmblemDraw.h"

namespace art::motif {

namespace {
constexpr Rgb kLeaf = rgb(0x74b23d);
// Also the colour of the joint lines in bamboo, so a change here reaches more than plant stalks.
constexpr Rgb kStem = rgb(0x3f6f2a);
constexpr Rgb kGoldDot = rgb(0xf4cc47);
constexpr Rgb kInkDot = rgb(0x2a1d18);
}  // namespace

// Expects an empty path, as do the other motifs here: fill, stroke, inked and silhouette take the
// whole current path and clear it, so anything the caller left there would be painted in the first
// colour. The motifs end with an empty path again but leave the source colour and line width
// changed. The trunk is drawn first so that the lowest tier hides its top, from y = 8 down to 13.
void pine(cairo_t* cr) {
    cairo_rectangle(cr, -3.5, 8, 7, 18);
    inked(cr, rgb(0x8a5a32));
    // Three tiers of needles, flat below and rounded above, the top one drawn last.
    const double tiers[3][3] = {{13, 26, 12}, {1, 21, 11}, {-11, 15, 11}};
    // Each row holds the base line y, the half width and the nominal height of one tier.
    for (const auto& t : tiers) {
        double y = t[0], rx = t[1], ry = t[2];
        cairo_move_to(cr, -rx, y);
        // Both control points sit 1.2 * ry above the base, and such a curve rises to three
        // quarters of that, 0.9 * ry. The lowest tier therefore peaks at 13 - 10.8 = 2.2, not at
        // 13 - 12.
        cairo_curve_to(cr, -rx, y - ry * 1.2, rx, y - ry * 1.2, rx, y);
        cairo_close_path(cr);
        inked(cr, rgb(0x3f8a4e));
        for (int k = -1; k <= 1; ++k) {
            // Three short arcs, centred at -0.45, 0 and 0.45 of the half width. Every move_to
            // starts a separate piece, so one stroke after the loop draws all three without
            // joining them.
            cairo_move_to(cr, k * rx * 0.45 - 4, y - ry * 0.35);
            cairo_curve_to(cr, k * rx * 0.45 - 2, y - ry * 0.6, k * rx * 0.45 + 2, y - ry * 0.6, k * rx * 0.45 + 4,
                           y - ry * 0.35);
        }
        setColor(cr, rgb(0x8cc98a));
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
    }
}

// The petals are as far from the centre as their radius, 11, so all five meet there and leave no
// hole; they reach out to 22. The disc comes last to hide where the stamen lines cross, while the
// tips at distance 8 stay clear of its 3.5 radius.
void plumRed(cairo_t* cr) {
    roundFlower(cr, 5, 11, 11, rgb(0xd9415c));
    stamens(cr, 8, 8, rgb(0xf9e3a0), kGoldDot);
    circle(cr, 0, 0, 3.5);
    setColor(cr, rgb(0x9c2038));
    cairo_fill(cr);
}

// Builds the same six-armed path twice: a dark stroke 5.5 wide, then a light one 3.0 wide on top,
// which leaves a rim of 1.25 on either side. The path has to be rebuilt because cairo_stroke
// clears it, and all arms share one stroke so that no dark rim cuts across the places where they
// join.
void snowflake(cairo_t* cr) {
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < 6; ++i) {
            // Points are transformed as they are added to the path, so restoring the matrix
            // afterwards does not move the arm. It only stops the rotations from adding up.
            cairo_save(cr);
            cairo_rotate(cr, i * M_PI / 3);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, 0, -25);
            for (double d : {11.0, 18.0}) {
                // The comparison is exact because d is copied from the same literal. The inner
                // twigs end at (±7, -18) and the outer ones at (±5, -23), short of the arm's tip
                // at -25.
                double b = d == 11.0 ? 7 : 5;
                cairo_move_to(cr, 0, -d);
                cairo_line_to(cr, -b, -d - b);
                cairo_move_to(cr, 0, -d);
                cairo_line_to(cr, b, -d - b);
            }
            cairo_restore(cr);
        }
        setColor(cr, pass == 0 ? rgb(0x4d7ea8) : rgb(0xf4fbff));
        cairo_set_line_width(cr, pass == 0 ? 5.5 : 3.0);
        cairo_stroke(cr);
    }
    circle(cr, 0, 0, 4);
    setColor(cr, rgb(0xbfe2f7));
    cairo_fill(cr);
}

// Twelve rays go into one path and are inked together. A ray's base spans about 25 degrees (4 to
// either side at distance 18) of the 30 available, so neighbouring rays do not overlap; a wider
// base or more rays would change that. The tips touch the edge of the motif square at 28.
void risingSun(cairo_t* cr) {
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 6);
        cairo_move_to(cr, -4, -18);
        cairo_line_to(cr, 0, -28);
        cairo_line_to(cr, 4, -18);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    inked(cr, rgb(0xf1bf45), 1.2);
    circle(cr, 0, 0, 16);
    inked(cr, rgb(0xd8362b), 1.6);
    shine(cr, -6, -6, 6, 3.5);
}

// A stalk row is left edge, top and width; the height is computed as 26 - top, so both stalks
// stand on y = 26 whatever their top. The leaves come last, in one silhouette, and so lie over the
// stalks.
void bamboo(cairo_t* cr) {
    const double stalks[2][3] = {{-9, -26, 8}, {3, -18, 8}};
    for (const auto& s : stalks) {
        roundedRect(cr, s[0], s[1], s[2], 26 - s[1], 3);
        inked(cr, rgb(0x6fae3f));
        // Joints start 11 below the top and repeat every 12, stopping before 24 to keep clear of
        // the foot. The tall stalk gets them at -15, -3, 9 and 21, the short one at -7, 5 and 17,
        // so they do not line up. The half unit at either end keeps the lines off the side
        // outline.
        for (double y = s[1] + 11; y < 24; y += 12) {
            cairo_move_to(cr, s[0] + 0.5, y);
            cairo_line_to(cr, s[0] + s[2] - 0.5, y);
        }
        setColor(cr, kStem);
        cairo_set_line_width(cr, 1.6);
        cairo_stroke(cr);
    }
    leaf(cr, 11, -8, 1.2, 17, 4);
    leaf(cr, 11, -8, 0.6, 15, 4);
    leaf(cr, -9, -2, -1.1, 16, 4);
    silhouette(cr, rgb(0x5c9f38), 1.0);
}

// Repeats the petal loop of roundFlower because that helper takes no outline colour and would
// derive one from the fill; here the near-white petals get a pink line. Unlike in plumRed, the
// centre disc goes under the stamens, whose length of 9 carries them past its radius of 6.
void plumWhite(cairo_t* cr) {
    Rgb petalLine = rgb(0xc98a9a);
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        circle(cr, 11 * std::cos(a), 11 * std::sin(a), 11);
    }
    silhouette(cr, rgb(0xfdf7f2), 1.3, &petalLine);
    circle(cr, 0, 0, 6);
    setColor(cr, rgb(0xea7a95));
    cairo_fill(cr);
    stamens(cr, 8, 9, rgb(0xd9a04a), kGoldDot);
}

// Two mirrored curves that meet at the point (0, 23) and the notch (0, -11). The control points at
// x = ±31 lie outside the motif square, but the curve itself only swings out to about ±20.
void heart(cairo_t* cr) {
    cairo_move_to(cr, 0, 23);
    cairo_curve_to(cr, -31, 2, -22, -26, 0, -11);
    cairo_curve_to(cr, 22, -26, 31, 2, 0, 23);
    cairo_close_path(cr);
    inked(cr, rgb(0xd83a4e), 1.6);
    shine(cr, -10, -8, 6, 3.5);
}

// Body and head go into one silhouette so that no line separates them at the neck. Hat, scarf,
// dots and nose follow as layers on top, and the brim is drawn after the crown to cover its lower
// edge.
void snowman(cairo_t* cr) {
    Rgb line = rgb(0x7d93a8);
    circle(cr, 0, 11, 15);
    circle(cr, 0, -10, 10.5);
    silhouette(cr, rgb(0xfbfdff), 1.3, &line);
    roundedRect(cr, -8, -27, 16, 8, 1.5);
    inked(cr, rgb(0x3b3f4a));
    roundedRect(cr, -11, -21, 22, 3, 1);
    inked(cr, rgb(0x3b3f4a));
    roundedRect(cr, -11, -2, 22, 5, 2);
    // The scarf tail is left unclosed on purpose for the outline: filling closes it implicitly,
    // but stroking draws no line from (1, 2) back to (4, 1), which lies inside the scarf band.
    cairo_move_to(cr, 4, 1);
    cairo_line_to(cr, 9, 12);
    cairo_line_to(cr, 4, 12);
    cairo_line_to(cr, 1, 2);
    inked(cr, rgb(0xd8423c), 1.1);
    circle(cr, -4, -12, 1.6);
    circle(cr, 4, -12, 1.6);
    circle(cr, 0, 9, 1.6);
    circle(cr, 0, 16, 1.6);
    setColor(cr, kInkDot);
    cairo_fill(cr);
    cairo_move_to(cr, 0, -9);
    cairo_line_to(cr, 7, -7);
    cairo_line_to(cr, 0, -6.5);
    cairo_close_path(cr);
    inked(cr, rgb(0xf08a2c), 0.8);
}

// Two rings of five petals, each filled and outlined by its own call, so the inner ring covers the
// middle of the outer one. The turn of pi / 5 is half the 72 degree petal step and puts the inner
// petals in front of the gaps.
void camellia(cairo_t* cr) {
    roundFlower(cr, 5, 10, 12.5, rgb(0xc8203a));
    roundFlower(cr, 5, 5, 7.5, rgb(0xe0435a), M_PI / 5);
    circle(cr, 0, 0, 6);
    inked(cr, rgb(0xf4cc4a), 1.0);
    for (int i = 0; i < 7; ++i) {
        double a = i * 2 * M_PI / 7;
        circle(cr, 3.2 * std::cos(a), 3.2 * std::sin(a), 1.1);
    }
    setColor(cr, rgb(0xfff3b0));
    cairo_fill(cr);
}

// The cuff must come after the hand: it starts at y = 8 while the hand runs down to 10, so it
// hides the hand's lower outline.
void mitten(cairo_t* cr) {
    roundedRect(cr, -10, -22, 22, 32, 10);
    ellipse(cr, -11, -2, 5.5, 9, -0.5);
    silhouette(cr, rgb(0xd6453d), 1.4);
    for (int i = 0; i < 3; ++i) {
        // i % 2 drops the middle dot by 6, giving (-2, -10), (4, -4) and (10, -10).
        circle(cr, -2 + i * 6, -10 + (i % 2) * 6, 1.8);
    }
    setColor(cr, rgb(0xfbe9dc));
    cairo_fill(cr);
    roundedRect(cr, -12, 8, 26, 12, 3);
    Rgb cuffLine = rgb(0x9aa0a8);
    silhouette(cr, rgb(0xf7f3ec), 1.1, &cuffLine);
    // Gives four ribs, at x = -8, -3, 2 and 7. They run from y = 10 to 18, inside the cuff's 8 to
    // 20, and so stay off its outline.
    for (double x = -8; x < 12; x += 5) {
        cairo_move_to(cr, x, 10);
        cairo_line_to(cr, x, 18);
    }
    setColor(cr, rgb(0xd8d2c8));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The second set of petals uses the same five angles at about half the length, 12 against 25, and
// is only filled. It reads as a darker streak within each petal rather than as a second flower.
void peachBlossom(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) pointedPetal(cr, i * 2 * M_PI / 5, 0, 25, 12);
    silhouette(cr, rgb(0xf29bb2), 1.3);
    for (int i = 0; i < 5; ++i) pointedPetal(cr, i * 2 * M_PI / 5, 0, 12, 5);
    setColor(cr, rgb(0xe36a8d));
    cairo_fill(cr);
    stamens(cr, 10, 8, rgb(0xfbe7ef), kGoldDot);
}

// Drawn from back to front: soil, stem, leaves, veins. The mound's curve peaks at y = 15.5, so the
// stem's start at 18 lies within the soil and shows no gap.
void sprout(cairo_t* cr) {
    cairo_move_to(cr, -20, 26);
    cairo_curve_to(cr, -18, 12, 18, 12, 20, 26);
    cairo_close_path(cr);
    inked(cr, rgb(0x8b5a35));
    cairo_move_to(cr, 0, 18);
    cairo_curve_to(cr, -2, 10, 2, 4, 0, -2);
    setColor(cr, kStem);
    cairo_set_line_width(cr, 3.2);
    cairo_stroke(cr);
    leaf(cr, 0, -1, -1.05, 24, 8.5);
    leaf(cr, 0, -1, 1.0, 22, 8);
    silhouette(cr, kLeaf, 1.2);
    // Position, angle and length must repeat those of the matching leaf call, or the midrib leaves
    // the leaf. The veins also have to wait until silhouette has used up the leaf path, since
    // leafVein strokes and clears whatever path is current.
    leafVein(cr, 0, -1, -1.05, 24, rgb(0xc4e39a));
    leafVein(cr, 0, -1, 1.0, 22, rgb(0xc4e39a));
}

// The right wings mirror the left ones by flipping the sign of both x and the angle. All four
// share one silhouette, and the body is drawn later to cover the line where they meet.
void butterfly(cairo_t* cr) {
    ellipse(cr, -12, -8, 12, 10, -0.5);
    ellipse(cr, 12, -8, 12, 10, 0.5);
    ellipse(cr, -8, 10, 8, 9, 0.4);
    ellipse(cr, 8, 10, 8, 9, -0.4);
    silhouette(cr, rgb(0xf0a02a), 1.3);
    circle(cr, -14, -10, 3.5);
    circle(cr, 14, -10, 3.5);
    circle(cr, -8, 11, 2.5);
    circle(cr, 8, 11, 2.5);
    setColor(cr, rgb(0x5a2e12));
    cairo_fill(cr);
    // Not mirrored like the spots: both highlights sit 1 to the left and 1 above their spot's
    // centre, as if lit from one side.
    circle(cr, -15, -11, 1.3);
    circle(cr, 13, -11, 1.3);
    setColor(cr, rgb(0xfff0c0));
    cairo_fill(cr);
    ellipse(cr, 0, 1, 2.8, 15);
    setColor(cr, rgb(0x3a2216));
    cairo_fill(cr);
    cairo_move_to(cr, -1, -13);
    cairo_curve_to(cr, -3, -20, -6, -24, -9, -25);
    cairo_move_to(cr, 1, -13);
    cairo_curve_to(cr, 3, -20, 6, -24, 9, -25);
    setColor(cr, rgb(0x3a2216));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
}

// The leaflets point along the diagonals, so the stem, which runs down and slightly right, comes
// out between the two lower ones. It is drawn first, which lets the leaflets cover its upper end.
void clover(cairo_t* cr) {
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 2, 10, 4, 20, 8, 27);
    setColor(cr, kStem);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        cairo_new_sub_path(cr);
        cairo_move_to(cr, 0, 0);
        cairo_curve_to(cr, -15, -6, -15, -23, -4.5, -21);
        // This curve and the next form the notch: they dip from the lobe tops at y = -21 to (0,
        // -16). The left and right halves use mirrored control points, so edit them in pairs.
        cairo_curve_to(cr, -1.5, -20.5, 0, -18, 0, -16);
        cairo_curve_to(cr, 0, -18, 1.5, -20.5, 4.5, -21);
        cairo_curve_to(cr, 15, -23, 15, -6, 0, 0);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    silhouette(cr, rgb(0x4f9d45), 1.2);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 2 + M_PI / 4);
        cairo_move_to(cr, 0, -3);
        cairo_line_to(cr, 0, -14);
        cairo_restore(cr);
    }
    setColor(cr, rgb(0xb7e09a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

// The stalk ends at (0, 4), (-11, 9) and (11, 11) fall under the florets at (0, -1), (-13, 7) and
// (13, 9), which are painted afterwards and hide them.
void rapeBlossom(cairo_t* cr) {
    cairo_move_to(cr, 0, 26);
    cairo_line_to(cr, 0, 4);
    cairo_move_to(cr, 0, 16);
    cairo_line_to(cr, -11, 9);
    cairo_move_to(cr, 0, 18);
    cairo_line_to(cr, 11, 11);
    setColor(cr, kStem);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    const double spots[5][2] = {{-10, -12}, {9, -11}, {0, -1}, {-13, 7}, {13, 9}};
    for (const auto& p : spots) {
        // Four circles of radius 4.6 placed 4.5 from the floret's centre, so all of them cover the
        // centre and no hole shows. Every floret is finished before the next begins and keeps its
        // own outline where they overlap.
        for (int i = 0; i < 4; ++i) {
            double a = i * M_PI / 2 + M_PI / 4;
            circle(cr, p[0] + 4.5 * std::cos(a), p[1] + 4.5 * std::sin(a), 4.6);
        }
        silhouette(cr, rgb(0xf7d23a), 1.0);
        circle(cr, p[0], p[1], 2);
        setColor(cr, rgb(0xe08a1e));
        cairo_fill(cr);
    }
}

// With length 26 and notch 5, a petal's two tips lie at y = -26 and the bottom of the notch at
// -21. The centre lines are added one by one in a rotated frame but stroked together, from 3 to 11
// units out, and the stamens then cover their inner ends.
void sakura(cairo_t* cr) {
    Rgb line = rgb(0xd97b94);
    for (int i = 0; i < 5; ++i) notchedPetal(cr, i * 2 * M_PI / 5, 26, 12, 5);
    silhouette(cr, rgb(0xf8bccb), 1.3, &line);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 5);
        cairo_move_to(cr, 0, -3);
        cairo_line_to(cr, 0, -11);
        cairo_restore(cr);
    }
    setColor(cr, rgb(0xe56f8e));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    stamens(cr, 5, 7, rgb(0xe56f8e), rgb(0xf7c948));
}

// Leaves first, then the stem, then the flower, whose base at y = 7 hides the stem's upper end at
// 4.
void tulip(cairo_t* cr) {
    leaf(cr, -1, 26, -0.55, 21, 6);
    leaf(cr, 1, 26, 0.6, 18, 5.5);
    silhouette(cr, rgb(0x5ea33c), 1.1);
    cairo_move_to(cr, 0, 4);
    cairo_line_to(cr, 0, 26);
    setColor(cr, kStem);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    cairo_move_to(cr, -13, -18);
    cairo_curve_to(cr, -16, -1, -9, 7, 0, 7);
    cairo_curve_to(cr, 9, 7, 16, -1, 13, -18);
    // The top edge runs right to left through (7, -10), (0, -21) and (-7, -10), which cuts two
    // valleys between three petal points.
    cairo_line_to(cr, 7, -10);
    cairo_line_to(cr, 0, -21);
    cairo_line_to(cr, -7, -10);
    cairo_close_path(cr);
    inked(cr, rgb(0xe2433b), 1.5);
    cairo_move_to(cr, 0, -14);
    cairo_curve_to(cr, -3, -6, -3, 0, 0, 5);
    setColor(cr, rgb(0xb12a26));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    shine(cr, -7, -8, 3, 6, 0.2);
}

void swallow(cairo_t* cr) {
    Rgb body = rgb(0x2d3e66);
    cairo_move_to(cr, -4, -2);
    cairo_curve_to(cr, -12, -10, -20, -16, -27, -17);
    cairo_curve_to(cr, -20, -8, -12, 0, -6, 3);
    cairo_close_path(cr);
    cairo_move_to(cr, 2, -3);
    cairo_curve_to(cr, 8, -12, 15, -20, 24, -24);
    cairo_curve_to(cr, 18, -12, 12, -2, 7, 1);
    cairo_close_path(cr);
    cairo_move_to(cr, 8, 3);
    cairo_line_to(cr, 27, 13);
    cairo_line_to(cr, 12, 8);
    cairo_line_to(cr, 21, 22);
    cairo_line_to(cr, 6, 8);
    cairo_close_path(cr);
    ellipse(cr, -1, 1, 14, 6.5, 0.35);
    Rgb line = rgb(0x141c30);
    silhouette(cr, body, 1.2, &line);
    // Turned by the same 0.35 as the body ellipse, so the light patch follows the body's tilt;
    // change both together.
    ellipse(cr, 0, 4, 7, 2.8, 0.35);
    setColor(cr, rgb(0xf7f3ea));
    cairo_fill(cr);
    circle(cr, -11, -2, 2.6);
    setColor(cr, rgb(0xd8423c));
    cairo_fill(cr);
    circle(cr, -12, -4.5, 1.1);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

// A row holds the petal's middle, its angle and its length; width and notch scale with the length.
void petals(cairo_t* cr) {
    const double spots[3][4] = {{-11, -9, -0.5, 19}, {12, -3, 0.9, 16}, {-3, 15, 2.3, 15}};
    Rgb line = rgb(0xd97b94);
    for (const auto& p : spots) {
        cairo_save(cr);
        cairo_translate(cr, p[0], p[1]);
        cairo_rotate(cr, p[2]);
        // notchedPetal grows from the origin to -length, so moving down half the length inside the
        // rotated frame centres it. The petal then turns about its middle at the listed spot: the
        // first, 19 long, runs from 9.5 to -9.5 along its own axis.
        cairo_translate(cr, 0, p[3] / 2);
        notchedPetal(cr, 0, p[3], p[3] * 0.48, p[3] * 0.2);
        cairo_restore(cr);
        silhouette(cr, rgb(0xf8bccb), 1.2, &line);
    }
}

// Two rings of narrow petals: 22 reaching from 3 to 25 and 16 reaching from 2 to 16. The differing
// counts and the turn of 0.1 keep the rings from lining up. The centre disc of radius 4 is needed
// to cover the hole inside the petal bases.
void dandelion(cairo_t* cr) {
    for (int i = 0; i < 22; ++i) pointedPetal(cr, i * 2 * M_PI / 22, 3, 22, 3.4);
    silhouette(cr, rgb(0xf3bf16), 1.0);
    for (int i = 0; i < 16; ++i) pointedPetal(cr, i * 2 * M_PI / 16 + 0.1, 2, 14, 3.2);
    setColor(cr, rgb(0xfbd94a));
    cairo_fill(cr);
    circle(cr, 0, 0, 4);
    setColor(cr, rgb(0xe59a12));
    cairo_fill(cr);
}

void iris(cairo_t* cr) {
    leaf(cr, -4, 27, -0.25, 22, 3.5);
    leaf(cr, 4, 27, 0.3, 20, 3.5);
    silhouette(cr, rgb(0x4f9a45), 1.0);
    Rgb petal = rgb(0x6a4bb5);
    // Angle 0 points up and the direction is (sin a, -cos a), so M_PI - 1.0 gives (0.84, 0.54), to
    // the right and down. The three hanging petals come first so that the upright ones cover their
    // bases.
    pointedPetal(cr, M_PI - 1.0, 2, 22, 10);
    pointedPetal(cr, M_PI + 1.0, 2, 22, 10);
    pointedPetal(cr, M_PI, 2, 17, 9);
    silhouette(cr, petal, 1.3);
    pointedPetal(cr, 0, 2, 24, 7);
    pointedPetal(cr, -0.55, 2, 21, 6);
    pointedPetal(cr, 0.55, 2, 21, 6);
    silhouette(cr, rgb(0x8567d0), 1.3);
    ellipse(cr, -11, 9, 3, 5, -1.0);
    ellipse(cr, 11, 9, 3, 5, 1.0);
    setColor(cr, rgb(0xf7d23a));
    cairo_fill(cr);
    // The same three angles as the upright petals above, so that each line runs along its petal's
    // axis.
    for (double a : {-0.55, 0.0, 0.55}) {
        cairo_save(cr);
        cairo_rotate(cr, a);
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, 0, -18);
        cairo_restore(cr);
    }
    setColor(cr, rgb(0xc8b8ef));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

// Body and tail fin are one closed outline with the head to the left. The pale ellipse at x = -24
// is as tall as the flat front edge, from -10 to 10, and hides it.
void carp(cairo_t* cr) {
    cairo_move_to(cr, -24, -10);
    cairo_curve_to(cr, -8, -17, 8, -15, 15, -6);
    cairo_line_to(cr, 28, -15);
    cairo_line_to(cr, 23, 0);
    cairo_line_to(cr, 28, 15);
    cairo_line_to(cr, 15, 6);
    cairo_curve_to(cr, 8, 15, -8, 17, -24, 10);
    cairo_close_path(cr);
    inked(cr, rgb(0xdc3d30), 1.5);
    for (int row = 0; row < 2; ++row) {
        for (int k = 0; k < 3; ++k) {
            double x = -4 + k * 7, y = -4 + row * 8;
            // Without a new sub-path cairo_arc would draw a line from the end of the previous
            // scale to the start of this one. The half circles are centred at x = -4, 3 and 10;
            // with radius 4 and rows 8 apart, the upper and lower rows just touch.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, y, 4, -M_PI / 2, M_PI / 2);
        }
    }
    setColor(cr, rgb(0xf7b07a));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    ellipse(cr, -24, 0, 3, 10);
    inked(cr, rgb(0xf5e9d8), 1.1);
    circle(cr, -15, -3, 4.5);
    inked(cr, rgb(0xffffff), 1.0);
    circle(cr, -15, -3, 2.2);
    setColor(cr, kInkDot);
    cairo_fill(cr);
}

void freshLeaf(cairo_t* cr) {
    leaf(cr, -8, 24, 0.5, 48, 14);
    inked(cr, rgb(0x6fb43f), 1.5);
    leafVein(cr, -8, 24, 0.5, 48, rgb(0xd3efa5));
    // Sets up the same frame as the leaf, origin at its base and -y along its length, so the side
    // veins follow it if position and angle are changed in all three places.
    cairo_save(cr);
    cairo_translate(cr, -8, 24);
    cairo_rotate(cr, 0.5);
    for (int i = 1; i <= 4; ++i) {
        double y = -i * 9.0;
        cairo_move_to(cr, 0, y);
        // Vein pairs start 9, 18, 27 and 36 along the midrib, and their sideways reach shrinks
        // from 7.2 to 4.8 as the leaf narrows towards its tip.
        cairo_line_to(cr, -8 + i * 0.8, y - 6);
        cairo_move_to(cr, 0, y);
        cairo_line_to(cr, 8 - i * 0.8, y - 6);
    }
    cairo_restore(cr);
    setColor(cr, rgb(0xc2e58f));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_move_to(cr, -8, 24);
    cairo_line_to(cr, -12, 28);
    setColor(cr, kStem);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void lilyOfTheValley(cairo_t* cr) {
    leaf(cr, -4, 27, -0.45, 28, 7.5);
    leaf(cr, 3, 27, 0.3, 24, 6.5);
    silhouette(cr, rgb(0x4f9a45), 1.2);
    leafVein(cr, -4, 27, -0.45, 28, rgb(0xa8d88a));
    leafVein(cr, 3, 27, 0.3, 24, rgb(0xa8d88a));
    // The arching stem with four bells hanging from it.
    cairo_move_to(cr, -1, 26);
    cairo_curve_to(cr, -4, 4, -10, -22, 8, -22);
    cairo_curve_to(cr, 16, -22, 21, -16, 22, -10);
    setColor(cr, kStem);
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    const double bells[4][2] = {{-6, -5}, {-3, -16}, {9, -19}, {20, -7}};
    Rgb line = rgb(0x7f9478);
    for (const auto& b : bells) {
        // A table entry is the point where the bell's stalk leaves the stem; the bell itself is
        // centred 2 right of it and 6 below. The first, at (-6, -5), is centred on (-4, 1).
        double x = b[0] + 2, y = b[1] + 6;
        cairo_move_to(cr, b[0], b[1]);
        cairo_line_to(cr, x, y - 4);
        setColor(cr, kStem);
        cairo_set_line_width(cr, 1.3);
        cairo_stroke(cr);
        cairo_move_to(cr, x - 6.5, y + 6);
        cairo_curve_to(cr, x - 7.5, y - 5, x + 7.5, y - 5, x + 6.5, y + 6);
        // The wavy hem is traced from right to left in three curves, back to the starting corner,
        // so that the outline closes without a crossing.
        cairo_curve_to(cr, x + 4.5, y + 4, x + 3, y + 8, x + 1.5, y + 6);
        cairo_curve_to(cr, x + 0.5, y + 8.5, x - 0.5, y + 8.5, x - 1.5, y + 6);
        cairo_curve_to(cr, x - 3, y + 8, x - 4.5, y + 4, x - 6.5, y + 6);
        cairo_close_path(cr);
        silhouette(cr, rgb(0xfdfcf4), 1.0, &line);
    }
}

void strawberry(cairo_t* cr) {
    cairo_move_to(cr, 0, 25);
    cairo_curve_to(cr, -23, 10, -23, -12, -10, -14);
    cairo_curve_to(cr, -4, -15, 4, -15, 10, -14);
    cairo_curve_to(cr, 23, -12, 23, 10, 0, 25);
    cairo_close_path(cr);
    inked(cr, rgb(0xe23b3b), 1.5);
    for (int row = 0; row < 4; ++row) {
        // Gives 4, 4, 3 and 2 seeds from top to bottom, following the fruit as it tapers. The
        // integer division row / 2 keeps row 1 at four.
        int n = 4 - (row == 3 ? 2 : row / 2);
        for (int k = 0; k < n; ++k) {
            // Centres the row on x = 0 with a spacing of 8, then shifts odd rows right by 2 to
            // break up the columns. Row 0 gives -12, -4, 4 and 12; row 3 gives -2 and 6. Dividing
            // by 2.0 matters: an integer division would push the even-sized rows off centre.
            double x = (k - (n - 1) / 2.0) * 8 + (row % 2) * 2;
            double y = -6 + row * 7.5;
            ellipse(cr, x, y, 1.1, 1.8);
        }
    }
    setColor(cr, rgb(0xfbe07a));
    cairo_fill(cr);
    starPath(cr, 0, -15, 5, 13, 4, M_PI / 5);
    inked(cr, rgb(0x4f9a3a), 1.1);
    cairo_move_to(cr, 0, -16);
    cairo_line_to(cr, 2, -25);
    setColor(cr, kStem);
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    shine(cr, -9, -5, 3, 5, 0.3, 0.35);
}

void hydrangea(cairo_t* cr) {
    const double florets[12][2] = {{0, -18}, {-13, -12}, {13, -12}, {-19, 0}, {19, 0}, {0, -5},
                                   {-11, 4}, {11, 4},    {-13, 15}, {13, 15}, {0, 10}, {0, 21}};
    const Rgb colours[3] = {rgb(0x6f8fd8), rgb(0x9a7ad0), rgb(0x86b3ea)};
    // The count must match the table: removing an entry but keeping the 12s would leave a
    // zero-filled row and draw a floret at the origin. Each floret is turned 0.3 further than the
    // last and takes the next of three colours, and it is completed before the next one overlaps
    // it.
    for (int i = 0; i < 12; ++i) {
        double x = florets[i][0], y = florets[i][1];
        for (int k = 0; k < 4; ++k) {
            double a = k * M_PI / 2 + 0.3 * i;
            circle(cr, x + 3.6 * std::cos(a), y + 3.6 * std::sin(a), 4.2);
        }
        silhouette(cr, colours[i % 3], 1.0);
        circle(cr, x, y, 1.3);
        setColor(cr, rgb(0xf6f2ff));
        cairo_fill(cr);
    }
}

void raindrop(cairo_t* cr) {
    cairo_move_to(cr, 0, -26);
    cairo_curve_to(cr, 6, -14, 18, 0, 18, 9);
    cairo_curve_to(cr, 18, 20, 10, 26, 0, 26);
    cairo_curve_to(cr, -10, 26, -18, 20, -18, 9);
    cairo_curve_to(cr, -18, 0, -6, -14, 0, -26);
    cairo_close_path(cr);
    // inked only takes a flat colour, so its fill and outline steps are written out here. The
    // gradient's ends match the top and bottom of the drop, y = -26 and 26, and have to move with
    // them.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, -26, 0, 26);
    addStop(g, 0, rgb(0x8cc4f2));
    addStop(g, 1, rgb(0x2f74c2));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // Can be released before the surface is finished because cairo_set_source holds its own
    // reference.
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0x1f4f86));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    shine(cr, -8, 8, 3.5, 7, 0.2, 0.6);
}

void umbrella(cairo_t* cr) {
    cairo_move_to(cr, 0, 2);
    cairo_line_to(cr, 0, 20);
    cairo_arc_negative(cr, -4, 20, 4, 0, M_PI);
    setColor(cr, rgb(0x5a3520));
    cairo_set_line_width(cr, 2.6);
    cairo_stroke(cr);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 4, 26, M_PI, 2 * M_PI);
    // Traces the hem back from where the dome ends, (26, 4): the arches run 26 to 13, 13 to 0, 0
    // to -13 and -13 to -26. Counting k down keeps them connected; counting up would draw lines
    // across the canopy. The negative arc passes over the top of each circle, so the scallops cut
    // up into the cloth.
    for (int k = 3; k >= 0; --k) {
        double cx = -19.5 + k * 13;
        cairo_arc_negative(cr, cx, 4, 6.5, 0, M_PI);
    }
    cairo_close_path(cr);
    inked(cr, rgb(0xd9483b), 1.5);
    for (int k = 0; k <= 4; ++k) {
        cairo_move_to(cr, 0, -22);
        // The ribs end at x = -26, -13, 0, 13 and 26 on y = 4, exactly where the scallops meet.
        cairo_line_to(cr, -26 + k * 13, 4);
    }
    setColor(cr, rgb(0xf4a08f));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
    circle(cr, 0, -23, 2.5);
    inked(cr, rgb(0x5a3520), 1.0);
}

// The shell is painted after the body, so it covers the part of the back it rests on; its spiral
// goes on last.
void snail(cairo_t* cr) {
    cairo_move_to(cr, -25, 18);
    cairo_curve_to(cr, -20, 11, 12, 11, 18, 10);
    cairo_curve_to(cr, 16, 2, 18, -4, 22, -4);
    cairo_curve_to(cr, 27, -4, 27, 6, 25, 12);
    cairo_curve_to(cr, 24, 18, 20, 20, 14, 20);
    cairo_line_to(cr, -22, 20);
    cairo_close_path(cr);
    inked(cr, rgb(0xb6cc86), 1.3);
    cairo_move_to(cr, 21, -3);
    cairo_line_to(cr, 19, -13);
    cairo_move_to(cr, 24, -3);
    cairo_line_to(cr, 27, -12);
    setColor(cr, rgb(0x6d7f4a));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    circle(cr, 19, -14, 2);
    circle(cr, 27, -13, 2);
    setColor(cr, rgb(0x3b3f2a));
    cairo_fill(cr);
    circle(cr, -4, -1, 16);
    inked(cr, rgb(0xd58c3e), 1.5);
    cairo_move_to(cr, -4, -1);
    for (int i = 1; i <= 60; ++i) {
        // Walks 2.6 turns in 60 straight segments of about 16 degrees. The radius grows from about
        // 1.7 at the first step to 1.5 + 16.3 * 0.8 = 14.6 at the last, within the shell's 16;
        // more turns or faster growth would run over its edge.
        double t = i / 60.0 * 2.6 * 2 * M_PI;
        double r = 1.5 + t * 0.8;
        cairo_line_to(cr, -4 + r * std::cos(t), -1 + r * std::sin(t));
    }
    setColor(cr, rgb(0x8a4e1c));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    shine(cr, -10, -9, 4, 2.5);
}

// The head and both eye bumps form one silhouette, so no line divides them. The pupils are set 1
// closer to the middle than the whites.
void frog(cairo_t* cr) {
    ellipse(cr, 0, 7, 25, 16);
    circle(cr, -12, -9, 9.5);
    circle(cr, 12, -9, 9.5);
    silhouette(cr, rgb(0x62b04a), 1.5);
    circle(cr, -12, -10, 6);
    circle(cr, 12, -10, 6);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
    circle(cr, -11, -10, 3.2);
    circle(cr, 11, -10, 3.2);
    setColor(cr, kInkDot);
    cairo_fill(cr);
    cairo_move_to(cr, -12, 9);
    cairo_curve_to(cr, -6, 15, 6, 15, 12, 9);
    setColor(cr, rgb(0x2f6a24));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
    circle(cr, -17, 7, 3.5);
    circle(cr, 17, 7, 3.5);
    setColor(cr, rgb(0xf29b9b, 0.8));
    cairo_fill(cr);
}

}  // namespace art::motif
