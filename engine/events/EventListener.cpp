/*
 * Builds the two kinds of listener and tells whether a touch id is among a listener's claims,
 * which are only read here, not changed.
 */
#include "engine/events/EventListener.h"

#include <algorithm>

namespace engine {

TouchListener* TouchListener::create() {
    return createAndInit(new TouchListener(), [](TouchListener*) { return true; });
}

bool TouchListener::hasClaimed(int touchId) const {
    return std::find(_claimed.begin(), _claimed.end(), touchId) != _claimed.end();
}

CustomEventListener* CustomEventListener::create(const std::string& eventName,
                                                 std::function<void(CustomEvent*)> callback) {
    return createAndInit(new CustomEventListener(), [&](CustomEventListener* l) {
        l->_eventName = eventName;
        // The callback came in by value, so it can be moved instead of copied.
        l->_callback = std::move(callback);
        return true;
    });
}

}  // namespace engine
