#pragma once
// Per-node timers under string keys and per-frame updates, advanced once per
// frame with the frame's dt. Work of a node runs only while the node is part
// of the running scene; a node that leaves it keeps its timers, which resume
// when it comes back. Timers are exact on the fixed virtual clock: elapsed
// time is kept in double precision and compared with a small tolerance, so a
// 0.1 s timer fires on every 6th frame of 1/60 s.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Node;

class Scheduler {
public:
    // The process-wide scheduler, created on first use.
    static Scheduler* getInstance();

    // Schedules fn(elapsed) on target every interval seconds (once after
    // interval seconds when once is true) under key; an existing timer of the
    // same target and key is replaced. Counting starts with the next frame
    // when scheduled during the update pass.
    void schedule(Node* target, const std::function<void(float)>& fn, float interval, bool once,
                  const std::string& key);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    bool isUpdateScheduled(const Node* target) const;
    void unscheduleAllForTarget(Node* target);

    // Advances everything by dt seconds: per-frame updates first, then timers,
    // each in the order they were scheduled.
    void update(double dt);
    // Queues fn to run on the main thread at the start of the next frame
    // (thread-safe; see MainThreadQueue).
    void performFunctionInMainThread(std::function<void()> fn);
    // Drops every timer and update (for tearing down a test or the program).
    void removeAll();

private:
    struct Timer {
        Node* target;
        std::string key;
        std::function<void(float)> fn;
        double interval;
        double elapsed = 0;
        bool once;
        bool alive = true;
        uint64_t addedInPass;
    };
    struct Update {
        Node* target;
        bool alive = true;
        uint64_t addedInPass;
    };
    Scheduler() = default;
    void compact();

    std::vector<std::shared_ptr<Timer>> _timers;
    std::vector<std::shared_ptr<Update>> _updates;
    // Increments at the start of each update pass; entries added during a
    // pass carry its number and wait for the next one.
    uint64_t _pass = 0;
    bool _updating = false;
};

}  // namespace engine
