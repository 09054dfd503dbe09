/*
 * Provides the containers that hold a screen's content: layers that can listen to touches, layers
 * filled with a colour, and scenes. Each create function makes the object and runs its init, which
 * sets the size, by default the controller's window size. A touch travels from the dispatcher to
 * the layer's TouchListener and on to the virtual onTouch functions. The listener exists only
 * while touch is enabled, so its pointer doubles as the enabled flag.
 */
#include "engine/scene/Layer.h"

#include <cstdio>

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneController.h"

namespace engine {

// While the anchor is ignored for positioning, Node also scales and rotates about the bottom-left
// corner. The middle anchor takes effect once ignoring is switched off.
Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Layer* Layer::create() {
    return createAndInit(new Layer(), [](Layer* l) { return l->init(); });
}

Layer::~Layer() {
    // Gives up only the layer's own reference; ~Node runs next and removes the listeners tied to
    // this node.
    safeRelease(_touchListener);
}

void Layer::setTouchEnabled(bool enabled) {
    if (enabled == isTouchEnabled()) {
        return;
    }
    auto* dispatcher = EventDispatcher::getInstance();
    if (!enabled) {
        // Taken off the dispatcher first, while the layer's reference still keeps the listener
        // alive.
        dispatcher->removeEventListener(_touchListener);
        releaseAndClear(_touchListener);
        return;
    }
    _touchListener = TouchListener::create();
    _touchListener->retain();
    // The setting may have been changed while there was no listener, so the remembered value is
    // applied to each new one.
    _touchListener->setSwallowTouches(_swallowsTouches);
    // The callbacks go through the virtual functions, so a subclass only overrides those. They
    // hold a plain pointer to the layer and must not run after it is destroyed.
    _touchListener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    _touchListener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    _touchListener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    _touchListener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    dispatcher->addListenerWithSceneGraphPriority(_touchListener, this);
}

void Layer::setSwallowsTouches(bool swallows) {
    _swallowsTouches = swallows;
    if (_touchListener) {
        _touchListener->setSwallowTouches(swallows);
    }
}

bool Layer::onTouchBegan(Touch*, Event*) {
    return false;
}

void Layer::onTouchMoved(Touch*, Event*) {}
void Layer::onTouchEnded(Touch*, Event*) {}
void Layer::onTouchCancelled(Touch*, Event*) {}

bool Layer::init() {
    if (!Node::init()) {
        return false;
    }
    setContentSize(SceneController::getInstance()->getWinSize());
    return true;
}

ColorLayer* ColorLayer::create(const Color4B& color) {
    return createAndInit(new ColorLayer(), [&](ColorLayer* l) { return l->initWithColor(color); });
}

ColorLayer* ColorLayer::create(const Color4B& color, float width, float height) {
    return createAndInit(new ColorLayer(), [&](ColorLayer* l) { return l->initWithColor(color, width, height); });
}

bool ColorLayer::initWithColor(const Color4B& color) {
    const Size win = SceneController::getInstance()->getWinSize();
    // Goes through the virtual overload, so a subclass that overrides it is reached from both
    // create functions.
    return initWithColor(color, win.width, win.height);
}

bool ColorLayer::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init()) {
        return false;
    }
    _color = color;
    // Must follow Layer::init, which sets the window size and would overwrite this one.
    setContentSize(Size(width, height));
    return true;
}

void ColorLayer::draw(Renderer& renderer, const Transform& world, uint8_t opacity) {
    // The rectangle starts at the node's own origin; world places it on the screen. The fill's
    // alpha and the node's opacity are passed separately.
    renderer.fillRect(Rect(Vec2::ZERO, getContentSize()), world, _color, opacity);
}

std::string ColorLayer::getDumpDetails() const {
    // Components up to 255 need at most 23 characters plus the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "color=(%d,%d,%d,%d)", _color.r, _color.g, _color.b, _color.a);
    return text;
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

Scene* Scene::create() {
    return createAndInit(new Scene(), [](Scene* s) { return s->init(); });
}

Scene* Scene::createWithSize(const Size& size) {
    return createAndInit(new Scene(), [&](Scene* s) { return s->initWithSize(size); });
}

bool Scene::init() {
    return initWithSize(SceneController::getInstance()->getWinSize());
}

bool Scene::initWithSize(const Size& size) {
    // Calls Node::init and not init(), which would come straight back here and recurse without
    // end.
    if (!Node::init()) {
        return false;
    }
    setContentSize(size);
    return true;
}

}  // namespace engine
