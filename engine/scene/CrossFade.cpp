/*
 * Draws an outgoing scene fading away over an incoming one, then hands the incoming scene to the
 * SceneController. The outgoing scene is set through setOutScene, onEnter starts the incoming one
 * and the per-frame update, and visit draws both according to the elapsed time. When the time is
 * up, update sets _finished and calls finishTransition. onExit reads that flag to decide whether
 * the incoming scene lives on or leaves as well.
 */
#include "engine/scene/CrossFade.h"

#include <SDL.h>

#include <algorithm>

#include "engine/events/EventDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneController.h"

namespace engine {

CrossFade* CrossFade::create(float duration, Scene* scene) {
    return createAndInit(new CrossFade(), [&](CrossFade* t) { return t->initWithDuration(duration, scene); });
}

CrossFade::~CrossFade() {
    safeRelease(_in);
    safeRelease(_out);
    if (_target) {
        SDL_DestroyTexture(_target);
    }
}

// Refusing itself as the scene avoids a reference cycle and endless recursion in visit. After
// success _in is never null, which the other methods rely on. A negative duration becomes 0.
bool CrossFade::initWithDuration(float duration, Scene* scene) {
    if (!scene || scene == this || !Scene::init()) {
        return false;
    }
    _duration = std::max(0.0f, duration);
    assignRetained(_in, scene);
    return true;
}

void CrossFade::setOutScene(Scene* outgoing) {
    assignRetained(_out, outgoing);
}

float CrossFade::getProgress() const {
    // A zero duration counts as done and avoids a division by zero.
    return _duration <= 0 ? 1.0f : static_cast<float>(std::min(1.0, _elapsed / _duration));
}

void CrossFade::onEnter() {
    Scene::onEnter();
    EventDispatcher::getInstance()->setTouchEnabled(false);
    // The incoming scene is not a child of this node, so Scene::onEnter does not reach it.
    if (!_in->isRunning()) {
        _in->onEnter();
    }
    scheduleUpdate();
}

void CrossFade::onExit() {
    Scene::onExit();
    EventDispatcher::getInstance()->setTouchEnabled(true);
    if (!_finished) {
        // Replaced before the fade ended: both scenes leave with it.
        if (_in->isRunning()) {
            _in->onExit();
        }
        _in->cleanup();
    }
    if (_out) {
        if (_out->isRunning()) {
            _out->onExit();
        }
        _out->cleanup();
        releaseAndClear(_out);
    }
}

void CrossFade::update(float dt) {
    if (_finished) {
        return;
    }
    _elapsed += dt;
    // The small tolerance keeps rounding in the summed frame times from costing an extra frame:
    // 0.9999995 of 1.0 already counts as finished.
    if (_elapsed + 1e-6 >= _duration) {
        // Set before finishTransition, because onExit would otherwise take the fade as interrupted
        // and shut down the incoming scene.
        _finished = true;
        unscheduleUpdate();
        SceneController::getInstance()->finishTransition(this, _in);
    }
}

void CrossFade::visit(Renderer& renderer, const Transform& parentWorld, uint8_t parentOpacity) {
    _in->visit(renderer, parentWorld, parentOpacity);
    if (!_out || _finished) {
        return;
    }
    // The outgoing scene is drawn whole into a frame-sized texture and laid
    // over the incoming one, so overlapping nodes fade as one picture.
    if (!_target) {
        // Made on the first frame that needs it and reused until the destructor. Without it only
        // the incoming scene is shown.
        _target = renderer.createFrameTarget();
    }
    if (!_target) {
        return;
    }
    renderer.setTarget(_target);
    renderer.clear(Color4B::BLACK);
    _out->visit(renderer, parentWorld, parentOpacity);
    renderer.setTarget(nullptr);
    // At a quarter of the fade this gives 255 * 0.75 = 191.25, drawn as 191.
    const float alpha = 255.0f * (1.0f - getProgress());
    renderer.drawFrameTexture(_target, static_cast<uint8_t>(std::clamp(alpha, 0.0f, 255.0f)));
}

}  // namespace engine
