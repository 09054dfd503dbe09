#pragma once
// The looks of the two sound switches, shared by the title layer and the
// play screen's settings pop-up: a normal and a pressed sprite frame for
// each state, no disabled look. A widget that is not a button is left alone.

namespace engine {
namespace ui {
class Widget;
}  // namespace ui
}  // namespace engine

namespace switchlooks {

// The music switch's on look ("btnBgm.png", "btnBgmOn.png") or off look
// ("btnBgmOff.png", "btnBgmOffOn.png").
void showBgm(engine::ui::Widget* button, bool on);
// The effect switch's on look ("btnSe.png", "btnSeOn.png") or off look
// ("btnSeOff.png", "btnSeOffOn.png").
void showSe(engine::ui::Widget* button, bool on);

}  // namespace switchlooks
