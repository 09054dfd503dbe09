/*
 * Runs the frame loop and manages a stack of retained scenes. Push, replace, pop and the end of a
 * transition change the stack at once but record the new top in _next; setNextScene() does the
 * exit, cleanup and enter later in the frame, after updates and before drawing. Each stack entry
 * owns one reference, which moves to _leaving when the scene is dropped, so a scene outlives the
 * callback that replaced it. Without a view, frames still advance time but draw nothing.
 */
#include "engine/scene/SceneController.h"

#include <SDL.h>

#include "engine/actions/ActionManager.h"
#include "engine/backend/View.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/TouchInput.h"
#include "engine/render/Renderer.h"
#include "engine/scene/CrossFade.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scheduler.h"

namespace engine {

SceneController* SceneController::getInstance() {
    static SceneController* controller = new SceneController();
    return controller;
}

void SceneController::setView(View* view) {
    assignRetained(_view, view);
}

Size SceneController::getWinSize() const {
    return _view ? _view->getDesignResolutionSize() : Size::ZERO;
}

Rect SceneController::getVisibleRect() const {
    return _view ? _view->getVisibleRect() : Rect::ZERO;
}

Vec2 SceneController::convertToGL(const Vec2& pixel) const {
    return _view ? _view->convertPixelToDesign(pixel) : pixel;
}

Vec2 SceneController::convertToUI(const Vec2& world) const {
    return _view ? _view->convertDesignToPixel(world) : world;
}

EventDispatcher* SceneController::getEventDispatcher() const {
    return EventDispatcher::getInstance();
}

Scheduler* SceneController::getScheduler() const {
    return Scheduler::getInstance();
}

ActionManager* SceneController::getActionManager() const {
    return ActionManager::getInstance();
}

// Zero and negative values are ignored and the previous interval stays.
void SceneController::setAnimationInterval(double seconds) {
    if (seconds > 0) {
        _animationInterval = seconds;
    }
}

// ---- scene stack ---------------------------------------------------------------

void SceneController::runWithScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (_stack.empty()) {
        pushScene(scene);
    } else {
        replaceScene(scene);
    }
}

void SceneController::replaceScene(Scene* scene) {
    if (!scene) {
        return;
    }
    if (_stack.empty()) {
        pushScene(scene);
        return;
    }
    // The stack needs its own reference, since the caller's scene may be held by nothing but the
    // auto-release pool.
    scene->retain();
    _leaving.push_back(_stack.back());  // the stack's reference moves here
    _stack.back() = scene;
    _next = scene;
    _nextAlreadyEntered = false;
    _sendCleanupToRunning = true;
}

void SceneController::pushScene(Scene* scene) {
    if (!scene) {
        return;
    }
    scene->retain();
    _stack.push_back(scene);
    _next = scene;
    _nextAlreadyEntered = false;
    // The covered scene will come back, so it is exited without cleanup and keeps its timers and
    // actions.
    _sendCleanupToRunning = false;
}

void SceneController::popScene() {
    if (_stack.size() <= 1) {
        // The last scene stays on the stack and keeps running; only the end request is set.
        end();
        return;
    }
    _leaving.push_back(_stack.back());
    _stack.pop_back();
    _next = _stack.back();
    // The scene below was exited when it was covered, so it needs onEnter() again.
    _nextAlreadyEntered = false;
    _sendCleanupToRunning = true;
}

void SceneController::finishTransition(CrossFade* transition, Scene* incoming) {
    if (_stack.empty() || _stack.back() != transition) {
        return;  // the transition was replaced meanwhile
    }
    incoming->retain();
    // No extra retain: the stack's reference to the transition moves here, as in replaceScene().
    _leaving.push_back(transition);
    _stack.back() = incoming;
    _next = incoming;
    // The incoming scene already runs inside the transition; this keeps setNextScene() from
    // calling its onEnter() a second time.
    _nextAlreadyEntered = true;
    _sendCleanupToRunning = true;
}

void SceneController::setNextScene() {
    Scene* previous = _running;
    Scene* next = _next;
    _next = nullptr;
    // A push and a pop within one frame lead back to the running scene, which is then neither
    // exited nor entered.
    if (next == previous) {
        return;
    }
    auto* nextFade = dynamic_cast<CrossFade*>(next);
    auto* previousFade = dynamic_cast<CrossFade*>(previous);
    if (nextFade) {
        // The outgoing scene keeps running inside the transition until it ends.
        if (previousFade) {
            previousFade->_finished = true;  // its incoming scene goes on as our outgoing one
            previousFade->onExit();
            previousFade->cleanup();
            // With a fade from A to B cut short by a fade to C, B becomes the outgoing scene of
            // the new fade.
            nextFade->setOutScene(previousFade->_in);
        } else {
            nextFade->setOutScene(previous);
        }
    } else if (previous && previous->isRunning()) {
        // A scene that is not running has had its onExit() already, so it is not called twice.
        previous->onExit();
        if (_sendCleanupToRunning || previousFade) {
            previous->cleanup();
        }
    }
    _running = next;
    if (!_nextAlreadyEntered && !next->isRunning()) {
        next->onEnter();
    }
    _nextAlreadyEntered = false;
    std::vector<Scene*> leaving;
    leaving.swap(_leaving);
    // Releasing comes last because it may destroy the previous scene, which the steps above still
    // use.
    for (Scene* scene : leaving) {
        scene->release();
    }
}

// ---- frame loop --------------------------------------------------------------------

void SceneController::stopAnimation() {
    _animating = false;
}

void SceneController::startAnimation() {
    // Starting a loop that already runs must not set _restarted, or the next frame would lose its
    // measured time.
    if (!_animating) {
        _animating = true;
        _restarted = true;
    }
}

void SceneController::mainLoop() {
    // A headless view, or none, keeps this fixed step, so its runs do not depend on the wall
    // clock.
    double dt = _animationInterval;
    if (_view && !_view->isHeadless()) {
        const uint64_t now = SDL_GetPerformanceCounter();
        // Right after a start the measured time would include the whole pause; a 10 s stop would
        // otherwise arrive as one 10 s step.
        if (!_restarted && _lastFrameTicks != 0) {
            // Ticks to seconds: 20000 ticks at 1000000 per second give 0.02.
            dt = double(now - _lastFrameTicks) / double(SDL_GetPerformanceFrequency());
        }
        _lastFrameTicks = now;
    }
    // Cleared before runFrame(), because events polled there may restart the loop, and that mark
    // must last until the next call.
    _restarted = false;
    runFrame(dt);
}

void SceneController::runFrame(double dt) {
    if (!_animating) {
        if (_view) {
            _view->pollEvents();  // a window still needs to hear that it is back
        }
        return;
    }
    MainThreadQueue::getInstance()->runPending();
    if (_view) {
        _view->pollEvents();
    }
    if (!_animating) {
        return;  // the input stopped the loop (the program went to the background)
    }
    Scheduler::getInstance()->update(dt);
    ActionManager::getInstance()->update(dt);
    // Switching after the updates means no node is in the middle of its update or action here, and
    // the new scene is drawn in this same frame.
    if (_next) {
        setNextScene();
    }
    drawScene();
    // Objects auto-released during the frame stay usable up to this point, drawing included.
    AutoreleasePool::getInstance()->drain();
    ++_totalFrames;
    _gameTime += dt;
}

void SceneController::drawScene() {
    if (!_view) {
        return;
    }
    Renderer& renderer = _view->getRenderer();
    _view->beginFrame();
    renderer.clear(Color4B::BLACK);
    // Before the first scene the frame is still cleared and presented, as plain black.
    if (_running) {
        _running->visit(renderer, Transform(), 255);
    }
    _view->endFrame();
}

Image* SceneController::captureFrame() const {
    return _view ? _view->captureFrame() : nullptr;
}

void SceneController::reset() {
    // Pending touches go first, while the nodes they may refer to still exist.
    TouchInput::getInstance()->forgetAll();
    if (_running && _running->isRunning()) {
        _running->onExit();
    }
    std::vector<Scene*> scenes;
    scenes.swap(_stack);
    // All scenes are cleaned up before the first one is released, so no cleanup runs after another
    // scene on the stack has been let go.
    for (Scene* scene : scenes) {
        scene->cleanup();
    }
    for (Scene* scene : scenes) {
        scene->release();
    }
    // Scenes dropped since the last switch still own a reference here; the running scene may be
    // among them if a replacement was pending.
    std::vector<Scene*> leaving;
    leaving.swap(_leaving);
    for (Scene* scene : leaving) {
        scene->release();
    }
    _running = nullptr;
    _next = nullptr;
    _nextAlreadyEntered = false;
    Scheduler::getInstance()->removeAll();
    ActionManager::getInstance()->removeAll();
    EventDispatcher::getInstance()->removeAllEventListeners();
    EventDispatcher::getInstance()->setTouchEnabled(true);
    MainThreadQueue::getInstance()->clear();
    // This drain runs while the view is still held; the second one takes what releasing the view
    // may have put into the pool.
    AutoreleasePool::getInstance()->drain();
    releaseAndClear(_view);
    AutoreleasePool::getInstance()->drain();
    _animating = true;
    _endRequested = false;
    // A later window frame starts with the fixed interval again instead of a time measured across
    // the teardown.
    _restarted = true;
    _lastFrameTicks = 0;
    _totalFrames = 0;
    _gameTime = 0;
    _animationInterval = 1.0 / 60.0;
}

}  // namespace engine
