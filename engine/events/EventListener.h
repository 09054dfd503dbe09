#pragma once
// Listeners registered with the event dispatcher. A listener tied to a node
// (scene-graph priority) hears events only while that node is part of the
// running scene, and goes away with the node.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class CustomEvent;
class Event;
class Node;
class Touch;

class EventListener : public Ref {
public:
    enum class Kind { Touch, Custom };
    Kind getKind() const { return _kind; }
    // A disabled listener hears nothing.
    void setEnabled(bool enabled) { _enabled = enabled; }
    bool isEnabled() const { return _enabled; }
    // The node it is tied to (null for fixed priority or before registration).
    Node* getNode() const { return _node; }
    bool isRegistered() const { return _registered; }

protected:
    explicit EventListener(Kind kind) : _kind(kind) {}

private:
    friend class EventDispatcher;
    Kind _kind;
    bool _enabled = true;
    bool _registered = false;
    Node* _node = nullptr;
    int _fixedPriority = 0;
    uint64_t _order = 0;
};

// One-by-one touch listener. onTouchBegan decides whether the listener claims
// the touch; only a claimer hears that touch's moved, ended and cancelled
// phases. A swallowing claimer hides the touch from listeners behind it.
class TouchListener : public EventListener {
public:
    // Auto-released.
    static TouchListener* create();

    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    void setSwallowTouches(bool swallow) { _swallow = swallow; }
    bool isSwallowTouches() const { return _swallow; }
    // Whether this listener has claimed the touch with that id.
    bool hasClaimed(int touchId) const;

private:
    friend class EventDispatcher;
    TouchListener() : EventListener(Kind::Touch) {}
    bool _swallow = false;
    std::vector<int> _claimed;
};

// Hears custom events of one name, synchronously, on the dispatching thread.
class CustomEventListener : public EventListener {
public:
    // Auto-released.
    static CustomEventListener* create(const std::string& eventName, std::function<void(CustomEvent*)> callback);
    const std::string& getEventName() const { return _eventName; }

private:
    friend class EventDispatcher;
    CustomEventListener() : EventListener(Kind::Custom) {}
    std::string _eventName;
    std::function<void(CustomEvent*)> _callback;
};

}  // namespace engine
