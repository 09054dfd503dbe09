#pragma once
// The demo program's tour, run when it has to run headless without a script
// (no display): a few screenshots and a scene dump.

namespace desktop {

inline constexpr const char* kDemoTour = R"(# the demo's tour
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
