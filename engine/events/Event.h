#pragma once
// Events handed to listeners: touches and named custom events.

#include <string>

namespace engine {

class Event {
public:
    enum class Type { Touch, Custom };
    explicit Event(Type type) : _type(type) {}
    virtual ~Event() = default;
    Type getType() const { return _type; }
    // Stops the event from reaching the listeners after the current one.
    void stopPropagation() { _stopped = true; }
    bool isStopped() const { return _stopped; }

private:
    Type _type;
    bool _stopped = false;
};

// A touch event; the touch itself is passed next to it.
class TouchEvent : public Event {
public:
    TouchEvent() : Event(Type::Touch) {}
};

// A named event with an optional user-data pointer that the receiver
// interprets (the game passes pointers to zero-terminated texts).
class CustomEvent : public Event {
public:
    CustomEvent(std::string name, void* userData) : Event(Type::Custom), _name(std::move(name)), _userData(userData) {}
    const std::string& getEventName() const { return _name; }
    void* getUserData() const { return _userData; }

private:
    std::string _name;
    void* _userData;
};

}  // namespace engine
