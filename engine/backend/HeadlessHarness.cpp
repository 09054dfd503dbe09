/*
 * Drives the scene controller from a test without a display: it installs a headless view, steps
 * frames by hand and passes touches straight to the touch input. Raw touch methods run no frames
 * of their own, while the widget methods go through the scene driver, which does.
 */
#include "engine/backend/HeadlessHarness.h"

#include <cmath>
#include <cstdlib>

#include "engine/backend/View.h"
#include "engine/core/Log.h"
#include "engine/events/TouchInput.h"
#include "engine/render/Image.h"
#include "engine/scene/SceneController.h"

namespace engine {

// Leftovers of an earlier test are cleared before the new view goes in. The view gets its design
// size before the controller sees it, and is retained because the harness keeps a plain pointer.
// Without a view no test could run, so failure aborts.
HeadlessHarness::HeadlessHarness(const Size& frameSize, const Size& designSize) {
    SceneController* controller = SceneController::getInstance();
    controller->reset();
    _view = View::createHeadless(frameSize);
    if (!_view) {
        log("HeadlessHarness: cannot create a %gx%g headless view", frameSize.width, frameSize.height);
        std::abort();
    }
    _view->retain();
    _view->setDesignResolutionSize(designSize.width, designSize.height, ResolutionPolicy::NoBorder);
    controller->setView(_view);
}

HeadlessHarness::~HeadlessHarness() {
    // The reset comes first, so the view still exists while the scenes are torn down.
    SceneController::getInstance()->reset();
    _view->release();
}

void HeadlessHarness::runScene(Scene* scene) {
    SceneController::getInstance()->runWithScene(scene);
    runFrames(1);
}

void HeadlessHarness::runFrames(int n) {
    SceneController* controller = SceneController::getInstance();
    for (int i = 0; i < n; ++i) {
        controller->runFrame(controller->getAnimationInterval());
    }
}

void HeadlessHarness::runSeconds(double seconds) {
    const double interval = SceneController::getInstance()->getAnimationInterval();
    // With an interval of 1/60 s, 0.5 s gives 30 frames.
    runFrames(static_cast<int>(std::lround(seconds / interval)));
}

void HeadlessHarness::touchBegan(const Vec2& point, int id) {
    TouchInput::getInstance()->handleAtDesign(TouchPhase::Began, id, point);
}

void HeadlessHarness::touchMoved(const Vec2& point, int id) {
    TouchInput::getInstance()->handleAtDesign(TouchPhase::Moved, id, point);
}

void HeadlessHarness::touchEnded(const Vec2& point, int id) {
    TouchInput::getInstance()->handleAtDesign(TouchPhase::Ended, id, point);
}

void HeadlessHarness::touchCancelled(const Vec2& point, int id) {
    TouchInput::getInstance()->handleAtDesign(TouchPhase::Cancelled, id, point);
}

// Both phases arrive within the same frame. Use tapWidget() when the scene needs a frame between
// press and release.
void HeadlessHarness::tap(const Vec2& point) {
    touchBegan(point);
    touchEnded(point);
}

void HeadlessHarness::drag(const Vec2& from, const Vec2& to, int steps) {
    touchBegan(from);
    // A drag of 60 units in 6 steps moves to 10, 20 and so on up to 60, with a frame before each
    // move. With zero steps only the press and release are sent.
    for (int i = 1; i <= steps; ++i) {
        runFrames(1);
        touchMoved(from + (to - from) * (float(i) / float(steps)));
    }
    touchEnded(to);
}

void HeadlessHarness::tapPixel(const Vec2& pixel) {
    TouchInput::getInstance()->handle(TouchPhase::Began, 0, pixel);
    TouchInput::getInstance()->handle(TouchPhase::Ended, 0, pixel);
}

Node* HeadlessHarness::findVisibleWidget(const std::string& name) {
    return _driver.findVisibleWidget(name);
}

bool HeadlessHarness::tapWidget(const std::string& name) {
    return _driver.tapWidget(name);
}

bool HeadlessHarness::dragWidget(const std::string& name, const Vec2& by, int steps) {
    return _driver.dragWidget(name, by, steps);
}

Image* HeadlessHarness::capture() const {
    return _view->captureFrame();
}

bool HeadlessHarness::saveScreenshot(const std::string& path) const {
    Image* image = capture();
    return image && image->saveToFile(path);
}

uint32_t HeadlessHarness::pixelAt(int x, int y) const {
    Image* image = capture();
    // A failed capture also gives 0, the same value as a fully transparent black pixel. Every call
    // captures anew, so take one capture() to check many pixels.
    return image ? image->getPixel(x, y) : 0;
}

}  // namespace engine
