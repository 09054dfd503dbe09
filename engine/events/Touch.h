#pragma once
// One finger (or the mouse) on the screen. Locations are world points in
// design units (origin bottom-left, y up); the view location is in frame
// pixels from the top-left.

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

namespace engine {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

class Touch : public Ref {
public:
    static Touch* create(int id);

    int getId() const { return _id; }
    // Where the touch is now, in world space.
    const Vec2& getLocation() const { return _location; }
    // Where it was at the previous event.
    const Vec2& getPreviousLocation() const { return _previous; }
    // Where it began.
    const Vec2& getStartLocation() const { return _start; }
    Vec2 getDelta() const { return _location - _previous; }
    // Where it is now in frame pixels from the top-left.
    const Vec2& getLocationInView() const { return _locationInView; }

    // Moves the touch (the first call also sets the start).
    void setTouchInfo(const Vec2& location, const Vec2& locationInView);

private:
    Touch() = default;
    int _id = 0;
    bool _started = false;
    Vec2 _location;
    Vec2 _previous;
    Vec2 _start;
    Vec2 _locationInView;
};

}  // namespace engine
