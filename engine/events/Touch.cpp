/*
 * Keeps a touch's current, previous and start positions.
 */
#include "engine/events/Touch.h"

namespace engine {

Touch* Touch::create(int id) {
    return createAndInit(new Touch(), [id](Touch* t) {
        t->_id = id;
        return true;
    });
}

// Calls with (1, 1) then (4, 5) give delta (0, 0), then (3, 4).
void Touch::setTouchInfo(const Vec2& location, const Vec2& locationInView) {
    if (!_started) {
        _started = true;
        _start = location;
        _previous = location;
    } else {
        _previous = _location;
    }
    _location = location;
    _locationInView = locationInView;
}

}  // namespace engine
