/*
 * Acts on the running scene the way a player would: it finds a widget by name, turns its centre
 * into a frame pixel and sends touches there, running frames in between. It can also wait for work
 * done on other threads. Methods that can fail return false or null and leave the reason in
 * _error, which a later success does not clear.
 */
#include "engine/backend/SceneDriver.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <sstream>
#include <thread>

#include "engine/backend/View.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"
#include "engine/net/HttpClient.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SceneController.h"

namespace engine {

void SceneDriver::runFrames(int n) {
    SceneController* controller = SceneController::getInstance();
    // The end request is checked before every frame, so fewer than n frames may run.
    for (int i = 0; i < n && !controller->isEndRequested(); ++i) {
        controller->runFrame(controller->getAnimationInterval());
    }
}

void SceneDriver::runSeconds(double seconds) {
    const double interval = SceneController::getInstance()->getAnimationInterval();
    runFrames(static_cast<int>(std::lround(seconds / interval)));
}

// Runs a frame only when another thread has queued work, so virtual time does not advance while
// merely waiting. The deadline uses a steady clock, which changes to the system time don't affect,
// and is checked only while the queue is empty. True means that waiting() turned false or that the
// controller was asked to end.
bool SceneDriver::runWhileWaitingForOtherThreads(const std::function<bool()>& waiting, double realSeconds) {
    using Clock = std::chrono::steady_clock;
    SceneController* controller = SceneController::getInstance();
    const auto deadline = Clock::now() + std::chrono::duration<double>(realSeconds);
    while (waiting() && !controller->isEndRequested()) {
        if (MainThreadQueue::getInstance()->pendingCount() > 0) {
            controller->runFrame(controller->getAnimationInterval());
            continue;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool SceneDriver::runUntilNetworkIdle(double realSeconds) {
    if (runWhileWaitingForOtherThreads([] { return HttpClient::pendingRequestCount() > 0; }, realSeconds)) {
        return true;
    }
    std::ostringstream reason;
    reason << HttpClient::pendingRequestCount() << " HTTP request(s) still pending after " << realSeconds << " s";
    _error = reason.str();
    return false;
}

bool SceneDriver::runUntilRequestsSent(double realSeconds) {
    if (runWhileWaitingForOtherThreads([] { return HttpClient::unsentRequestCount() > 0; }, realSeconds)) {
        return true;
    }
    std::ostringstream reason;
    reason << HttpClient::unsentRequestCount() << " HTTP request(s) not yet sent after " << realSeconds << " s";
    _error = reason.str();
    return false;
}

bool SceneDriver::runUntilGone(const std::string& name, double realSeconds) {
    // The running scene is fetched on each check, since a frame run during the wait may replace
    // it.
    const auto shown = [&name] {
        return findVisibleNodeByName(SceneController::getInstance()->getRunningScene(), name) != nullptr;
    };
    if (runWhileWaitingForOtherThreads(shown, realSeconds)) {
        return true;
    }
    std::ostringstream reason;
    reason << "'" << name << "' still shown after " << realSeconds << " s";
    _error = reason.str();
    return false;
}

void SceneDriver::tapPixel(const Vec2& pixel) {
    TouchInput* input = TouchInput::getInstance();
    input->handle(TouchPhase::Began, 0, pixel);
    // A frame after each phase lets the scene respond to the press before the release arrives, and
    // to the release before the caller goes on.
    runFrames(1);
    input->handle(TouchPhase::Ended, 0, pixel);
    runFrames(1);
}

void SceneDriver::dragPixels(const Vec2& from, const Vec2& to, int steps) {
    TouchInput* input = TouchInput::getInstance();
    // At least one step, so the division below never has a zero divisor and a move is always sent.
    steps = std::max(1, steps);
    input->handle(TouchPhase::Began, 0, from);
    for (int i = 1; i <= steps; ++i) {
        runFrames(1);
        input->handle(TouchPhase::Moved, 0, from + (to - from) * (float(i) / float(steps)));
    }
    input->handle(TouchPhase::Ended, 0, to);
    runFrames(1);
}

Node* SceneDriver::findVisibleWidget(const std::string& name) {
    Scene* scene = SceneController::getInstance()->getRunningScene();
    Node* node = findVisibleNodeByName(scene, name);
    if (!node) {
        // The second search ignores visibility and serves only to tell a hidden widget from one
        // that doesn't exist.
        _error = findNodeByName(scene, name) ? "widget '" + name + "' is hidden"
                                             : "no widget named '" + name + "' in the running scene";
    }
    return node;
}

// Works from the middle of the node's content box: a 100 by 40 node gives the local point (50,
// 20), which goes through world space to a frame pixel. The far edges are excluded, so in a frame
// 480 wide x may be 479.5 but not 480. `pixel` is written even when the centre lies outside.
bool SceneDriver::widgetCentre(const std::string& name, Vec2& pixel) {
    Node* node = findVisibleWidget(name);
    if (!node) {
        return false;
    }
    SceneController* controller = SceneController::getInstance();
    const Size size = node->getContentSize();
    pixel = controller->convertToUI(node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2)));
    const Size frame = controller->getView()->getFrameSize();
    if (pixel.x < 0 || pixel.y < 0 || pixel.x >= frame.width || pixel.y >= frame.height) {
        _error = "widget '" + name + "' lies outside the frame";
        return false;
    }
    return true;
}

bool SceneDriver::tapWidgetIfShown(const std::string& name) {
    // A widget that is missing or hidden counts as success here. False is left for one that is
    // shown but cannot be tapped.
    if (!findVisibleNodeByName(SceneController::getInstance()->getRunningScene(), name)) {
        return true;
    }
    return tapWidget(name);
}

bool SceneDriver::tapWidget(const std::string& name) {
    Vec2 pixel;
    if (!widgetCentre(name, pixel)) {
        return false;
    }
    // True from here on means the touches were sent, not that the widget reacted to them.
    tapPixel(pixel);
    return true;
}

bool SceneDriver::dragWidget(const std::string& name, const Vec2& by, int steps) {
    Vec2 from;
    if (!widgetCentre(name, from)) {
        return false;
    }
    SceneController* controller = SceneController::getInstance();
    // `by` is in design units with y up, while `from` is a pixel with y down, so the sum is made
    // in design space and converted back. Only the start is checked against the frame; the end may
    // lie outside it.
    const Vec2 to = controller->convertToUI(controller->convertToGL(from) + by);
    dragPixels(from, to, steps);
    return true;
}

}  // namespace engine
