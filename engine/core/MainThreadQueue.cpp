/*
 * Collects functions under a mutex and runs them in batches on whichever thread calls runPending.
 */
#include "engine/core/MainThreadQueue.h"

namespace engine {

MainThreadQueue* MainThreadQueue::getInstance() {
    static MainThreadQueue* queue = new MainThreadQueue();
    return queue;
}

void MainThreadQueue::post(std::function<void()> fn) {
    std::lock_guard<std::mutex> lock(_mutex);
    _functions.push_back(std::move(fn));
}

size_t MainThreadQueue::runPending() {
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard<std::mutex> lock(_mutex);
        // Swapping empties the queue at once and frees the lock before anything runs, so a
        // function may call post without deadlocking; its addition joins the next batch.
        ready.swap(_functions);
    }
    for (auto& fn : ready) {
        if (fn) {
            fn();
        }
    }
    return ready.size();
}

size_t MainThreadQueue::pendingCount() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _functions.size();
}

void MainThreadQueue::clear() {
    std::lock_guard<std::mutex> lock(_mutex);
    _functions.clear();
}

}  // namespace engine
