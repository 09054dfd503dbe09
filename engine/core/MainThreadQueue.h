#pragma once
// Functions handed from any thread to the main thread. The frame loop runs
// every function queued so far at the start of the next frame, in the order
// they were queued.

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

class MainThreadQueue {
public:
    // The process-wide queue, created on first use.
    static MainThreadQueue* getInstance();

    // Queues fn to run on the main thread at the start of the next frame.
    // Thread-safe.
    void post(std::function<void()> fn);
    // Runs the functions queued before this call (on the calling thread, the
    // main thread). Functions queued while they run wait for the next call.
    // Returns how many ran.
    size_t runPending();
    // Number of functions waiting. Thread-safe.
    size_t pendingCount() const;
    // Drops every waiting function without running it.
    void clear();

private:
    MainThreadQueue() = default;
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _functions;
};

}  // namespace engine
