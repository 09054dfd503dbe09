#include "engine/ui/Widget.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"

namespace engine {
namespace ui {

namespace {

const Widget* findIn(const Node* node, const std::string& name) {
    if (const auto* widget = dynamic_cast<const Widget*>(node); widget && widget->getName() == name) {
        return widget;
    }
    for (const Node* child : node->getChildren()) {
        if (const Widget* found = findIn(child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

Widget* Widget::create() {
    return createAndInit(new Widget(), [](Widget* w) { return w->init(); });
}

Widget::~Widget() {
    releaseAndClear(_listener);
}

bool Widget::init() {
    if (!Node::init()) {
        return false;
    }
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

Widget* Widget::findWidget(const std::string& name) const {
    return const_cast<Widget*>(findIn(this, name));
}

void Widget::setTouchEnabled(bool enabled) {
    if (enabled == _touchEnabled) {
        return;
    }
    _touchEnabled = enabled;
    if (!enabled) {
        if (_listener) {
            _listener->setEnabled(false);
        }
        setHeldTouch(-1);
        return;
    }
    if (_listener) {
        _listener->setEnabled(true);
        return;
    }
    // One listener for the widget's life, tied to its place in the scene
    // graph: it hears touches only while the widget is in the running scene
    // and goes away with the widget.
    _listener = TouchListener::create();
    _listener->retain();
    _listener->setSwallowTouches(_swallowTouches);
    _listener->onTouchBegan = [this](Touch* touch, Event*) { return touchBegan(touch); };
    _listener->onTouchMoved = [this](Touch* touch, Event*) { touchMoved(touch); };
    _listener->onTouchEnded = [this](Touch* touch, Event*) { touchEnded(touch, TouchEventType::Ended); };
    _listener->onTouchCancelled = [this](Touch* touch, Event*) { touchEnded(touch, TouchEventType::Cancelled); };
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(_listener, this);
}

void Widget::setSwallowTouches(bool swallow) {
    _swallowTouches = swallow;
    if (_listener) {
        _listener->setSwallowTouches(swallow);
    }
}

void Widget::setEnabled(bool enabled) {
    _enabled = enabled;
    if (!enabled) {
        setHeldTouch(-1);
    }
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    const Vec2 local = convertToNodeSpace(worldPoint);
    return Rect(Vec2::ZERO, getContentSize()).containsPoint(local);
}

void Widget::onExit() {
    // A touch held when the widget leaves the scene will never end here; forget
    // it so the widget answers again when it comes back.
    setHeldTouch(-1);
    Node::onExit();
}

void Widget::onHighlightChanged(bool) {}

void Widget::setHeldTouch(int touchId) {
    const bool was = _touchId >= 0;
    _touchId = touchId;
    if (was != (touchId >= 0)) {
        onHighlightChanged(touchId >= 0);
    }
}

void Widget::notify(TouchEventType type) {
    if (!_touchEventCallback) {
        return;
    }
    // The handler may remove (and so release) this widget: keep it alive for
    // the call, and call a copy in case the handler replaces itself.
    retain();
    TouchEventCallback callback = _touchEventCallback;
    callback(this, type);
    release();
}

bool Widget::touchBegan(Touch* touch) {
    if (!_touchEnabled || !_enabled || _touchId >= 0 || !isVisibleOnScreen() || !hitTest(touch->getLocation())) {
        return false;
    }
    setHeldTouch(touch->getId());
    notify(TouchEventType::Began);
    return true;
}

void Widget::touchMoved(Touch* touch) {
    if (touch->getId() != _touchId) {
        return;
    }
    if (!hitTest(touch->getLocation())) {
        setHeldTouch(-1);
        notify(TouchEventType::Cancelled);
        return;
    }
    notify(TouchEventType::Moved);
}

void Widget::touchEnded(Touch* touch, TouchEventType type) {
    if (touch->getId() != _touchId) {
        return;  // already cancelled by sliding off, or never ours
    }
    setHeldTouch(-1);
    notify(type);
}

void Widget::setClickListener(std::function<void(Widget* sender)> handler) {
    if (!handler) {
        _touchEventCallback = nullptr;
        return;
    }
    _touchEventCallback = [handler = std::move(handler)](Widget* sender, TouchEventType type) {
        if (type == TouchEventType::Ended) {
            handler(sender);
        }
    };
}

}  // namespace ui
}  // namespace engine
