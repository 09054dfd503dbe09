#pragma once
// The tour the program runs when it has to run headless without a script
// (no display): a few screenshots and a scene dump, with no widget names, so
// it suits the demo and the game alike.

namespace desktop {

inline constexpr const char* kDefaultScript = R"(# built-in tour
wait 0.5
shot tour-1.png
wait 2.0
shot tour-2.png
wait 3.0
shot tour-3.png
dump tour-scene.txt
quit
)";

}  // namespace desktop
