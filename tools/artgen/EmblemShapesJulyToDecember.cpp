// Motifs of July to December.
#include "EmblemShapes.h"

#include "EmblemDraw.h"

namespace art::motif {

namespace {
constexpr Rgb kInkDot = rgb(0x2a1d18);

// A seven-lobed maple leaf pointing up, its stalk ending at (0, 27).
void mapleShape(cairo_t* cr, const Rgb& fill) {
    // The stalk is stroked before the lobes are filled, so the leaf covers its upper end at the
    // origin.
    cairo_move_to(cr, 0, 0);
    cairo_line_to(cr, 0, 27);
    setColor(cr, shade(fill, 0.6));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    // Rows hold angle in radians, length and width argument of a lobe. Zero points straight up and
    // the other six form mirrored pairs, so changing one angle, such as -0.85, means changing its
    // partner 0.85 as well.
    const double lobes[7][3] = {{0, 27, 9.5},    {-0.85, 24, 9}, {0.85, 24, 9}, {-1.65, 19, 7.5},
                                {1.65, 19, 7.5}, {-2.4, 11, 5},  {2.4, 11, 5}};
    for (const auto& l : lobes) pointedPetal(cr, l[0], 0, l[1], l[2]);
    silhouette(cr, fill, 1.3);
    // Cairo's save and restore do not cover the path, so the veins pile up across the turns and
    // one stroke after the loop draws all seven.
    for (const auto& l : lobes) {
        cairo_save(cr);
        cairo_rotate(cr, l[0]);
        cairo_move_to(cr, 0, 0);
        // A vein covers 0.8 of its lobe, so the longest one ends at 21.6 of 27 and leaves the tip
        // clear.
        cairo_line_to(cr, 0, -l[1] * 0.8);
        cairo_restore(cr);
    }
    setColor(cr, mix(fill, rgb(0xffe6b0), 0.55));
    cairo_set_line_width(cr, 1.1);
    cairo_stroke(cr);
}

void smallStar(cairo_t* cr, double x, double y, double r, const Rgb& fill) {
    starPath(cr, x, y, 5, r, r * 0.45);
    inked(cr, fill, 1.0);
}

// An inner radius of 0.28 r makes four thin rays. There is no outline, which would swamp a figure
// of radius 3.5 whose waist is about 1.
void sparkle(cairo_t* cr, double x, double y, double r) {
    starPath(cr, x, y, 4, r, r * 0.28);
    setColor(cr, rgb(0xfff6cf));
    cairo_fill(cr);
}
}  // namespace

// Motifs are drawn around the origin, which emblem() moves to the centre of the surface, with y
// growing downwards. Later calls cover earlier ones: here the pale streak comes first so that the
// big star lies over it.
void starFestival(cairo_t* cr) {
    cairo_move_to(cr, -24, 22);
    cairo_curve_to(cr, -10, 10, 2, 12, 10, 0);
    setColor(cr, rgb(0xa5d8f0, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    starPath(cr, 2, -4, 5, 19, 8);
    inked(cr, rgb(0xf8d443), 1.6);
    shine(cr, -3, -9, 4, 2.2);
    smallStar(cr, -17, 15, 6, rgb(0x9fd3f2));
    smallStar(cr, 19, 18, 5, rgb(0xf5a3c0));
    smallStar(cr, 20, -20, 4.5, rgb(0xb9e88f));
}

void morningGlory(cairo_t* cr) {
    leaf(cr, 14, 24, -2.3, 18, 8);
    inked(cr, rgb(0x5ea33c), 1.2);
    cairo_new_sub_path(cr);
    // Five lobes, one per 72 degrees. For i = 0 the notches a0 and a1 lie at -126 and -54 degrees
    // and the middle am at -90, straight up. The a1 of one turn is the a0 of the next, which keeps
    // the rim continuous.
    for (int i = 0; i < 5; ++i) {
        double a0 = -M_PI / 2 + i * 2 * M_PI / 5 - M_PI / 5;
        double a1 = a0 + 2 * M_PI / 5;
        double am = (a0 + a1) / 2;
        // With no current point, the first call starts at its control point, the centre, and runs
        // out to the rim. In later turns the curve starts and ends at the same notch, dipping
        // inwards to radius 6, a quarter of 24, and back. That adds no area to the fill but is
        // drawn as a dark crease by the stroke.
        cairo_curve_to(cr, 0, 0, 0, 0, 24 * std::cos(a0), 24 * std::sin(a0));
        // The control points at radius 29 pull the rim out to about 25.3 in the middle of a lobe,
        // while the notches stay at 24. The gradient's outer radius of 27 therefore reaches past
        // the whole flower.
        cairo_curve_to(cr, 29 * std::cos(am - 0.35), 29 * std::sin(am - 0.35), 29 * std::cos(am + 0.35),
                       29 * std::sin(am + 0.35), 24 * std::cos(a1), 24 * std::sin(a1));
    }
    cairo_close_path(cr);
    cairo_pattern_t* g = cairo_pattern_create_radial(0, 0, 2, 0, 0, 27);
    addStop(g, 0, rgb(0xffffff));
    addStop(g, 0.3, rgb(0xc9cdf7));
    addStop(g, 0.55, rgb(0x6f78e0));
    addStop(g, 1, rgb(0x4450c6));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    // The context took its own reference in cairo_set_source, so this releases just the local one.
    // The path survives through cairo_fill_preserve and is stroked next.
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0x28307a));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    for (int i = 0; i < 5; ++i) {
        // These angles are the lobe middles, half a step away from the notches, so the white rays
        // fall between the dark creases.
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        cairo_move_to(cr, 0, 0);
        cairo_line_to(cr, 20 * std::cos(a), 20 * std::sin(a));
    }
    setColor(cr, rgb(0xffffff, 0.85));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    circle(cr, 0, 0, 2.5);
    setColor(cr, rgb(0xf6e27a));
    cairo_fill(cr);
}

void wave(cairo_t* cr) {
    circle(cr, 0, 0, 27);
    cairo_save(cr);
    // The preserving variant leaves the circle as the path for the background fill, while the clip
    // holds the rings inside the disc.
    cairo_clip_preserve(cr);
    setColor(cr, rgb(0x2f6aa8));
    cairo_fill(cr);
    // Rows of concentric half rings, each row overlapping the one above.
    for (int row = 0; row < 5; ++row) {
        // Rows sit at y = -22, -11, 0, 11 and 22. Odd rows move by 10, half the column pitch of
        // 20, so their rings sit between those of the row above. The columns run past the disc on
        // both sides and rely on the clip.
        double y = -22 + row * 11;
        double shift = (row % 2) * 10;
        for (int k = -2; k <= 2; ++k) {
            double x = k * 20 + shift;
            for (int ring = 0; ring < 4; ++ring) {
                // Radii fall from 10 through 7.4 and 4.8 to 2.2, and the largest must be painted
                // first. It has the background's blue and so blots out the part of the row above
                // that it overlaps.
                double r = 10 - ring * 2.6;
                circle(cr, x, y, r);
                setColor(cr, ring % 2 == 0 ? rgb(0x2f6aa8) : rgb(0xe8f3fb));
                cairo_fill(cr);
            }
        }
    }
    // The clip has to go before the rim is stroked, or the outer half of the line would be cut
    // off.
    cairo_restore(cr);
    circle(cr, 0, 0, 27);
    setColor(cr, rgb(0x163a63));
    cairo_set_line_width(cr, 1.8);
    cairo_stroke(cr);
}

void watermelon(cairo_t* cr) {
    cairo_move_to(cr, -27, -10);
    // Going from pi down to 0 passes through pi / 2, which points down here, so this is the lower
    // half disc, from y = -10 to 17. cairo_arc with the same angles would give the upper half.
    cairo_arc_negative(cr, 0, -10, 27, M_PI, 0);
    cairo_close_path(cr);
    inked(cr, rgb(0x3f8f3a), 1.5);
    // The same half disc is repeated at radius 23.5 and then 21.5, which leaves a green rind 3.5
    // wide and a pale band 2 wide around the red flesh.
    cairo_move_to(cr, -23.5, -10);
    cairo_arc_negative(cr, 0, -10, 23.5, M_PI, 0);
    cairo_close_path(cr);
    setColor(cr, rgb(0xf4f0d6));
    cairo_fill(cr);
    cairo_move_to(cr, -21.5, -10);
    cairo_arc_negative(cr, 0, -10, 21.5, M_PI, 0);
    cairo_close_path(cr);
    setColor(cr, rgb(0xe8434a));
    cairo_fill(cr);
    const double seeds[6][2] = {{-12, -3}, {-4, 2}, {4, 2}, {12, -3}, {-6, 8}, {6, 8}};
    for (const auto& s : seeds) ellipse(cr, s[0], s[1], 1.4, 2.4);
    setColor(cr, kInkDot);
    cairo_fill(cr);
    // The cut edge is stroked last because it runs over the flat side of all three layers.
    cairo_move_to(cr, -27, -10);
    cairo_line_to(cr, 27, -10);
    setColor(cr, rgb(0xf7a0a0));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}

void roundFan(cairo_t* cr) {
    // The handle starts at y = 12 but the face, painted next, reaches down to 16, so the joint is
    // hidden.
    roundedRect(cr, -3, 12, 6, 16, 2.5);
    inked(cr, rgb(0x9a6332), 1.1);
    circle(cr, 0, -5, 21);
    inked(cr, rgb(0xf6efdc), 1.5);
    cairo_save(cr);
    // The clip radius is one less than the face's 21, which keeps the picture off the outline.
    circle(cr, 0, -5, 20);
    cairo_clip(cr);
    // Three wave lines at y = 4, 10 and 16, made of four bumps 11 wide from x = -22 to 22. Control
    // points 4 above the line lift a crest by 3, three quarters of that. The ends lie outside the
    // clip and are trimmed.
    for (int k = 0; k < 3; ++k) {
        double y = 4 + k * 6;
        cairo_move_to(cr, -22, y);
        for (int i = 0; i < 4; ++i)
            cairo_curve_to(cr, -22 + i * 11 + 3, y - 4, -22 + i * 11 + 8, y - 4, -22 + (i + 1) * 11, y);
    }
    setColor(cr, rgb(0x3d7fc4));
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    circle(cr, 6, -12, 7);
    setColor(cr, rgb(0xe0453a));
    cairo_fill(cr);
    cairo_restore(cr);
    // The ribs share one path and one stroke. At alpha 0.35, separate strokes would add up to a
    // darker knot at (0, 14), where they meet.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, 0, 14);
        cairo_line_to(cr, i * 6.0, -24);
    }
    setColor(cr, rgb(0xb5a68a, 0.35));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
}

void sunflower(cairo_t* cr) {
    for (int i = 0; i < 16; ++i) pointedPetal(cr, i * 2 * M_PI / 16, 9, 18, 5);
    silhouette(cr, rgb(0xf2b51a), 1.2);
    // The offset of pi / 16 is half the petal spacing, 11.25 of 22.5 degrees, so the lighter
    // petals point into the gaps of the ring behind.
    for (int i = 0; i < 16; ++i) pointedPetal(cr, i * 2 * M_PI / 16 + M_PI / 16, 9, 13, 4);
    setColor(cr, rgb(0xfbd44c));
    cairo_fill(cr);
    circle(cr, 0, 0, 11);
    inked(cr, rgb(0x6f4019), 1.3);
    for (int y = -8; y <= 8; y += 4)
        for (int x = -8; x <= 8; x += 4)
            if (x * x + y * y < 80)
                circle(cr, x + (y % 8 == 0 ? 0 : 2), y, 1.0);
    setColor(cr, rgb(0xb87a34));
    cairo_fill(cr);
}

void firework(cairo_t* cr) {
    // A burst has its centre x, y, outer ray end r, ray count n and two colours taken in turn.
    // Keep n even: with an odd count the first and last rays, which are neighbours, would get the
    // same colour.
    struct Burst {
        double x, y, r;
        int n;
        Rgb a, b;
    };
    const Burst bursts[2] = {{-6, -6, 20, 16, rgb(0xf6c343), rgb(0xf06a8a)},
                             {14, 13, 12, 12, rgb(0x7fd0f0), rgb(0x9be37a)}};
    for (const auto& b : bursts) {
        // Pass 0 collects all rays of a burst into one dark stroke 4.2 wide, and pass 1 strokes
        // them one by one at 2.2, which leaves a dark margin of 1 on either side. Finishing the
        // dark pass first keeps a ray's margin from covering its neighbour's colour.
        for (int pass = 0; pass < 2; ++pass) {
            for (int i = 0; i < b.n; ++i) {
                double a = i * 2 * M_PI / b.n;
                // Rays begin at 0.3 r, so the burst of radius 20 keeps an open middle of radius 6.
                cairo_move_to(cr, b.x + b.r * 0.3 * std::cos(a), b.y + b.r * 0.3 * std::sin(a));
                cairo_line_to(cr, b.x + b.r * std::cos(a), b.y + b.r * std::sin(a));
                if (pass == 1) {
                    setColor(cr, i % 2 == 0 ? b.a : b.b);
                    cairo_set_line_width(cr, 2.2);
                    cairo_stroke(cr);
                }
            }
            if (pass == 0) {
                setColor(cr, rgb(0x2a1a30, 0.85));
                cairo_set_line_width(cr, 4.2);
                cairo_stroke(cr);
            }
        }
        for (int i = 0; i < b.n; ++i) {
            double a = i * 2 * M_PI / b.n;
            // The sparks sit 2.5 beyond the ray ends, at 22.5 for the first burst, on the same
            // angles as the rays.
            circle(cr, b.x + (b.r + 2.5) * std::cos(a), b.y + (b.r + 2.5) * std::sin(a), 1.6);
        }
        setColor(cr, rgb(0xfff3c2));
        cairo_fill(cr);
    }
}

void sun(cairo_t* cr) {
    for (int i = 0; i < 12; ++i) {
        cairo_save(cr);
        // The extra pi / 12 turns the ring by half a step, so the first ray points 15 degrees
        // right of straight up and the top falls between two rays.
        cairo_rotate(cr, i * M_PI / 6 + M_PI / 12);
        cairo_move_to(cr, -4.5, -16);
        cairo_line_to(cr, 0, -27);
        cairo_line_to(cr, 4.5, -16);
        cairo_close_path(cr);
        cairo_restore(cr);
    }
    silhouette(cr, rgb(0xf7c531), 1.1);
    circle(cr, 0, 0, 15);
    // The inner circle is off centre, which puts the highlight at the upper left. The outer one,
    // radius 16, encloses the disc of 15, so the blend covers all of it.
    cairo_pattern_t* g = cairo_pattern_create_radial(-5, -5, 2, 0, 0, 16);
    addStop(g, 0, rgb(0xffd56a));
    addStop(g, 1, rgb(0xef8a1a));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0xa85a0e));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
}

void seashell(cairo_t* cr) {
    const double px = 0, py = 17, r = 33;
    // Both angles stay 0.62 radians, about 35.5 degrees, clear of the horizontal, so the fan opens
    // evenly about straight up from its pivot at (0, 17).
    const double a0 = -M_PI + 0.62, a1 = -0.62;
    cairo_move_to(cr, px, py);
    cairo_arc(cr, px, py, r, a0, a1);
    cairo_close_path(cr);
    // Nine scallops, counting both ends of the arc. Their centres are about 7.8 apart along the
    // rim and they are 7.2 across, so small notches remain between them.
    for (int i = 0; i <= 8; ++i) {
        double a = a0 + (a1 - a0) * i / 8;
        circle(cr, px + r * std::cos(a), py + r * std::sin(a), 3.6);
    }
    roundedRect(cr, -9, 13, 18, 9, 2);
    silhouette(cr, rgb(0xf3a27a), 1.3);
    // The ribs repeat the scallops' angles, so each one runs towards the middle of a scallop.
    // Change both loops together.
    for (int i = 0; i <= 8; ++i) {
        double a = a0 + (a1 - a0) * i / 8;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + (r - 2) * std::cos(a), py + (r - 2) * std::sin(a));
    }
    setColor(cr, rgb(0xc9654a));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    shine(cr, -8, -6, 5, 3);
}

void dragonfly(cairo_t* cr) {
    Rgb wingLine = rgb(0x4d7ea8);
    // The left and right wings mirror each other in x and in the sign of the tilt. They are
    // painted before the body, which hides their inner ends.
    ellipse(cr, -12, -8, 13, 4.2, 0.18);
    ellipse(cr, 12, -8, 13, 4.2, -0.18);
    ellipse(cr, -11, 0, 11, 3.6, -0.22);
    ellipse(cr, 11, 0, 11, 3.6, 0.22);
    silhouette(cr, rgb(0xdff1fb), 1.0, &wingLine);
    ellipse(cr, 0, 5, 2.6, 21);
    inked(cr, rgb(0x3a7fc4), 1.2);
    for (double y = 4; y < 24; y += 4) {
        cairo_move_to(cr, -2.2, y);
        cairo_line_to(cr, 2.2, y);
    }
    setColor(cr, rgb(0x1d4a7a));
    cairo_set_line_width(cr, 1);
    cairo_stroke(cr);
    circle(cr, 0, -17, 4.5);
    inked(cr, rgb(0x3a7fc4), 1.2);
    circle(cr, -2, -18, 1.5);
    circle(cr, 2, -18, 1.5);
    setColor(cr, rgb(0xeaf8ff));
    cairo_fill(cr);
}

void fullMoon(cairo_t* cr) {
    circle(cr, 0, -2, 23);
    cairo_pattern_t* g = cairo_pattern_create_radial(-8, -10, 3, 0, -2, 24);
    addStop(g, 0, rgb(0xfffbe0));
    addStop(g, 1, rgb(0xf0d67a));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0xa68a36));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, 7, -9, 4);
    circle(cr, -6, 6, 3);
    circle(cr, 9, 7, 2.2);
    setColor(cr, rgb(0xe2c463, 0.8));
    cairo_fill(cr);
    // The two bars overlap each other and the moon's lower edge, and are painted last so that they
    // pass in front of it.
    roundedRect(cr, -4, 13, 30, 7, 3.5);
    roundedRect(cr, -18, 18, 26, 6, 3);
    silhouette(cr, rgb(0xb7a6d6), 1.0);
}

void pampasGrass(cairo_t* cr) {
    // Rows hold the stem's foot x, y and then the point x, y from which the plume's place is
    // worked out.
    const double stems[3][4] = {{-2, 27, -15, -20}, {1, 27, 1, -26}, {3, 27, 16, -19}};
    for (const auto& s : stems) {
        cairo_move_to(cr, s[0], s[1]);
        // The stem ends 3 units above the plume's base at s[3] + 15, so the plume painted
        // afterwards covers the joint. The first stem ends at y = -8 and its plume starts at -5.
        cairo_curve_to(cr, s[0], s[1] - 20, s[2], s[3] + 20, s[2], s[3] + 12);
    }
    setColor(cr, rgb(0x8c7a52));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    Rgb line = rgb(0x8a744a);
    for (const auto& s : stems) {
        // With its arguments in this order atan2 measures the lean from straight up, positive to
        // the right. The first stem goes 13 left and 47 up, about -0.27 radians, and 0.55 of that
        // tilts its plume by about -0.15.
        double angle = std::atan2(s[2] - s[0], -(s[3] - s[1])) * 0.55;
        leaf(cr, s[2], s[3] + 15, angle, 21, 6.5);
    }
    silhouette(cr, rgb(0xead7a6), 1.2, &line);
    for (const auto& s : stems) {
        // This must stay the same formula as for the plume, or the barbs would lean out of it.
        double angle = std::atan2(s[2] - s[0], -(s[3] - s[1])) * 0.55;
        cairo_save(cr);
        cairo_translate(cr, s[2], s[3] + 15);
        cairo_rotate(cr, angle);
        for (int i = 1; i < 5; ++i) {
            cairo_move_to(cr, 0, -i * 4.0);
            cairo_line_to(cr, -3, -i * 4.0 - 3);
            cairo_move_to(cr, 0, -i * 4.0);
            cairo_line_to(cr, 3, -i * 4.0 - 3);
        }
        cairo_restore(cr);
    }
    setColor(cr, rgb(0xb39a66));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
}

void rabbit(cairo_t* cr) {
    Rgb line = rgb(0x8f8a86);
    // Body, head, ears, tail and foot are collected in one path and painted together in one
    // colour.
    ellipse(cr, 5, 11, 16, 12);
    circle(cr, -8, -5, 9.5);
    ellipse(cr, -13, -20, 3.8, 10, -0.25);
    ellipse(cr, -5, -21, 3.8, 10, 0.2);
    circle(cr, 20, 12, 5);
    ellipse(cr, -6, 21, 6, 3);
    silhouette(cr, rgb(0xfbfaf6), 1.3, &line);
    // The inner ears reuse the centres and tilts of the outer ones with smaller radii, so moving
    // an ear means changing both calls.
    ellipse(cr, -13, -20, 1.4, 7, -0.25);
    ellipse(cr, -5, -21, 1.4, 7, 0.2);
    setColor(cr, rgb(0xf3b7c2));
    cairo_fill(cr);
    circle(cr, -11, -6, 1.8);
    setColor(cr, rgb(0xd83a4e));
    cairo_fill(cr);
}

void bellflower(cairo_t* cr) {
    for (int i = 0; i < 5; ++i) pointedPetal(cr, i * 2 * M_PI / 5, 0, 25, 13);
    silhouette(cr, rgb(0x7b5cc8), 1.3);
    for (int i = 0; i < 5; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * 2 * M_PI / 5);
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, 0, -20);
        cairo_restore(cr);
    }
    setColor(cr, rgb(0x4b3296));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
    // The star goes on last and covers the inner ends of the veins, which start 4 from the centre.
    starPath(cr, 0, 0, 5, 6, 2.5);
    setColor(cr, rgb(0xf3eefc));
    cairo_fill(cr);
}

void chestnut(cairo_t* cr) {
    cairo_move_to(cr, 0, -25);
    cairo_curve_to(cr, 14, -13, 22, 1, 20, 12);
    cairo_curve_to(cr, 18, 22, 8, 26, 0, 26);
    cairo_curve_to(cr, -8, 26, -18, 22, -20, 12);
    cairo_curve_to(cr, -22, 1, -14, -13, 0, -25);
    cairo_close_path(cr);
    // The outline is needed three times: for the fill, the clip and the final stroke. The copy
    // belongs to this function until cairo_path_destroy, and must be appended under the same
    // transform it was taken in.
    cairo_path_t* body = cairo_copy_path(cr);
    inked(cr, rgb(0x8a4b22), 1.5);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    // The rectangle is wider and deeper than the nut. The clip cuts it to the body, which leaves
    // the pale base with a straight upper edge at y = 12.
    cairo_rectangle(cr, -25, 12, 50, 16);
    setColor(cr, rgb(0xd7b47c));
    cairo_fill(cr);
    for (int x = -18; x <= 18; x += 4) circle(cr, x, 18 + (x % 8 == 0 ? 2 : 0), 0.9);
    setColor(cr, rgb(0x9c7a46));
    cairo_fill(cr);
    cairo_restore(cr);
    // The pale base was painted right up to the body's edge, over the inner part of the outline,
    // so the edge is stroked again once the clip is gone.
    cairo_append_path(cr, body);
    setColor(cr, rgb(0x4a2410));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    cairo_path_destroy(body);
    shine(cr, -8, -6, 3.5, 7, 0.4, 0.35);
}

void mapleLeaf(cairo_t* cr) {
    cairo_save(cr);
    // Moves the whole leaf down by one, so its stalk ends at 28 instead of 27.
    cairo_translate(cr, 0, 1);
    mapleShape(cr, rgb(0xd6402b));
    cairo_restore(cr);
}

void acorn(cairo_t* cr) {
    ellipse(cr, 0, 8, 12.5, 17);
    inked(cr, rgb(0xb77a3a), 1.4);
    shine(cr, -5, 8, 2.5, 6, 0.2, 0.4);
    cairo_move_to(cr, -15, -3);
    cairo_curve_to(cr, -15, -18, 15, -18, 15, -3);
    cairo_curve_to(cr, 8, 0, -8, 0, -15, -3);
    cairo_close_path(cr);
    cairo_path_t* cap = cairo_copy_path(cr);
    inked(cr, rgb(0x7a4c26), 1.4);
    cairo_save(cr);
    cairo_append_path(cr, cap);
    cairo_clip(cr);
    // Two sets of slanted lines cross into a lattice. They run from y = -20 to 2, past the cap's
    // top at about -14 and its lower edge, so the clip decides where they end.
    for (int i = -6; i <= 6; ++i) {
        cairo_move_to(cr, i * 5.0, -20);
        cairo_line_to(cr, i * 5.0 + 12, 2);
        cairo_move_to(cr, i * 5.0, -20);
        cairo_line_to(cr, i * 5.0 - 12, 2);
    }
    setColor(cr, rgb(0xa7774a));
    cairo_set_line_width(cr, 1.0);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_path_destroy(cap);
    // The stem comes last and reaches down to y = -13, a little into the cap, so no gap shows.
    roundedRect(cr, -1.8, -20, 3.6, 7, 1.5);
    inked(cr, rgb(0x5a3520), 1.0);
}

void pumpkin(cairo_t* cr) {
    // The stem's foot is above the pumpkin's top at y = -11.5. The round line cap set in emblem()
    // adds half the width of 4 and brings it down to -11, so the two touch.
    cairo_move_to(cr, 0, -13);
    cairo_curve_to(cr, 1, -18, 3, -22, 7, -24);
    setColor(cr, rgb(0x5f6e2a));
    cairo_set_line_width(cr, 4);
    cairo_stroke(cr);
    ellipse(cr, -10, 6, 12, 16);
    ellipse(cr, 10, 6, 12, 16);
    ellipse(cr, 0, 6, 11, 17.5);
    silhouette(cr, rgb(0xe9842a), 1.4);
    // The three lobes were painted as one shape, so these two curves put the grooves between them
    // back.
    cairo_move_to(cr, -5, -9);
    cairo_curve_to(cr, -9, 0, -9, 14, -5, 21);
    cairo_move_to(cr, 5, -9);
    cairo_curve_to(cr, 9, 0, 9, 14, 5, 21);
    setColor(cr, rgb(0xb65a14));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    shine(cr, -13, 0, 2.5, 6, 0.15, 0.35);
    cairo_move_to(cr, 4, -16);
    cairo_curve_to(cr, 14, -22, 20, -14, 14, -12);
    setColor(cr, rgb(0x6e9a3a));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
}

void mushroom(cairo_t* cr) {
    // The stem's upper end at y = -4 lies behind the cap, whose lower edge sags to 3 in the
    // middle.
    roundedRect(cr, -8, -4, 16, 28, 6);
    inked(cr, rgb(0xf3e8cf), 1.3);
    cairo_move_to(cr, -25, 0);
    cairo_curve_to(cr, -25, -28, 25, -28, 25, 0);
    cairo_curve_to(cr, 15, 4, -15, 4, -25, 0);
    cairo_close_path(cr);
    inked(cr, rgb(0xd83a2c), 1.5);
    circle(cr, -12, -8, 3.5);
    circle(cr, 3, -15, 4);
    circle(cr, 14, -5, 3);
    circle(cr, -2, -4, 2.2);
    setColor(cr, rgb(0xfdf6ea));
    cairo_fill(cr);
}

void persimmon(cairo_t* cr) {
    ellipse(cr, 0, 6, 23, 19);
    inked(cr, rgb(0xec7a26), 1.5);
    shine(cr, -10, 2, 4, 7, 0.3, 0.35);
    for (int i = 0; i < 4; ++i) {
        cairo_save(cr);
        cairo_translate(cr, 0, -11);
        // Starting at pi / 4 sets the four sepals on the diagonals. The path outlives the restore,
        // so they are still painted as one shape after the loop.
        pointedPetal(cr, M_PI / 4 + i * M_PI / 2, 0, 12, 6);
        cairo_restore(cr);
    }
    silhouette(cr, rgb(0x4d7a2a), 1.1);
    roundedRect(cr, -1.8, -19, 3.6, 7, 1.5);
    inked(cr, rgb(0x6b4423), 1.0);
}

void ginkgo(cairo_t* cr) {
    const double px = 0, py = 12, r = 29;
    const double deg = M_PI / 180;
    cairo_move_to(cr, px, py);
    cairo_arc(cr, px, py, r, -160 * deg, -95 * deg);
    // The rim lies at radius 29 and this point at 19, so the two lines cut a notch 10 deep between
    // -95 and -85 degrees, down to (0, -7).
    cairo_line_to(cr, px + 19 * std::cos(-90 * deg), py + 19 * std::sin(-90 * deg));
    cairo_line_to(cr, px + r * std::cos(-85 * deg), py + r * std::sin(-85 * deg));
    cairo_arc(cr, px, py, r, -85 * deg, -20 * deg);
    cairo_close_path(cr);
    inked(cr, rgb(0xf2c230), 1.5);
    for (int i = 0; i < 9; ++i) {
        double a = (-154 + i * 16.5) * deg;
        cairo_move_to(cr, px, py);
        cairo_line_to(cr, px + (r - 3) * std::cos(a), py + (r - 3) * std::sin(a));
    }
    setColor(cr, rgb(0xd39a12));
    cairo_set_line_width(cr, 0.9);
    cairo_stroke(cr);
    cairo_move_to(cr, px, py);
    cairo_curve_to(cr, 1, 18, 3, 23, 6, 27);
    setColor(cr, rgb(0xa77e16));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
}

void chrysanthemum(cairo_t* cr) {
    for (int i = 0; i < 18; ++i) pointedPetal(cr, i * 2 * M_PI / 18, 3, 24, 4.6);
    silhouette(cr, rgb(0xf0a92a), 1.1);
    // Fourteen petals over eighteen, turned by 0.2 radians: the unequal steps of about 26 and 20
    // degrees keep the rings from lining up all the way round.
    for (int i = 0; i < 14; ++i) pointedPetal(cr, i * 2 * M_PI / 14 + 0.2, 2, 15, 4);
    silhouette(cr, rgb(0xf8d25c), 0.9);
    circle(cr, 0, 0, 5);
    inked(cr, rgb(0xe08a1e), 1.0);
}

void pineCone(cairo_t* cr) {
    cairo_move_to(cr, 0, -17);
    cairo_line_to(cr, -8, -27);
    cairo_move_to(cr, 0, -17);
    cairo_line_to(cr, 0, -28);
    cairo_move_to(cr, 0, -17);
    cairo_line_to(cr, 8, -27);
    setColor(cr, rgb(0x3f8a4e));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    ellipse(cr, 0, 5, 14, 21);
    cairo_path_t* body = cairo_copy_path(cr);
    inked(cr, rgb(0x9a6232), 1.5);
    cairo_save(cr);
    cairo_append_path(cr, body);
    cairo_clip(cr);
    for (int row = 0; row < 7; ++row) {
        double y = -14 + row * 6.5;
        for (int k = -2; k <= 2; ++k) {
            double x = k * 8 + (row % 2) * 4;
            // Without a new sub-path cairo_arc would draw a line from the end of the previous
            // scale to the start of this one.
            cairo_new_sub_path(cr);
            // Angles from 0.1 to just under pi trace the lower half of a circle, so the scales
            // hang open at the top. Odd rows shift by 4, half the pitch of 8.
            cairo_arc(cr, x, y, 4.5, 0.1, M_PI - 0.1);
        }
    }
    setColor(cr, rgb(0x5e3614));
    cairo_set_line_width(cr, 1.4);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_path_destroy(body);
    shine(cr, -6, -4, 3, 6, 0.2, 0.3);
}

void fallingLeaves(cairo_t* cr) {
    cairo_save(cr);
    // A leaf's points are scaled first, then turned about the base of its stalk, then moved. The
    // scale applies to the pen too: the stalk's 2.2 becomes about 1.4 here and 1.1 in the smaller
    // leaf.
    cairo_translate(cr, -8, -6);
    cairo_rotate(cr, -0.45);
    cairo_scale(cr, 0.62, 0.62);
    mapleShape(cr, rgb(0xee8a2a));
    cairo_restore(cr);
    cairo_save(cr);
    cairo_translate(cr, 11, 10);
    cairo_rotate(cr, 0.8);
    cairo_scale(cr, 0.5, 0.5);
    mapleShape(cr, rgb(0xc8382a));
    cairo_restore(cr);
    sparkle(cr, 14, -16, 3.5);
}

void apple(cairo_t* cr) {
    cairo_move_to(cr, 0, -12);
    cairo_curve_to(cr, 2, -18, 3, -21, 4, -25);
    setColor(cr, rgb(0x6b4423));
    cairo_set_line_width(cr, 2.4);
    cairo_stroke(cr);
    leaf(cr, 3, -19, 1.1, 15, 5);
    inked(cr, rgb(0x5ea33c), 1.1);
    // The outline starts in the dimple at (0, -12), goes down the left side to (0, 22) and returns
    // with mirrored points. Being painted after the stalk, it covers the stalk's foot.
    cairo_move_to(cr, 0, -12);
    cairo_curve_to(cr, -10, -20, -26, -14, -24, 4);
    cairo_curve_to(cr, -22, 20, -10, 26, 0, 22);
    cairo_curve_to(cr, 10, 26, 22, 20, 24, 4);
    cairo_curve_to(cr, 26, -14, 10, -20, 0, -12);
    cairo_close_path(cr);
    inked(cr, rgb(0xd92f35), 1.5);
    shine(cr, -11, -4, 4, 7, 0.3, 0.45);
}

void snowCrystal(cairo_t* cr) {
    Rgb line = rgb(0x4f84b0);
    for (int i = 0; i < 6; ++i) pointedPetal(cr, i * M_PI / 3, 0, 26, 6);
    silhouette(cr, rgb(0xd6ecf9), 1.2, &line);
    for (int i = 0; i < 6; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * M_PI / 3);
        cairo_move_to(cr, -5, -14);
        cairo_line_to(cr, 0, -10);
        cairo_line_to(cr, 5, -14);
        cairo_move_to(cr, 0, -4);
        cairo_line_to(cr, 0, -22);
        cairo_restore(cr);
    }
    setColor(cr, rgb(0x6fa3cf));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    // Equal outer and inner radii flatten the star into a nearly round hub, which hides the ribs'
    // inner ends at 4.
    starPath(cr, 0, 0, 6, 6, 6);
    inked(cr, rgb(0xffffff), 1.0);
}

void holly(cairo_t* cr) {
    for (double side : {-1.0, 1.0}) {
        cairo_save(cr);
        cairo_translate(cr, 0, 6);
        cairo_rotate(cr, side * 1.05);
        cairo_move_to(cr, 0, 0);
        const int teeth = 4;
        const double len = 27;
        // Goes up the right edge from base to tip, adding a spike and then a notch per tooth. For
        // i = 1, t is 0.125 and w about 5.4, giving a spike at (7.9, -1.4) and a notch at (4.4,
        // -6.75). The sine makes the leaf widest halfway.
        for (int i = 1; i <= teeth; ++i) {
            double t = (i - 0.5) / teeth, y = -len * t;
            double w = std::sin(M_PI * t) * 9 + 2;
            cairo_line_to(cr, w + 2.5, y + 2);
            cairo_line_to(cr, w - 1, y - len / teeth / 2);
        }
        cairo_line_to(cr, 0, -len);
        // Comes back down the left edge with x negated, so teeth and the points within a tooth are
        // taken in reverse order. Its formulas must match the first loop's, or the halves differ.
        for (int i = teeth; i >= 1; --i) {
            double t = (i - 0.5) / teeth, y = -len * t;
            double w = std::sin(M_PI * t) * 9 + 2;
            cairo_line_to(cr, -(w - 1), y - len / teeth / 2);
            cairo_line_to(cr, -(w + 2.5), y + 2);
        }
        cairo_close_path(cr);
        cairo_restore(cr);
        inked(cr, rgb(0x2f7a3a), 1.3);
        // The rotation is already undone here, so the leaf's origin (0, 6) and angle are passed in
        // again.
        leafVein(cr, 0, 6, side * 1.05, 27, rgb(0x8cc98a));
    }
    circle(cr, -5, 4, 5);
    circle(cr, 5, 4, 5);
    circle(cr, 0, 12, 5);
    silhouette(cr, rgb(0xd8232f), 1.2);
    // The highlights sit 1.5 left of and above the berries' centres and have to move with them.
    circle(cr, -6.5, 2.5, 1.4);
    circle(cr, 3.5, 2.5, 1.4);
    circle(cr, -1.5, 10.5, 1.4);
    setColor(cr, rgb(0xffffff, 0.7));
    cairo_fill(cr);
}

void bell(cairo_t* cr) {
    cairo_move_to(cr, -4, -17);
    cairo_curve_to(cr, -14, -15, -14, -1, -16, 9);
    cairo_line_to(cr, -21, 15);
    cairo_line_to(cr, 21, 15);
    cairo_line_to(cr, 16, 9);
    cairo_curve_to(cr, 14, -1, 14, -15, 4, -17);
    cairo_close_path(cr);
    // Only x matters to this gradient. Its brightest stop, at 0.35 of the way from -20 to 20,
    // falls at x = -6, left of the middle.
    cairo_pattern_t* g = cairo_pattern_create_linear(-20, 0, 20, 0);
    addStop(g, 0, rgb(0xb8862a));
    addStop(g, 0.35, rgb(0xfae39a));
    addStop(g, 1, rgb(0xc99634));
    cairo_set_source(cr, g);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(g);
    setColor(cr, rgb(0x7a5514));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    circle(cr, 0, 18, 4.2);
    inked(cr, rgb(0xe0b24a), 1.2);
    ellipse(cr, -8, -21, 7.5, 4, 0.35);
    ellipse(cr, 8, -21, 7.5, 4, -0.35);
    cairo_move_to(cr, -2, -19);
    cairo_line_to(cr, -9, -9);
    cairo_line_to(cr, -5, -9);
    cairo_close_path(cr);
    cairo_move_to(cr, 2, -19);
    cairo_line_to(cr, 9, -9);
    cairo_line_to(cr, 5, -9);
    cairo_close_path(cr);
    silhouette(cr, rgb(0xd8232f), 1.1);
    // The knot covers the place where the loops and ribbon tails meet.
    circle(cr, 0, -20, 3.5);
    inked(cr, rgb(0xb51c26), 1.0);
}

void goldStar(cairo_t* cr) {
    const double outer = 26, inner = 11;
    for (int i = 0; i < 5; ++i) {
        double a = -M_PI / 2 + i * 2 * M_PI / 5;
        // Each point is split along its axis into a light and a dark half. For i = 0 the axis is
        // at -90 degrees and the notches at -126 and -54, so the light half is on the left.
        double al = a - M_PI / 5, ar = a + M_PI / 5;
        for (int half = 0; half < 2; ++half) {
            double b = half == 0 ? al : ar;
            cairo_move_to(cr, 0, 0);
            // The shift by 2 centres the star vertically, from -24 at the top to about 23 at the
            // lower points. The outline drawn later takes the same centre and radii to follow the
            // facets.
            cairo_line_to(cr, outer * std::cos(a), outer * std::sin(a) + 2);
            cairo_line_to(cr, inner * std::cos(b), inner * std::sin(b) + 2);
            cairo_close_path(cr);
            setColor(cr, half == 0 ? rgb(0xfbe59a) : rgb(0xe0a93a));
            cairo_fill(cr);
        }
    }
    starPath(cr, 0, 2, 5, outer, inner);
    setColor(cr, rgb(0x8a6216));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    sparkle(cr, -20, -18, 4.5);
    sparkle(cr, 21, -14, 3.5);
}

void firTree(cairo_t* cr) {
    roundedRect(cr, -4, 17, 8, 9, 1.5);
    inked(cr, rgb(0x7a4c26), 1.1);
    // Rows hold apex y, base y and half width, from the bottom tier up. An apex lies above the
    // base of the tier over it, -6 against 6, so the tiers overlap without gaps.
    const double tiers[3][3] = {{-6, 19, 22}, {-16, 6, 17}, {-25, -6, 12}};
    for (const auto& t : tiers) {
        cairo_move_to(cr, 0, t[0]);
        cairo_line_to(cr, t[2], t[1]);
        cairo_curve_to(cr, t[2] * 0.4, t[1] + 3, -t[2] * 0.4, t[1] + 3, -t[2], t[1]);
        cairo_close_path(cr);
    }
    silhouette(cr, rgb(0x2f8a4a), 1.3);
    const double balls[5][2] = {{-8, 14}, {9, 12}, {0, 3}, {-6, -6}, {5, -12}};
    const Rgb colours[3] = {rgb(0xd8232f), rgb(0xf3c746), rgb(0x5aa8e6)};
    for (int i = 0; i < 5; ++i) {
        circle(cr, balls[i][0], balls[i][1], 2.6);
        inked(cr, colours[i % 3], 0.8);
    }
    starPath(cr, 0, -25, 5, 5.5, 2.4);
    inked(cr, rgb(0xf6cf48), 1.0);
}

}  // namespace art::motif
