#pragma once
// Delivers touches and custom events to listeners, synchronously on the main
// thread. Touch order: listeners with a negative fixed priority (lowest
// first), then listeners tied to nodes with the front-most node first (higher
// z-order, then later insertion, children in front of their parent), then
// positive fixed priorities. A listener tied to a node hears nothing unless
// the node is part of the running scene. The dispatcher retains listeners.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine {

class CustomEvent;
class EventListener;
class Node;
class Touch;
enum class TouchPhase;

class EventDispatcher {
public:
    // The process-wide dispatcher, created on first use.
    static EventDispatcher* getInstance();

    // Registers listener for node's place in the scene graph; it goes away
    // with the node. A listener can be registered once only.
    void addListenerWithSceneGraphPriority(EventListener* listener, Node* node);
    // Registers listener at a fixed priority (not 0), active whatever the scene.
    void addListenerWithFixedPriority(EventListener* listener, int priority);
    // Shorthand: a fixed-priority listener for a custom event; returns it.
    // It hears the event whatever scene runs, until it is removed.
    EventListener* addCustomEventListener(const std::string& eventName, std::function<void(CustomEvent*)> callback);
    // Shorthand: a custom-event listener tied to node (scene-graph priority):
    // it hears the event only while node is part of the running scene and is
    // removed with the node, so a screen needs no clean-up of its own.
    // Returns it (owned by the dispatcher).
    EventListener* addCustomEventListener(const std::string& eventName, Node* node,
                                          std::function<void(CustomEvent*)> callback);

    void removeEventListener(EventListener* listener);
    // Removes the listeners tied to node (and to its descendants when recursive).
    void removeEventListenersForTarget(Node* node, bool recursive = false);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Dispatches a custom event to the listeners of that name, and writes
    // "event NAME (data)" (or "none" for null) to the event log.
    void dispatchCustomEvent(const std::string& eventName, void* userData = nullptr);
    // The same with a text as user data (the listeners get the text's
    // pointer); the event log shows the text.
    void dispatchCustomEvent(const std::string& eventName, const char* text);
    void dispatchCustomEvent(const std::string& eventName, std::nullptr_t) {
        dispatchCustomEvent(eventName, static_cast<void*>(nullptr));
    }

    // Delivers one phase of a touch to the touch listeners.
    void dispatchTouch(TouchPhase phase, Touch* touch);
    // While disabled, touches are dropped (custom events still go out); a
    // touch that ends meanwhile is forgotten by the listeners that claimed it.
    void setTouchEnabled(bool enabled) { _touchEnabled = enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }

    // Number of registered listeners (for tests).
    size_t getListenerCount() const;

private:
    EventDispatcher() = default;
    void add(EventListener* listener, Node* node, int priority);
    bool isActive(const EventListener* listener) const;
    std::vector<EventListener*> touchListenersInOrder() const;
    // Drops every listener's claim on that touch (it has ended).
    void forgetTouch(int touchId);
    void dispatchCustom(const std::string& eventName, void* userData, const std::string& logText);
    void compact();

    std::vector<EventListener*> _listeners;
    uint64_t _nextOrder = 1;
    int _dispatching = 0;
    bool _touchEnabled = true;
};

}  // namespace engine
