#pragma once
// The house look: one palette and the drawing context every picture gets.
// Warm lacquer reds and gold, light woods for the pieces, dark ink for the
// counters, cream paper for the pop-ups.

#include "ArtKit.h"
#include "Fonts.h"

namespace art {

namespace palette {
constexpr Rgb ink = rgb(0x2b1a12);
constexpr Rgb inkSoft = rgb(0x4a3122);
constexpr Rgb cream = rgb(0xf7ecd6);
constexpr Rgb paper = rgb(0xf2e2c2);
constexpr Rgb paperDark = rgb(0xdcc49a);
constexpr Rgb gold = rgb(0xe3b95a);
constexpr Rgb goldLight = rgb(0xfae7a8);
constexpr Rgb goldDark = rgb(0x9a6f26);
constexpr Rgb lacquer = rgb(0x962617);
constexpr Rgb lacquerLight = rgb(0xc9472c);
constexpr Rgb lacquerDark = rgb(0x4f0f08);
constexpr Rgb vermilion = rgb(0xe2552f);
constexpr Rgb vermilionDark = rgb(0xa7321a);
constexpr Rgb walnut = rgb(0x6a4026);
constexpr Rgb walnutDark = rgb(0x3b2213);
constexpr Rgb teal = rgb(0x2f8273);
constexpr Rgb tealDark = rgb(0x1b5047);
constexpr Rgb slate = rgb(0x5c6163);  // the board's own colour, drawn by the game
constexpr Rgb shadow = {0.12, 0.05, 0.02, 0.55};
}  // namespace palette

// What every drawing function may use.
struct Studio {
    const Font& font;
};

}  // namespace art
