/*
 * Picks the two picture names for a sound switch's state and puts both on the button in one call.
 */
#include "SwitchLooks.h"

#include "engine/ui/Button.h"

namespace switchlooks {
namespace {

// The three looks in one call; the disabled name is empty.
void load(engine::ui::Widget* widget, const char* normal, const char* pressed) {
    // A null widget fails this cast as well, so callers may pass on a lookup that found nothing.
    if (auto* button = dynamic_cast<engine::ui::Button*>(widget)) {
        button->loadTextures(normal, pressed, "");
    }
}

}  // namespace

void showBgm(engine::ui::Widget* button, bool on) {
    if (on) {
        load(button, "btnBgm.png", "btnBgmOn.png");
    } else {
        load(button, "btnBgmOff.png", "btnBgmOffOn.png");
    }
}

void showSe(engine::ui::Widget* button, bool on) {
    if (on) {
        load(button, "btnSe.png", "btnSeOn.png");
    } else {
        load(button, "btnSeOff.png", "btnSeOffOn.png");
    }
}

}  // namespace switchlooks
