/*
 * Turns a pointer phase into a touch with both a design and a pixel position, and dispatches it.
 * Both entry points fill in the position they were not given, then meet in deliver(). The map
 * holds one reference to each touch from its began until it ends, is cancelled or is forgotten.
 */
#include "engine/events/TouchInput.h"

#include "engine/backend/View.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/SceneController.h"

namespace engine {

TouchInput* TouchInput::getInstance() {
    static TouchInput* input = new TouchInput();
    return input;
}

void TouchInput::handle(TouchPhase phase, int id, const Vec2& pixel) {
    View* view = SceneController::getInstance()->getView();
    // Without a view only the y axis is flipped: pixel (10, 20) becomes (10, -20).
    const Vec2 design = view ? view->convertPixelToDesign(pixel) : Vec2(pixel.x, -pixel.y);
    deliver(phase, id, design, pixel);
}

void TouchInput::handleAtDesign(TouchPhase phase, int id, const Vec2& design) {
    View* view = SceneController::getInstance()->getView();
    const Vec2 pixel = view ? view->convertDesignToPixel(design) : design;
    deliver(phase, id, design, pixel);
}

void TouchInput::deliver(TouchPhase phase, int id, const Vec2& design, const Vec2& pixel) {
    auto it = _down.find(id);
    if (phase == TouchPhase::Began) {
        if (it != _down.end()) {
            // This call erases the old entry, so `it` is stale afterwards.
            deliver(TouchPhase::Cancelled, id, it->second->getLocation(), it->second->getLocationInView());
        }
        Touch* touch = Touch::create(id);
        touch->retain();
        touch->setTouchInfo(design, pixel);
        _down[id] = touch;
        EventDispatcher::getInstance()->dispatchTouch(TouchPhase::Began, touch);
        return;
    }
    if (it == _down.end()) {
        return;
    }
    Touch* touch = it->second;
    touch->setTouchInfo(design, pixel);
    // Erased before dispatch, so listeners already see isDown() as false; the reference is kept
    // until they return.
    if (phase != TouchPhase::Moved) {
        _down.erase(it);
    }
    EventDispatcher::getInstance()->dispatchTouch(phase, touch);
    if (phase != TouchPhase::Moved) {
        touch->release();
    }
}

void TouchInput::cancelAll() {
    // Each pass erases the entry it cancels, so the loop restarts from begin().
    while (!_down.empty()) {
        Touch* touch = _down.begin()->second;
        deliver(TouchPhase::Cancelled, touch->getId(), touch->getLocation(), touch->getLocationInView());
    }
}

}  // namespace engine

namespace engine {

void TouchInput::forgetAll() {
    for (auto& entry : _down) {
        entry.second->release();
    }
    _down.clear();
}

}  // namespace engine
