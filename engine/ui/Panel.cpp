/*
 * Draws a box as up to two layers, a filled rectangle and over it a picture centred on the content
 * size, both under the caller's transform and opacity.
 */
#include "engine/ui/Panel.h"

#include "engine/render/Renderer.h"

namespace engine {
namespace ui {

Panel* Panel::create(const Size& size) {
    return createAndInit(new Panel(), [&size](Panel* p) {
        if (!p->init()) {
            return false;
        }
        p->setContentSize(size);
        return true;
    });
}

bool Panel::init() {
    if (!Widget::init()) {
        return false;
    }
    // Has to come after Widget::init(), which sets the anchor to (0.5, 0.5) and would overwrite
    // this one.
    setAnchorPoint(Vec2::ANCHOR_BOTTOM_LEFT);
    return true;
}

bool Panel::setBackgroundImage(const std::string& frameName) {
    return _picture.show(frameName);
}

void Panel::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const Size& size = getContentSize();
    if (_colour && _colour->a > 0 && opacity > 0) {
        renderer.fillRect(Rect(Vec2::ZERO, size), world, *_colour, opacity);
    }
    _picture.draw(renderer, world, opacity, Vec2(size.width / 2, size.height / 2));
}

std::string Panel::getDumpDetails() const {
    return _picture.isEmpty() ? std::string() : "frame=\"" + _picture.getFrameName() + "\"";
}

}  // namespace ui
}  // namespace engine
