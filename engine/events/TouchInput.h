#pragma once
// Turns raw pointer input (frame pixels from the top-left, as the window and
// the scripts give them) into Touch objects and dispatches them. Keeps the
// touches that are down, by id.

#include <map>

#include "engine/core/Geometry.h"
#include "engine/events/Touch.h"

namespace engine {

class TouchInput {
public:
    // The process-wide input, created on first use.
    static TouchInput* getInstance();

    // One phase of touch id at a frame pixel. A began for an id that is down
    // first cancels it; moved or ended for an id that is not down is ignored.
    void handle(TouchPhase phase, int id, const Vec2& pixel);
    // The same at a world point (design units), for tests.
    void handleAtDesign(TouchPhase phase, int id, const Vec2& design);
    // Cancels every touch that is down.
    void cancelAll();
    // Forgets every touch that is down without telling anyone (teardown).
    void forgetAll();
    bool isDown(int id) const { return _down.count(id) != 0; }

private:
    TouchInput() = default;
    void deliver(TouchPhase phase, int id, const Vec2& design, const Vec2& pixel);
    std::map<int, Touch*> _down;
};

}  // namespace engine
