// Base of the layout widgets: a node with a name that can be searched for
// from any widget, and optional touch handling. A touch-enabled widget claims
// a touch that begins inside its bounds; with swallowing (the default) nothing
// behind it receives that touch. Its touch-event listener hears the phases
// began, moved, ended and cancelled; a finger that slides off the widget
// cancels the touch there (no ended follows). Widgets keep working after being
// removed (without cleanup) and added again.
#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Touch;
class TouchListener;

namespace ui {

enum class TouchEventType { Began, Moved, Ended, Cancelled };

class Widget : public Node {
public:
    // Receives each touch phase with the widget that was touched.
    using TouchEventCallback = std::function<void(Widget* sender, TouchEventType type)>;

    // A plain widget (an invisible, untouchable box until given a size), auto-released.
    static Widget* create();
    ~Widget() override;
    bool init() override;

    // The first widget named `name` in the tree of this widget (itself
    // included), depth first in drawing order, looking through plain nodes
    // too; null when there is none. The tree owns the result.
    Widget* findWidget(const std::string& name) const;
    // The same, as type T; null when missing or of another type.
    template <typename T>
    T* findWidget(const std::string& name) const {
        return dynamic_cast<T*>(findWidget(name));
    }

    // Whether touches that begin inside the widget are claimed (off by default,
    // Buttons on). Turning it off mid-touch drops that touch silently.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return _touchEnabled; }
    // Whether a claimed touch is hidden from widgets and listeners behind (on by default).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return _swallowTouches; }
    // A disabled widget claims no touches (a Button shows its disabled look).
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return _enabled; }
    // Replaces the touch-event listener (an empty function removes it).
    void setTouchEventListener(TouchEventCallback callback) { _touchEventCallback = std::move(callback); }
    // Shorthand for the common button handler: replaces the touch-event
    // listener with one that calls handler(sender) when a touch ends on the
    // widget (the finger lifted on it), and ignores the other phases.
    void setClickListener(std::function<void(Widget* sender)> handler);
    // Whether a finger is held on the widget right now.
    bool isHighlighted() const { return _touchId >= 0; }

    // Whether a world point (design units) lies inside the widget, edges included.
    virtual bool hitTest(const Vec2& worldPoint) const;

    void onExit() override;
    std::string getTypeName() const override { return "Widget"; }

protected:
    Widget() = default;
    // Called when a finger starts or stops being held on the widget.
    virtual void onHighlightChanged(bool highlighted);

private:
    bool touchBegan(Touch* touch);
    void touchMoved(Touch* touch);
    void touchEnded(Touch* touch, TouchEventType type);
    void setHeldTouch(int touchId);
    void notify(TouchEventType type);

    TouchListener* _listener = nullptr;  // retained; also held by the dispatcher
    TouchEventCallback _touchEventCallback;
    bool _touchEnabled = false;
    bool _swallowTouches = true;
    bool _enabled = true;
    int _touchId = -1;  // the touch held on the widget, -1 when none
};

}  // namespace ui
}  // namespace engine
