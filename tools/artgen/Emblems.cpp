// The overlays: five seasonal motifs per month, set into the wood like an
// enamel inlay (a dark shadow below, a faint light rim above).
#include "Effects.h"
#include "EmblemShapes.h"
#include "Pictures.h"

#include <cstdio>
#include <cstdlib>

namespace art {

namespace {

// Rows are months and columns are emblem numbers, both less one. Reordering a row changes which
// picture a number yields, and other dimensions need new limits in emblem().
const motif::Motif kMonths[12][5] = {
    {motif::pine, motif::plumRed, motif::snowflake, motif::risingSun, motif::bamboo},
    {motif::plumWhite, motif::heart, motif::snowman, motif::camellia, motif::mitten},
    {motif::peachBlossom, motif::sprout, motif::butterfly, motif::clover, motif::rapeBlossom},
    {motif::sakura, motif::tulip, motif::swallow, motif::petals, motif::dandelion},
    {motif::iris, motif::carp, motif::freshLeaf, motif::lilyOfTheValley, motif::strawberry},
    {motif::hydrangea, motif::raindrop, motif::umbrella, motif::snail, motif::frog},
    {motif::starFestival, motif::morningGlory, motif::wave, motif::watermelon, motif::roundFan},
    {motif::sunflower, motif::firework, motif::sun, motif::seashell, motif::dragonfly},
    {motif::fullMoon, motif::pampasGrass, motif::rabbit, motif::bellflower, motif::chestnut},
    {motif::mapleLeaf, motif::acorn, motif::pumpkin, motif::mushroom, motif::persimmon},
    {motif::ginkgo, motif::chrysanthemum, motif::pineCone, motif::fallingLeaves, motif::apple},
    {motif::snowCrystal, motif::holly, motif::bell, motif::goldStar, motif::firTree},
};

}  // namespace

Surface emblem(int month, int number) {
    // Both indices are checked before the table lookup, which would otherwise read outside it; a
    // bad pair ends the program.
    if (month < 1 || month > 12 || number < 1 || number > 5) {
        std::fprintf(stderr, "artgen: no emblem %d of month %d\n", number, month);
        std::abort();
    }
    Surface shape = newSurface(kEmblemSize, kEmblemSize);
    {
        // The motif is drawn in its own scope, so this context is gone before the finished shape
        // is read.
        Context c = draw(shape.get());
        // Motifs use coordinates around (0, 0), so the origin goes to the middle.
        cairo_translate(c.get(), kEmblemSize / 2.0, kEmblemSize / 2.0);
        cairo_set_line_join(c.get(), CAIRO_LINE_JOIN_ROUND);
        cairo_set_line_cap(c.get(), CAIRO_LINE_CAP_ROUND);
        kMonths[month - 1][number - 1](c.get());
    }
    Surface out = newSurface(kEmblemSize, kEmblemSize);
    Context c = draw(out.get());
    Surface rim = shadowOf(shape.get(), 2, {1.0, 0.97, 0.88, 0.55});
    // The rim is painted before the shape and one unit higher, so the shape covers all but its
    // upper fringe.
    paintSurface(c.get(), rim.get(), 0, -1);
    paintWithShadow(c.get(), shape.get(), 0, 0, 0, 1.5, 2, {0.18, 0.09, 0.03, 0.55});
    return out;
}

}  // namespace art
