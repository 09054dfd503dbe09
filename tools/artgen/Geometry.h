#pragma once
// Measures shared by the pictures and the layouts that place widgets on them:
// where a counter plate keeps its digit window, where the board frame keeps
// the board, where the stage dial keeps its three windows. The art generator
// draws to these numbers and the layout generator places widgets by them.

namespace geometry {

// Digit tiles (digits sheet).
constexpr int kDigitW = 34;
constexpr int kDigitH = 48;
constexpr int kDigitGap = 2;

// Counter plates of the play screen: caption band on top, digit window below.
constexpr int kPlateW = 212;
constexpr int kPlateH = 86;
constexpr int kPlateCaptionBand = 24;  // from the top edge to the window
constexpr int kColonGap = 12;          // between minutes and seconds
// Centre of the digit row, from the plate's top-left corner (y downwards).
constexpr double kPlateRowCentreY = kPlateCaptionBand + 4 + kDigitH / 2.0;
// Left edge of digit i (0..4) of a row, from the plate's left edge.
constexpr double timeDigitLeft(int i) {
    double row = 5 * kDigitW + 3 * kDigitGap + kColonGap;
    double x0 = (kPlateW - row) / 2.0;
    return x0 + i * (kDigitW + kDigitGap) + (i >= 3 ? kColonGap - kDigitGap : 0);
}
constexpr double stepDigitLeft(int i) {
    double row = 5 * kDigitW + 4 * kDigitGap;
    return (kPlateW - row) / 2.0 + i * (kDigitW + kDigitGap);
}

// The board: 400 × 500 with its bottom-left corner at (40, 35) of the play
// screen; the frame's rails are kRail wide around it.
constexpr int kBoardX = 40;
constexpr int kBoardY = 35;
constexpr int kBoardW = 400;
constexpr int kBoardH = 500;
constexpr int kRail = 16;
constexpr int kFrameW = kBoardW + 2 * kRail;
constexpr int kFrameH = kBoardH + 2 * kRail;
// The exit, at the bottom centre: board x from 100 to 300.
constexpr int kExitLeft = 100;
constexpr int kExitRight = 300;

// The stage dial: three windows, each a digit shown at kDialScale.
constexpr double kDialScale = 1.5;
constexpr int kDialW = 400;
constexpr int kDialH = 128;
constexpr int kDialWindowW = 66;
constexpr int kDialWindowH = 88;
constexpr int kDialPitch = 96;  // between window centres
// Pop-up cards.
constexpr int kCardSmallW = 400, kCardSmallH = 300;
constexpr int kCardMediumW = 420, kCardMediumH = 480;
constexpr int kCardLargeW = 448, kCardLargeH = 680;
constexpr int kCardShadow = 8;  // clear margin of a card frame around the paper

}  // namespace geometry
