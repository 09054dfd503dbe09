/*
 * Pairs the name of every generated picture with the code that draws it. sheetPlans and imagePlans
 * hand out only names and callables, so nothing is drawn until a plan's function is called with a
 * Studio; the sheet function then runs its picture makers one after another and returns the
 * finished frames in that order. The sheet functions share nothing but the Studio they are given,
 * so none depends on another having run. Names are plain strings that are not checked here for
 * spelling or duplicates, so a renamed frame must also be renamed wherever it is looked up.
 */
#include "Catalogue.h"

#include "Pictures.h"

#include <cstdio>

namespace art {

namespace {

std::string twoDigits(int n) {
    char buf[8];
    // Pads to two places but does not cut: 3 gives "03" and 123 gives "123". The size argument
    // keeps the text within buf for any n.
    std::snprintf(buf, sizeof buf, "%02d", n);
    return buf;
}

// Adds NAME.png and NAMEOn.png: a button's normal and pressed looks.
template <typename Make>
void addButton(std::vector<Frame>& out, const std::string& name, Make make) {
    // make runs twice, at rest and then pressed, and both calls finish before addButton returns,
    // so the lambdas passed in can capture by reference. The suffix follows the whole name:
    // "btnBgm" gives btnBgm.png and btnBgmOn.png, while "btnBgmOff" gives btnBgmOff.png and
    // btnBgmOffOn.png.
    out.push_back({name + ".png", make(false)});
    out.push_back({name + "On.png", make(true)});
}

std::vector<Frame> cellcommon(const Studio& st) {
    std::vector<Frame> f;
    // Cells across, then cells down, looked up with kind - 1: kind 1 is a single cell, kind 2
    // stands upright and kind 3 lies flat. The kind becomes part of the frame name, so reordering
    // the rows would put other shapes under existing names.
    const int shapes[3][2] = {{1, 1}, {1, 2}, {2, 1}};
    for (int kind = 1; kind <= 3; ++kind) {
        // Variants count from 1 because blockBase subtracts 1 to pick the wood. So cellbg-2-07.png
        // is 100 × 200 in the seventh wood, birch. Three shapes in ten woods make 30 frames, and
        // the big block is the 31st.
        for (int v = 1; v <= 10; ++v) {
            f.push_back({"cellbg-" + std::to_string(kind) + "-" + twoDigits(v) + ".png",
                         blockBase(st, shapes[kind - 1][0], shapes[kind - 1][1], v)});
        }
    }
    f.push_back({"zelzel.png", bigBlock(st)});
    return f;
}

std::vector<Frame> titlesheet(const Studio& st) {
    std::vector<Frame> f;
    f.push_back({"title.png", titleBackdrop(st)});
    f.push_back({"titleLogo.png", titleWordmark(st)});
    f.push_back({"titleBoard.png", titleBoard(st)});
    addButton(f, "btnStart", [&](bool p) { return pillButton(st, 260, 84, "START", Tone::Primary, p, "play"); });
    addButton(f, "btnHelp", [&](bool p) { return tileButton(st, 96, "question", "HELP", Tone::Secondary, p); });
    addButton(f, "btnZel", [&](bool p) { return tileButton(st, 96, "bulb", "TIPS", Tone::Secondary, p); });
    addButton(f, "btnRanking", [&](bool p) { return tileButton(st, 96, "trophy", "RANKING", Tone::Secondary, p); });
    // Sound switches: "On" is the pressed look, "Off" the switched-off look.
    addButton(f, "btnBgm", [&](bool p) { return roundButton(st, 60, "music", Tone::Accent, p); });
    // The last argument is roundButton's off flag, which swaps in the muted colours and adds the
    // red stroke. The diameter matches the switched-on look, so the two can replace each other
    // without a shift.
    addButton(f, "btnBgmOff", [&](bool p) { return roundButton(st, 60, "music", Tone::Accent, p, true); });
    addButton(f, "btnSe", [&](bool p) { return roundButton(st, 60, "speaker", Tone::Accent, p); });
    addButton(f, "btnSeOff", [&](bool p) { return roundButton(st, 60, "speaker", Tone::Accent, p, true); });
    addButton(f, "btnCross", [&](bool p) { return roundButton(st, 44, "cross", Tone::Secondary, p); });
    return f;
}

std::vector<Frame> mainSheet(const Studio& st) {
    std::vector<Frame> f;
    f.push_back({"boardFrame.png", boardFrame(st)});
    f.push_back({"plateTime.png", counterPlate(st, "TIME", true)});
    f.push_back({"plateSteps.png", counterPlate(st, "STEPS", false)});
    addButton(f, "btnAuto", [&](bool p) { return pillButton(st, 150, 62, "AUTO", Tone::Primary, p, "auto"); });
    // Same 150 × 62 as btnAuto, so either look fills the same place; a wider caption on one means
    // resizing both.
    addButton(f, "btnAutoMoving", [&](bool p) { return pillButton(st, 150, 62, "STOP", Tone::Accent, p, "stop"); });
    addButton(f, "btnRetry", [&](bool p) { return roundButton(st, 60, "retry", Tone::Secondary, p); });
    addButton(f, "btnConfig", [&](bool p) { return roundButton(st, 60, "gear", Tone::Secondary, p); });
    addButton(f, "btnClose", [&](bool p) { return roundButton(st, 52, "cross", Tone::Secondary, p); });
    addButton(f, "btnHowTo",
              [&](bool p) { return pillButton(st, 250, 62, "HOW TO PLAY", Tone::Light, p, "question"); });
    addButton(f, "btnQuitStage",
              [&](bool p) { return pillButton(st, 250, 62, "QUIT STAGE", Tone::Primary, p, "home"); });
    // The YES and NO pair shares one size, as do HOW TO PLAY and QUIT STAGE above; keep each pair
    // equal when a caption changes.
    addButton(f, "btnYes", [&](bool p) { return pillButton(st, 140, 62, "YES", Tone::Primary, p); });
    addButton(f, "btnNo", [&](bool p) { return pillButton(st, 140, 62, "NO", Tone::Secondary, p); });
    addButton(f, "btnVicMenu", [&](bool p) { return pillButton(st, 220, 66, "MENU", Tone::Primary, p, "home"); });
    f.push_back({"cardSmall.png", card(st, CardSize::Small)});
    f.push_back({"cardMedium.png", card(st, CardSize::Medium)});
    f.push_back({"cardLarge.png", card(st, CardSize::Large)});
    f.push_back({"victoryBurst.png", victoryBurst(st)});
    f.push_back({"capClear.png", caption(st, "CLEAR!", "banner", 52)});
    f.push_back({"capSettings.png", caption(st, "SETTINGS", "heading", 30)});
    f.push_back({"capMusic.png", caption(st, "Music", "label", 22)});
    f.push_back({"capEffects.png", caption(st, "Sound effects", "label", 22)});
    f.push_back({"capQuit.png", caption(st, "Quit this stage?", "heading", 28)});
    f.push_back({"capHowToPlay.png", caption(st, "HOW TO PLAY", "heading", 30)});
    f.push_back({"capTips.png", caption(st, "TIPS", "heading", 30)});
    f.push_back({"txtQuit.png", paragraph(st, "Your moves and time on this board will be lost.", 300, 19, true)});
    f.push_back({"txtVictory.png", paragraph(st, "The great block is out!\nWell played.", 300, 20, true)});
    f.push_back({"helpSwipe.png", helpSwipe(st)});
    f.push_back({"helpGoal.png", helpGoal(st)});
    f.push_back({"helpCounters.png", helpCounters(st)});
    f.push_back({"helpAuto.png", helpAuto(st)});
    // Shared by the four help texts below, so that they get one width and one letter size; a
    // change here alters them all together.
    const int textW = 250;
    const double textSize = 16.5;
    f.push_back({"txtHelpSwipe.png",
                 paragraph(st,
                           "Touch a piece and swipe towards a free cell: it slides one cell. Keep swiping to "
                           "slide it further.",
                           textW, textSize)});
    f.push_back({"txtHelpGoal.png",
                 paragraph(st,
                           "Bring the big red block down to the gold exit at the bottom centre of the board to "
                           "clear the stage.",
                           textW, textSize)});
    f.push_back({"txtHelpCounters.png",
                 paragraph(st,
                           "The clock counts minutes and seconds, the counter your steps. Your best time and "
                           "fewest steps are kept for every stage.",
                           textW, textSize)});
    f.push_back({"txtHelpAuto.png",
                 paragraph(st,
                           "Stuck? Tap AUTO and the solver plays the shortest way out; tap STOP to take over. A "
                           "stage solved for you is not recorded.",
                           textW, textSize)});
    return f;
}

std::vector<Frame> stagesSheet(const Studio& st) {
    std::vector<Frame> f;
    f.push_back({"dialPlate.png", dialPlate(st)});
    f.push_back({"capSelectStage.png", caption(st, "SELECT A STAGE", "banner", 34)});
    f.push_back({"capStageHint.png", caption(st, "Turn the dial, then press PLAY", "light", 18)});
    // The flag before p picks the direction: true points up, false down. Everything else in the
    // pair is equal.
    addButton(f, "btnDialUp", [&](bool p) { return arrowButton(st, 84, 58, true, p); });
    addButton(f, "btnDialDown", [&](bool p) { return arrowButton(st, 84, 58, false, p); });
    addButton(f, "btnGo", [&](bool p) { return pillButton(st, 240, 84, "PLAY", Tone::Primary, p, "play"); });
    addButton(f, "btnBack", [&](bool p) { return pillButton(st, 150, 62, "BACK", Tone::Secondary, p, "back"); });
    return f;
}

// The Studio is accepted only to fit the signature that SheetPlan stores; the frames depend on
// their number alone and are named loading01.png to loading12.png.
std::vector<Frame> loadingSheet(const Studio&) {
    std::vector<Frame> f;
    for (int i = 1; i <= 12; ++i) f.push_back({"loading" + twoDigits(i) + ".png", loadingFrame(i)});
    return f;
}

std::vector<Frame> digitsSheet(const Studio& st) {
    std::vector<Frame> f;
    // Names are the bare number, 0.png to 9.png, unlike the padded numbers in other sheets, so a
    // digit's value leads straight to its frame.
    for (int d = 0; d <= 9; ++d) f.push_back({std::to_string(d) + ".png", digit(st, d)});
    return f;
}

}  // namespace

std::vector<SheetPlan> sheetPlans() {
    std::vector<SheetPlan> plans = {
        {"cellcommon", cellcommon}, {"titlesheet", titlesheet}, {"main", mainSheet},
        {"stages", stagesSheet},    {"loading", loadingSheet},  {"digits", digitsSheet},
    };
    for (int month = 1; month <= 12; ++month) {
        std::string mm = twoDigits(month);
        // month and mm are captured by value because the lambda runs after this loop has ended,
        // when references to them would dangle. Month 3 gives the sheet "03", whose second frame
        // is 03-1-02.png, drawn by emblem(3, 2); with five frames a month that makes 60 in all.
        plans.push_back({mm, [month, mm](const Studio&) {
                             std::vector<Frame> f;
                             for (int n = 1; n <= 5; ++n)
                                 f.push_back({mm + "-1-" + twoDigits(n) + ".png", emblem(month, n)});
                             return f;
                         }});
    }
    return plans;
}

std::vector<ImagePlan> imagePlans() {
    // These functions already take a Studio and return one Surface, so they fit ImagePlan as they
    // stand, without a wrapping lambda. A new stand-alone picture needs the same signature.
    return {{"logoBg.png", logoBackdrop}, {"logo.png", gameLogo}, {"teamQvx.png", teamLogo}};
}

}  // namespace art
