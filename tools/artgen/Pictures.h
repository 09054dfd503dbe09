#pragma once
// Every picture the game loads, one function each (or one per family). Each
// returns a new picture of the size the game relies on; the caller owns it.

#include "Geometry.h"
#include "Style.h"

#include <string>

namespace art {

// Blocks.cpp — the pieces. Variant 1..10; cells across × down (1×1, 1×2, 2×1).
Surface blockBase(const Studio& st, int cellsAcross, int cellsDown, int variant);
// The 2 × 2 block, 200 × 200: red lacquer and gold, drawn twice over itself by the game.
Surface bigBlock(const Studio& st);

// Emblems.cpp — the small centred overlay of month 1..12, number 1..5.
Surface emblem(int month, int number);
constexpr int kEmblemSize = 68;

// Digits.cpp — one counter digit tile, 0..9.
Surface digit(const Studio& st, int value);
constexpr int kDigitW = geometry::kDigitW;
constexpr int kDigitH = geometry::kDigitH;

// Buttons.cpp
enum class Tone { Primary, Secondary, Accent, Light };
// A pill with a caption (and an optional icon left of it), normal or pressed look.
Surface pillButton(const Studio& st, int w, int h, const std::string& caption, Tone tone, bool pressed,
                   const std::string& icon = "");
// A round icon button; `off` greys it and strikes the icon through.
Surface roundButton(const Studio& st, int diameter, const std::string& icon, Tone tone, bool pressed, bool off = false);
// A rounded square with an icon over a small caption (the title menu's buttons).
Surface tileButton(const Studio& st, int size, const std::string& icon, const std::string& caption, Tone tone,
                   bool pressed);
// A dial arrow, pointing up or down.
Surface arrowButton(const Studio& st, int w, int h, bool up, bool pressed);

// Icons.cpp — draws the named icon centred at (cx, cy) within a box of `size`,
// in one colour. Names: music, speaker, question, bulb, trophy, gear, retry,
// cross, play, back, auto, stop, home. Unknown names abort.
void drawIcon(cairo_t* cr, const std::string& name, double cx, double cy, double size, const Rgb& color);

// Backdrops.cpp
Surface titleBackdrop(const Studio& st);  // title.png, 480 × 720, behind every screen
Surface logoBackdrop(const Studio& st);   // logoBg.png, 480 × 720
Surface gameLogo(const Studio& st);       // logo.png
Surface teamLogo(const Studio& st);       // teamQvx.png
Surface titleWordmark(const Studio& st);  // the title screen's name plate

// Panels.cpp
enum class CardSize { Small, Medium, Large };
Surface card(const Studio& st, CardSize size);  // pop-up paper card
Surface counterPlate(const Studio& st, const std::string& caption, bool withColon);
Surface boardFrame(const Studio& st);  // around the 400 × 500 board
Surface dialPlate(const Studio& st);   // behind the stage dial
// A text picture in the house style: `kind` "heading" (lacquer red on paper),
// "banner" (gold on dark), "label" (dark ink), "light" (cream on dark).
Surface caption(const Studio& st, const std::string& text, const std::string& kind, double size);
// A wrapped paragraph in dark ink, `width` wide, as tall as it needs; lines
// start at the left edge or are centred.
Surface paragraph(const Studio& st, const std::string& text, int width, double size, bool centred = false);
Surface victoryBurst(const Studio& st);  // the gold rays behind the clear banner

// HelpArt.cpp — the opening position in miniature (title screen) and the
// help layer's four small illustrations.
Surface titleBoard(const Studio& st);
Surface helpSwipe(const Studio& st);
Surface helpGoal(const Studio& st);
Surface helpCounters(const Studio& st);
Surface helpAuto(const Studio& st);

// Loading.cpp — frame 1..12 of the busy loop.
Surface loadingFrame(int index);
constexpr int kLoadingSize = 96;

}  // namespace art
