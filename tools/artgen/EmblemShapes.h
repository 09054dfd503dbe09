#pragma once
// The seasonal motifs of the overlays. Each draws one motif centred on the
// origin inside the square from (-28, -28) to (28, 28), y downwards, with its
// own outline; Emblems.cpp picks five per month and adds the inlay shadow.
// They are drawn in EmblemShapesJanuaryToJune.cpp and
// EmblemShapesJulyToDecember.cpp.

#include <cairo.h>

namespace art::motif {

using Motif = void (*)(cairo_t*);

// January
void pine(cairo_t*);
void plumRed(cairo_t*);
void snowflake(cairo_t*);
void risingSun(cairo_t*);
void bamboo(cairo_t*);
// February
void plumWhite(cairo_t*);
void heart(cairo_t*);
void snowman(cairo_t*);
void camellia(cairo_t*);
void mitten(cairo_t*);
// March
void peachBlossom(cairo_t*);
void sprout(cairo_t*);
void butterfly(cairo_t*);
void clover(cairo_t*);
void rapeBlossom(cairo_t*);
// April
void sakura(cairo_t*);
void tulip(cairo_t*);
void swallow(cairo_t*);
void petals(cairo_t*);
void dandelion(cairo_t*);
// May
void iris(cairo_t*);
void carp(cairo_t*);
void freshLeaf(cairo_t*);
void lilyOfTheValley(cairo_t*);
void strawberry(cairo_t*);
// June
void hydrangea(cairo_t*);
void raindrop(cairo_t*);
void umbrella(cairo_t*);
void snail(cairo_t*);
void frog(cairo_t*);
// July
void starFestival(cairo_t*);
void morningGlory(cairo_t*);
void wave(cairo_t*);
void watermelon(cairo_t*);
void roundFan(cairo_t*);
// August
void sunflower(cairo_t*);
void firework(cairo_t*);
void sun(cairo_t*);
void seashell(cairo_t*);
void dragonfly(cairo_t*);
// September
void fullMoon(cairo_t*);
void pampasGrass(cairo_t*);
void rabbit(cairo_t*);
void bellflower(cairo_t*);
void chestnut(cairo_t*);
// October
void mapleLeaf(cairo_t*);
void acorn(cairo_t*);
void pumpkin(cairo_t*);
void mushroom(cairo_t*);
void persimmon(cairo_t*);
// November
void ginkgo(cairo_t*);
void chrysanthemum(cairo_t*);
void pineCone(cairo_t*);
void fallingLeaves(cairo_t*);
void apple(cairo_t*);
// December
void snowCrystal(cairo_t*);
void holly(cairo_t*);
void bell(cairo_t*);
void goldStar(cairo_t*);
void firTree(cairo_t*);

}  // namespace art::motif
