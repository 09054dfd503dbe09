/*
 * Draws one of three pictures, picked afresh from the enabled and highlighted state on every draw,
 * so a state change needs no picture update. The normal picture alone sets the content size, and
 * the others are centred in it.
 */
#include "engine/ui/Button.h"

namespace engine {
namespace ui {

Button* Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    return createAndInit(new Button(), [&](Button* b) {
        if (!b->init()) {
            return false;
        }
        b->loadTextures(normal, pressed, disabled);
        return true;
    });
}

bool Button::init() {
    if (!Widget::init()) {
        return false;
    }
    setTouchEnabled(true);
    return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    // When the normal frame is empty or missing the size stays as it was, which leaves the caller
    // free to set one.
    if (_normal.show(normal)) {
        setContentSize(_normal.getSize());
    }
    _pressed.show(pressed);
    _disabled.show(disabled);
}

FramePicture& Button::shown() {
    if (!isEnabled() && !_disabled.isEmpty()) {
        return _disabled;
    }
    // A disabled button without a disabled picture skips this look and shows the normal one, even
    // while highlighted.
    if (isEnabled() && isHighlighted() && !_pressed.isEmpty()) {
        return _pressed;
    }
    return _normal;
}

const std::string& Button::getShownFrameName() const {
    return shown().getFrameName();
}

void Button::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const Size& size = getContentSize();
    shown().draw(renderer, world, opacity, Vec2(size.width / 2, size.height / 2));
}

std::string Button::getDumpDetails() const {
    const std::string& name = getShownFrameName();
    return name.empty() ? std::string() : "frame=\"" + name + "\"";
}

}  // namespace ui
}  // namespace engine
