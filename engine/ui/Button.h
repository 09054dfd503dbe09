// A push button with three looks from sprite frames: normal, pressed (while a
// finger is held on it) and disabled. A look whose name is "" (or whose frame
// is missing) falls back to the normal look. Its content size is the normal
// frame's size. Touch-enabled from the start; handlers usually act on Ended:
//     button->setTouchEventListener([](ui::Widget*, ui::TouchEventType t) {
//         if (t == ui::TouchEventType::Ended) { ... }
//     });
#pragma once

#include <string>

#include "engine/ui/FramePicture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Button : public Widget {
public:
    // A button with those looks (see loadTextures); auto-released.
    static Button* create(const std::string& normal = "", const std::string& pressed = "",
                          const std::string& disabled = "");
    bool init() override;

    // Loads the three looks from the sprite-frame cache in one call; "" means
    // none. Each missing frame logs one line naming it. The content size
    // becomes the normal frame's size (unchanged when it is missing).
    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    const std::string& getNormalFrameName() const { return _normal.getFrameName(); }
    const std::string& getPressedFrameName() const { return _pressed.getFrameName(); }
    const std::string& getDisabledFrameName() const { return _disabled.getFrameName(); }
    // The frame drawn now ("" when it has no picture).
    const std::string& getShownFrameName() const;

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string getTypeName() const override { return "Button"; }
    std::string getDumpDetails() const override;

protected:
    Button() = default;

private:
    FramePicture& shown();
    const FramePicture& shown() const { return const_cast<Button*>(this)->shown(); }

    FramePicture _normal;
    FramePicture _pressed;
    FramePicture _disabled;
};

}  // namespace ui
}  // namespace engine
