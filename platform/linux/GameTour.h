#pragma once
// The game's tour, run when the program has to run headless without a script
// (no display): the screens a newcomer would see, as screenshots. One string
// literal per part of the game, concatenated in order; a further part goes
// in as a literal of its own before the last one, which ends the tour.

namespace desktop {

inline constexpr const char* kGameTour =
    // Start-up and menus: the two logos, the title after the cross-fade, help
    // opened and closed over it, the stage layer with the dial turned to 042.
    R"(# the game's tour
wait 1
shot tour-01-logo.png
wait 2
shot tour-02-team-logo.png
wait 2.5
)"
    // House ad and tips, when the game has an ad server (./run.sh starts one):
    // the menu once the ad's picture is in, the ad closed with its close
    // button (without a server there is neither), the title, then the tips
    // pop-up with the served text (the layout's own without a server), closed
    // again.
    R"(wait-http
wait 0.1
shot tour-03a-house-ad.png
tap-if-shown btnCross
wait 0.3
shot tour-03-title.png
tap-widget btnZel
wait-http
wait 0.1
shot tour-03b-tips.png
tap-widget btnClose
wait 0.3
)"
    // Start-up and menus, continued.
    R"(tap-widget btnHelp
wait 0.3
shot tour-04-help.png
tap-widget btnClose
wait 0.3
tap-widget btnStart
wait 0.3
shot tour-05-stages.png
tap-widget btnCenterUp
tap-widget btnCenterUp
tap-widget btnCenterUp
tap-widget btnCenterUp
tap-widget btnRightUp
wait 0.1
shot tour-06-dial-042.png
dump tour-scene.txt
)"
    // The play screen: stage 042 from the dial, two swipes of the pawns in the
    // bottom row, then the automatic solution (wait-gone waits for the search
    // with game time standing still) replayed to the victory pop-up.
    R"(tap-widget btnGo
wait 0.5
shot tour-07-stage-042.png
drag-widget block4 70 0
drag-widget block3 70 0
wait 1.5
shot tour-08-two-swipes.png
tap-widget btnAuto
wait-gone loading
wait 0.7
shot tour-09-replay.png
wait 3
expect-widget btnVicQuit
shot tour-10-victory.png
)"
    // The end of the tour.
    R"(quit
)";

}  // namespace desktop
