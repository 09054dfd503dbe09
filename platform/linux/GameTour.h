#pragma once
// The game's tour, run when the program has to run headless without a script
// (no display): the screens a newcomer would see, as screenshots.

namespace desktop {

inline constexpr const char* kGameTour = R"(# the game's tour
wait 0.5
shot tour-1-start.png
dump tour-scene.txt
quit
)";

}  // namespace desktop
