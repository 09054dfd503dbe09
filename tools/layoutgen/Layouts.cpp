// The eight widget layouts. Coordinates are design units with the origin at
// the bottom-left corner of the 480 × 720 screen and y upwards; buttons and
// images are placed by their centre (the format's default anchor).
#include "Layouts.h"

#include "Geometry.h"

namespace layout {

namespace g = geometry;

namespace {

constexpr Color kVeil = {24, 12, 6, 165};
constexpr Color kInk = {43, 26, 18, 255};

// A button whose pressed look is the same name with "On" before ".png".
Widget key(const std::string& name, const std::string& look) {
    return Widget::button(name, look + ".png", look + "On.png");
}

// Top-right corner of a centred card of the given size, inset for the close button.
Widget closeButton(double cardCx, double cardCy, double cardW, double cardH) {
    return key("btnClose", "btnClose").at(cardCx + cardW / 2 - 44, cardCy + cardH / 2 - 44);
}

// A pop-up card centred at (cx, cy) with its caption near the top and the
// close button in its top-right corner; names are "img<part>Card" and
// "img<part>Title".
void addClosableCard(Widget& root, const std::string& part, const std::string& card, const std::string& caption,
                     double cx, double cy, double cardW, double cardH) {
    root.add(Widget::image("img" + part + "Card", card).at(cx, cy));
    root.add(Widget::image("img" + part + "Title", caption).at(cx, cy + cardH / 2.0 - 56));
    root.add(closeButton(cx, cy, cardW, cardH));
}

Widget title(const FrameSizes&) {
    Widget root = Widget::panel("root", 480, 720);
    root.add(Widget::image("imgTitleLogo", "titleLogo.png").at(240, 614));
    root.add(Widget::image("imgTitleBoard", "titleBoard.png").at(240, 410));
    root.add(key("btnStart", "btnStart").at(240, 262));
    root.add(key("btnHelp", "btnHelp").at(124, 146));
    root.add(key("btnZel", "btnZel").at(240, 146));
    root.add(key("btnRanking", "btnRanking").at(356, 146));
    // The switches in their "on" look; the title layer swaps in the off look when a switch is off.
    root.add(key("btnBgm", "btnBgm").at(202, 48));
    root.add(key("btnSe", "btnSe").at(278, 48));
    return root;
}

Widget stages(const FrameSizes& fs) {
    Widget root = Widget::panel("root", 480, 720);
    root.add(Widget::image("imgStageTitle", "capSelectStage.png").at(240, 640));
    root.add(Widget::image("imgStageHint", "capStageHint.png").at(240, 594));
    const double dialY = 420;
    root.add(Widget::image("imgDialPlate", "dialPlate.png").at(240, dialY));
    const char* columns[3] = {"Left", "Center", "Right"};
    const char* initial[3] = {"0.png", "0.png", "1.png"};
    double arrowGap = g::kDialH / 2.0 + 8 + fs.of("btnDialUp.png").h / 2.0;
    for (int i = 0; i < 3; ++i) {
        double x = 240 + (i - 1) * g::kDialPitch;
        std::string col = columns[i];
        root.add(Widget::image("img" + col + "Digit", initial[i]).at(x, dialY).scale(g::kDialScale));
        root.add(key("btn" + col + "Up", "btnDialUp").at(x, dialY + arrowGap));
        root.add(key("btn" + col + "Down", "btnDialDown").at(x, dialY - arrowGap));
    }
    root.add(key("btnGo", "btnGo").at(240, 196));
    root.add(key("btnBack", "btnBack").at(240, 86));
    return root;
}

Widget help(const FrameSizes&) {
    Widget root = Widget::veil("root", kVeil);
    const double cx = 240, cy = 360;
    addClosableCard(root, "Help", "cardLarge.png", "capHowToPlay.png", cx, cy, g::kCardLargeW, g::kCardLargeH);
    const char* rows[4] = {"Swipe", "Goal", "Counters", "Auto"};
    const double textLeft = 180, pictureX = 110;
    for (int i = 0; i < 4; ++i) {
        double y = 562 - i * 140;
        std::string r = rows[i];
        root.add(Widget::image("imgHelp" + r, "help" + r + ".png").at(pictureX, y));
        // Texts hang from their left edge so ragged lines line up.
        root.add(Widget::image("imgHelpText" + r, "txtHelp" + r + ".png").anchor(0, 0.5).at(textLeft, y));
    }
    return root;
}

Widget mainScreen(const FrameSizes&) {
    Widget root = Widget::panel("root", 480, 720);
    root.add(Widget::image("imgBoardFrame", "boardFrame.png")
                 .at(g::kBoardX + g::kBoardW / 2.0, g::kBoardY + g::kBoardH / 2.0));
    // Counter plates side by side above the board, their digits in the plates' windows.
    const double plateY = 598;
    const double plateX[2] = {122, 358};
    root.add(Widget::image("imgTimePlate", "plateTime.png").at(plateX[0], plateY));
    root.add(Widget::image("imgStepPlate", "plateSteps.png").at(plateX[1], plateY));
    double rowY = plateY + g::kPlateH / 2.0 - g::kPlateRowCentreY;
    for (int i = 0; i < 5; ++i) {
        double left = plateX[0] - g::kPlateW / 2.0;
        root.add(Widget::image("ImgTimeD" + std::to_string(i + 1), "0.png")
                     .at(left + g::timeDigitLeft(i) + g::kDigitW / 2.0, rowY));
    }
    for (int i = 0; i < 5; ++i) {
        double left = plateX[1] - g::kPlateW / 2.0;
        root.add(Widget::image("ImgStepD" + std::to_string(i + 1), "0.png")
                     .at(left + g::stepDigitLeft(i) + g::kDigitW / 2.0, rowY));
    }
    const double buttonY = 684;
    root.add(key("btnRetry", "btnRetry").at(48, buttonY));
    root.add(key("btnAuto", "btnAuto").at(240, buttonY));
    // The play screen's "help" button opens the settings pop-up, so it shows a gear.
    root.add(key("btnHelp", "btnConfig").at(432, buttonY));
    return root;
}

Widget victory(const FrameSizes& fs) {
    Widget root = Widget::veil("root", kVeil);
    const double cx = 240, cy = 372;
    double cardTop = cy + g::kCardSmallH / 2.0 - g::kCardShadow;
    // The rays spread from the banner, behind the card; their centre lies at 75 %
    // of the picture's height from its top.
    double burstH = fs.of("victoryBurst.png").h;
    root.add(Widget::image("imgVictoryBurst", "victoryBurst.png").at(cx, cardTop + burstH * (0.75 - 0.5)));
    root.add(Widget::image("imgVictoryCard", "cardSmall.png").at(cx, cy));
    root.add(Widget::image("imgVictoryBanner", "capClear.png").at(cx, cardTop));
    root.add(Widget::image("imgVictoryText", "txtVictory.png").at(cx, cy + 30));
    root.add(key("btnVicQuit", "btnVicMenu").at(cx, cy - 78));
    return root;
}

Widget quit(const FrameSizes&) {
    Widget root = Widget::veil("root", kVeil);
    const double cx = 240, cy = 380;
    root.add(Widget::image("imgQuitCard", "cardSmall.png").at(cx, cy));
    root.add(Widget::image("imgQuitTitle", "capQuit.png").at(cx, cy + 84));
    root.add(Widget::image("imgQuitText", "txtQuit.png").at(cx, cy + 24));
    root.add(key("btnQuitYes", "btnYes").at(cx - 82, cy - 72));
    root.add(key("btnQuitNo", "btnNo").at(cx + 82, cy - 72));
    return root;
}

Widget config(const FrameSizes&) {
    Widget root = Widget::veil("root", kVeil);
    const double cx = 240, cy = 380;
    addClosableCard(root, "Config", "cardMedium.png", "capSettings.png", cx, cy, g::kCardMediumW, g::kCardMediumH);
    const double labelX = 78, switchX = 382;
    root.add(Widget::image("imgMusicLabel", "capMusic.png").anchor(0, 0.5).at(labelX, cy + 104));
    root.add(key("btnBGM", "btnBgm").at(switchX, cy + 104));
    root.add(Widget::image("imgEffectsLabel", "capEffects.png").anchor(0, 0.5).at(labelX, cy + 24));
    root.add(key("btnSE", "btnSe").at(switchX, cy + 24));
    root.add(key("btnHelp", "btnHowTo").at(cx, cy - 76));
    root.add(key("btnQuit", "btnQuitStage").at(cx, cy - 156));
    return root;
}

Widget tips(const FrameSizes&) {
    Widget root = Widget::veil("root", kVeil);
    const double cx = 240, cy = 380;
    addClosableCard(root, "Tips", "cardMedium.png", "capTips.png", cx, cy, g::kCardMediumW, g::kCardMediumH);
    // Shown until the tips page arrives, and kept when it cannot be fetched.
    const std::string fallback =
        "The big block needs two free cells side by side before it can move. "
        "Park the small pieces in the corners to open a road for it, and slide the long pieces "
        "out of its way early.";
    root.add(Widget::text("lblTips", fallback, 20, kInk).at(cx, cy - 28).size(336, 330).align("left", "top"));
    return root;
}

}  // namespace

std::vector<std::pair<std::string, Widget>> allLayouts(const FrameSizes& fs) {
    return {
        {"title.json", title(fs)},        {"stages.json", stages(fs)},   {"helpLayer.json", help(fs)},
        {"main.json", mainScreen(fs)},    {"victory.json", victory(fs)}, {"quit.json", quit(fs)},
        {"configLayer.json", config(fs)}, {"zelLayer.json", tips(fs)},
    };
}

}  // namespace layout
