/*
 * Keeps one list of touch and custom-event listeners and delivers events to them. Registering
 * retains a listener; removing only clears its registered flag, and compact later drops it from
 * the list and releases it. Each dispatch works on its own retained snapshot and raises a depth
 * counter, so callbacks may add, remove or dispatch again while it runs. A touch listener must
 * claim a touch when it begins in order to hear its later phases. Nothing here takes a lock, so
 * all calls must come from one thread.
 */
#include "engine/events/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneController.h"

namespace engine {
namespace {

// Numbers every node of the tree in drawing order (back to front).
void numberInDrawOrder(const Node* node, std::unordered_map<const Node*, size_t>& order, size_t& next) {
    // Relies on the children being sorted by local z-order. For children at -1, 0 and 2 without
    // children of their own, the first gets 0, the node itself 1 and the others 2 and 3. A higher
    // number means nearer the front.
    const auto& children = node->getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        numberInDrawOrder(children[i], order, next);
    }
    order[node] = next++;
    for (; i < children.size(); ++i) {
        numberInDrawOrder(children[i], order, next);
    }
}

}  // namespace

EventDispatcher* EventDispatcher::getInstance() {
    static EventDispatcher* dispatcher = new EventDispatcher();
    return dispatcher;
}

void EventDispatcher::add(EventListener* listener, Node* node, int priority) {
    if (!listener) {
        return;
    }
    if (listener->_registered) {
        log("EventDispatcher: listener registered twice; ignored");
        return;
    }
    // A listener removed during a dispatch may still sit in the list, waiting
    // to be dropped: take it back instead of adding it twice.
    const bool pending = std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end();
    // A pending listener still carries the list's reference, so retaining it again would leave one
    // reference too many.
    if (!pending) {
        listener->retain();
        _listeners.push_back(listener);
    }
    listener->_registered = true;
    listener->_node = node;
    listener->_fixedPriority = priority;
    // Taken anew on each registration, so a listener that is removed and added back counts as the
    // newest.
    listener->_order = _nextOrder++;
}

void EventDispatcher::addListenerWithSceneGraphPriority(EventListener* listener, Node* node) {
    // A null node is how the list marks fixed-priority listeners, so it must not get through here.
    if (!node) {
        return;
    }
    add(listener, node, 0);
}

void EventDispatcher::addListenerWithFixedPriority(EventListener* listener, int priority) {
    // isActive treats a listener with no node and priority 0 as inactive, so 0 is raised to 1 to
    // keep the listener working.
    add(listener, nullptr, priority == 0 ? 1 : priority);
}

EventListener* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                       std::function<void(CustomEvent*)> callback) {
    CustomEventListener* listener = CustomEventListener::create(eventName, std::move(callback));
    addListenerWithFixedPriority(listener, 1);
    return listener;
}

EventListener* EventDispatcher::addCustomEventListener(const std::string& eventName, Node* node,
                                                       std::function<void(CustomEvent*)> callback) {
    if (!node) {
        return nullptr;
    }
    CustomEventListener* listener = CustomEventListener::create(eventName, std::move(callback));
    addListenerWithSceneGraphPriority(listener, node);
    return listener;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener || !listener->_registered) {
        return;
    }
    listener->_registered = false;
    listener->_node = nullptr;
    if (listener->getKind() == EventListener::Kind::Touch) {
        // Forgets held touches, so that a listener registered again does not receive the rest of a
        // touch it claimed earlier.
        static_cast<TouchListener*>(listener)->_claimed.clear();
    }
    // May release the last reference, so the listener must not be used after this.
    compact();
}

void EventDispatcher::removeEventListenersForTarget(Node* node, bool recursive) {
    if (!node) {
        return;
    }
    // Only flags are changed in this loop; erasing here would invalidate the iteration.
    for (EventListener* listener : _listeners) {
        if (listener->_registered && listener->_node == node) {
            listener->_registered = false;
            listener->_node = nullptr;
        }
    }
    if (recursive) {
        for (Node* child : node->getChildren()) {
            removeEventListenersForTarget(child, true);
        }
    }
    compact();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (EventListener* listener : _listeners) {
        if (listener->getKind() == EventListener::Kind::Custom &&
            static_cast<CustomEventListener*>(listener)->_eventName == eventName) {
            listener->_registered = false;
            listener->_node = nullptr;
        }
    }
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (EventListener* listener : _listeners) {
        listener->_registered = false;
        listener->_node = nullptr;
    }
    compact();
}

void EventDispatcher::compact() {
    // The depth is above zero while any dispatch runs, nested ones included. The outermost
    // dispatch compacts once it has brought the depth back to zero.
    if (_dispatching > 0) {
        return;  // the loop in progress holds pointers; compact afterwards
    }
    std::vector<EventListener*> gone;
    // The stable form keeps the survivors in their order, which is the order in which custom
    // events are delivered.
    auto keep = std::stable_partition(_listeners.begin(), _listeners.end(),
                                      [](const EventListener* l) { return l->_registered; });
    gone.assign(keep, _listeners.end());
    // The list is shortened before anything is released. A release can destroy a listener along
    // with whatever its callbacks captured, and code run by that must find a consistent list.
    _listeners.erase(keep, _listeners.end());
    for (EventListener* listener : gone) {
        listener->release();
    }
}

bool EventDispatcher::isActive(const EventListener* listener) const {
    if (!listener->_registered || !listener->_enabled) {
        return false;
    }
    // A listener with a node follows that node's running state; one without a node only needs a
    // non-zero priority.
    return listener->_node == nullptr ? listener->_fixedPriority != 0 : listener->_node->isRunning();
}

// Builds the order in which touches are offered: negative priorities ascending, then nodes from
// front to back, then positive priorities ascending. Priorities 3, -5 and 1 with nodes drawn as 2
// and 7 give -5, node 7, node 2, 1, 3.
std::vector<EventListener*> EventDispatcher::touchListenersInOrder() const {
    std::unordered_map<const Node*, size_t> drawOrder;
    size_t next = 0;
    if (Scene* scene = SceneController::getInstance()->getRunningScene()) {
        numberInDrawOrder(scene, drawOrder, next);
    }
    std::vector<EventListener*> negative, graph, positive;
    for (EventListener* l : _listeners) {
        if (l->getKind() != EventListener::Kind::Touch || !isActive(l)) {
            continue;
        }
        if (l->_node) {
            // Leaves out nodes that are not in the running scene's tree. This also guarantees that
            // the at() lookups in the sort below find their keys.
            if (drawOrder.count(l->_node)) {
                graph.push_back(l);
            }
        } else if (l->_fixedPriority < 0) {
            negative.push_back(l);
        } else {
            positive.push_back(l);
        }
    }
    auto byPriority = [](const EventListener* a, const EventListener* b) {
        return a->_fixedPriority != b->_fixedPriority ? a->_fixedPriority < b->_fixedPriority : a->_order < b->_order;
    };
    std::stable_sort(negative.begin(), negative.end(), byPriority);
    std::stable_sort(positive.begin(), positive.end(), byPriority);
    // Front-most first; several listeners on one node: the later registered first.
    std::stable_sort(graph.begin(), graph.end(), [&](const EventListener* a, const EventListener* b) {
        const size_t oa = drawOrder.at(a->_node), ob = drawOrder.at(b->_node);
        return oa != ob ? oa > ob : a->_order > b->_order;
    });
    std::vector<EventListener*> ordered;
    ordered.reserve(negative.size() + graph.size() + positive.size());
    ordered.insert(ordered.end(), negative.begin(), negative.end());
    ordered.insert(ordered.end(), graph.begin(), graph.end());
    ordered.insert(ordered.end(), positive.begin(), positive.end());
    return ordered;
}

void EventDispatcher::forgetTouch(int touchId) {
    for (EventListener* l : _listeners) {
        if (l->getKind() == EventListener::Kind::Touch) {
            auto& claimed = static_cast<TouchListener*>(l)->_claimed;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), touchId), claimed.end());
        }
    }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, Touch* touch) {
    if (!touch) {
        return;
    }
    const bool ends = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    if (!_touchEnabled) {
        // Held back (a transition runs): the claimers never hear this end, but
        // their claim must not outlive it, or a later touch with the same id
        // would reach them unclaimed.
        if (ends) {
            forgetTouch(touch->getId());
        }
        return;
    }
    const std::vector<EventListener*> ordered = touchListenersInOrder();
    // Holds every listener of the snapshot, so a callback that removes one cannot leave a dangling
    // pointer for the rest of the loop.
    for (EventListener* l : ordered) {
        l->retain();
    }
    ++_dispatching;
    TouchEvent event;
    touch->retain();
    for (EventListener* l : ordered) {
        auto* listener = static_cast<TouchListener*>(l);
        // Checked again for each listener, because an earlier callback may have removed or
        // disabled it, stopped its node or stopped the event.
        if (!isActive(listener) || event.isStopped()) {
            continue;
        }
        if (phase == TouchPhase::Began) {
            const bool claimed = listener->onTouchBegan && listener->onTouchBegan(touch, &event);
            // If the callback removed its own listener, no claim is stored and the touch goes on
            // to the next one, even if the listener swallows touches.
            if (claimed && listener->_registered) {
                listener->_claimed.push_back(touch->getId());
                if (listener->_swallow) {
                    break;
                }
            }
            continue;
        }
        if (!listener->hasClaimed(touch->getId())) {
            continue;
        }
        if (phase != TouchPhase::Moved) {
            // The claim goes before the handler runs, so a dispatch nested inside the handler no
            // longer finds it.
            auto& claimed = listener->_claimed;
            claimed.erase(std::remove(claimed.begin(), claimed.end(), touch->getId()), claimed.end());
        }
        const auto& handler = phase == TouchPhase::Moved   ? listener->onTouchMoved
                              : phase == TouchPhase::Ended ? listener->onTouchEnded
                                                           : listener->onTouchCancelled;
        if (handler) {
            auto call = handler;  // the handler may replace itself
            call(touch, &event);
        }
        // Applies even when no handler is set for this phase: claiming and swallowing are enough
        // to stop the touch here.
        if (listener->_swallow) {
            break;
        }
    }
    // A touch that ended is forgotten by every listener, even one that became
    // inactive while it was held, so a reused id starts clean.
    if (ends) {
        forgetTouch(touch->getId());
    }
    touch->release();
    // Must come before compact, which does nothing while the depth is above zero.
    --_dispatching;
    for (EventListener* l : ordered) {
        l->release();
    }
    compact();
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, void* userData) {
    // The type behind the pointer is unknown here, so the log only says whether there was data.
    dispatchCustom(eventName, userData, userData ? "(data)" : "none");
}

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, const char* text) {
    // The cast only fits the text into the void pointer of the event. Listeners must treat it as
    // read-only, since callers may pass literals or c_str() results.
    dispatchCustom(eventName, const_cast<char*>(text), text ? std::string(text) : "none");
}

void EventDispatcher::dispatchCustom(const std::string& eventName, void* userData, const std::string& logText) {
    // Written before delivery and even if nobody listens, so events sent from inside a callback
    // appear after the one that caused them.
    writeEventLog("event", eventName + " " + logText);
    std::vector<EventListener*> targets;
    // Targets are taken in list order; priorities and drawing order play no part for custom
    // events. A listener added by a callback is not in the snapshot and misses this event.
    for (EventListener* l : _listeners) {
        if (l->getKind() == EventListener::Kind::Custom &&
            static_cast<CustomEventListener*>(l)->_eventName == eventName && isActive(l)) {
            targets.push_back(l);
            l->retain();
        }
    }
    ++_dispatching;
    CustomEvent event(eventName, userData);
    for (EventListener* l : targets) {
        auto* listener = static_cast<CustomEventListener*>(l);
        if (!event.isStopped() && isActive(listener) && listener->_callback) {
            // Calling a copy keeps the closure alive if the callback is replaced while it runs.
            auto call = listener->_callback;
            call(&event);
        }
    }
    --_dispatching;
    for (EventListener* l : targets) {
        l->release();
    }
    compact();
}

size_t EventDispatcher::getListenerCount() const {
    // Counts disabled listeners too, but not removed ones that still wait for compact.
    return static_cast<size_t>(
        std::count_if(_listeners.begin(), _listeners.end(), [](const EventListener* l) { return l->_registered; }));
}

}  // namespace engine
