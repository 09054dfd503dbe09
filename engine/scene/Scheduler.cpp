/*
 * Keeps timers and per-frame updates as shared entries and advances them once per pass. Removing
 * one clears its alive flag; compact() erases it at once, or at the end of the pass if one is
 * under way. Each pass walks copies of the lists that share the same entries, so a flag cleared by
 * one callback stops later work in that pass. Targets are plain pointers, retained just around
 * their callbacks, so a node's entries must be unscheduled before it is destroyed.
 */
#include "engine/scene/Scheduler.h"

#include <algorithm>

#include "engine/core/MainThreadQueue.h"
#include "engine/scene/Node.h"

namespace engine {
namespace {
// Tolerance for comparing accumulated time with an interval: far below one
// frame, far above the rounding error of summing frame times.
constexpr double kTimeEpsilon = 1e-6;
// A frame that is much longer than a timer's interval fires it at most this
// often, so a stall cannot turn into an endless burst.
constexpr int kMaxFiringsPerFrame = 100;
}  // namespace

Scheduler* Scheduler::getInstance() {
    static Scheduler* scheduler = new Scheduler();
    return scheduler;
}

void Scheduler::schedule(Node* target, const std::function<void(float)>& fn, float interval, bool once,
                         const std::string& key) {
    if (!target || !fn) {
        return;
    }
    // The replacement goes to the end of the list, so re-scheduling a key also moves it behind the
    // other timers.
    unschedule(target, key);
    auto timer = std::make_shared<Timer>();
    timer->target = target;
    timer->key = key;
    timer->fn = fn;
    // A negative interval counts as 0, which means every frame.
    timer->interval = std::max(0.0f, interval);
    timer->once = once;
    // The value 0 never matches a running pass, since update() raises _pass to at least 1 first; a
    // timer made between passes therefore counts from the next one.
    timer->addedInPass = _updating ? _pass : 0;
    _timers.push_back(timer);
}

void Scheduler::unschedule(Node* target, const std::string& key) {
    for (auto& timer : _timers) {
        if (timer->alive && timer->target == target && timer->key == key) {
            timer->alive = false;
        }
    }
    if (!_updating) {
        compact();
    }
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(_timers.begin(), _timers.end(), [&](const std::shared_ptr<Timer>& t) {
        return t->alive && t->target == target && t->key == key;
    });
}

void Scheduler::scheduleUpdate(Node* target) {
    // A second request is ignored, so a node gets one update per frame and keeps its place in the
    // order.
    if (!target || isUpdateScheduled(target)) {
        return;
    }
    auto entry = std::make_shared<Update>();
    entry->target = target;
    entry->addedInPass = _updating ? _pass : 0;
    _updates.push_back(entry);
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& entry : _updates) {
        if (entry->target == target) {
            entry->alive = false;
        }
    }
    if (!_updating) {
        compact();
    }
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(_updates.begin(), _updates.end(),
                       [&](const std::shared_ptr<Update>& u) { return u->alive && u->target == target; });
}

void Scheduler::unscheduleAllForTarget(Node* target) {
    for (auto& timer : _timers) {
        if (timer->target == target) {
            timer->alive = false;
        }
    }
    for (auto& entry : _updates) {
        if (entry->target == target) {
            entry->alive = false;
        }
    }
    if (!_updating) {
        compact();
    }
}

void Scheduler::update(double dt) {
    ++_pass;
    _updating = true;
    // Snapshots: callbacks may schedule, unschedule or destroy nodes; dead
    // entries are skipped, new ones wait for the next pass.
    const auto updates = _updates;
    for (const auto& entry : updates) {
        // The alive test must come first: the target of a dead entry may already be destroyed, and
        // isRunning() would read it.
        if (!entry->alive || entry->addedInPass == _pass || !entry->target->isRunning()) {
            continue;
        }
        Node* target = entry->target;
        // The callback may remove the node from its parent; this reference keeps it alive until
        // the call returns.
        target->retain();
        target->update(static_cast<float>(dt));
        target->release();
    }
    const auto timers = _timers;
    for (const auto& timer : timers) {
        if (!timer->alive || timer->addedInPass == _pass || !timer->target->isRunning()) {
            continue;
        }
        Node* target = timer->target;
        target->retain();
        // Reached only for running targets, so time spent outside the running scene does not count
        // towards the interval.
        timer->elapsed += dt;
        if (timer->interval <= 0) {
            timer->fn(static_cast<float>(dt));
            timer->elapsed = 0;
            if (timer->once) {
                timer->alive = false;
            }
        } else {
            // Six frames of 1/60 s can add up to slightly less than the float 0.1 stored as the
            // interval; the tolerance lets the timer fire on the sixth frame, not the seventh.
            for (int n = 0; timer->alive && n < kMaxFiringsPerFrame && timer->elapsed + kTimeEpsilon >= timer->interval;
                 ++n) {
                // Subtracting keeps the remainder: a 0.1 s timer given 0.25 s fires twice and
                // carries 0.05 s over.
                timer->elapsed -= timer->interval;
                if (timer->once) {
                    // Marked dead before the call, so the callback can schedule the same key again
                    // and that new timer survives.
                    timer->alive = false;
                }
                // A copy: the callback may replace or remove this very timer.
                auto fn = timer->fn;
                fn(static_cast<float>(timer->interval));
            }
            // More than one interval is left when the cap was hit, and that backlog is dropped:
            // 0.25 s on a 0.001 s timer fires 100 times, then the remaining 0.15 s is cleared.
            if (timer->elapsed > timer->interval) {
                timer->elapsed = 0;
            }
        }
        target->release();
    }
    _updating = false;
    compact();
}

void Scheduler::performFunctionInMainThread(std::function<void()> fn) {
    // The function has no target, so it runs whether or not a node is running, and removeAll()
    // does not drop it.
    MainThreadQueue::getInstance()->post(std::move(fn));
}

void Scheduler::removeAll() {
    // The flags are shared with the copies in update(), so calling this from a callback also stops
    // the rest of that pass.
    for (auto& timer : _timers) {
        timer->alive = false;
    }
    for (auto& entry : _updates) {
        entry->alive = false;
    }
    if (!_updating) {
        compact();
    }
}

void Scheduler::compact() {
    // remove_if keeps the order of the survivors, which preserves the order of scheduling.
    _timers.erase(std::remove_if(_timers.begin(), _timers.end(), [](const auto& t) { return !t->alive; }),
                  _timers.end());
    _updates.erase(std::remove_if(_updates.begin(), _updates.end(), [](const auto& u) { return !u->alive; }),
                   _updates.end());
}

}  // namespace engine
