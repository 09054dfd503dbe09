/*
 * Shows a single frame through a FramePicture, centred in the widget, and takes over the frame's
 * size when one is found.
 */
#include "engine/ui/ImageView.h"

namespace engine {
namespace ui {

ImageView* ImageView::create(const std::string& frameName) {
    return createAndInit(new ImageView(), [&frameName](ImageView* v) {
        if (!v->init()) {
            return false;
        }
        // The result is ignored on purpose: an empty or missing name still yields a usable, empty
        // view.
        v->loadTexture(frameName);
        return true;
    });
}

bool ImageView::loadTexture(const std::string& frameName) {
    if (!_picture.show(frameName)) {
        // By now show() has already cleared the old picture; only the content size survives a
        // miss.
        return false;
    }
    setContentSize(_picture.getSize());
    return true;
}

void ImageView::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    const Size& size = getContentSize();
    _picture.draw(renderer, world, opacity, Vec2(size.width / 2, size.height / 2));
}

std::string ImageView::getDumpDetails() const {
    return _picture.isEmpty() ? std::string() : "frame=\"" + _picture.getFrameName() + "\"";
}

}  // namespace ui
}  // namespace engine
