// Asynchronous HTTP on libcurl: requests are sent from the main thread,
// transferred by one worker thread, and every callback runs back on the main
// thread (through the main-thread queue, at the start of a frame).
#pragma once

#include <atomic>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/net/HttpRequest.h"

namespace engine {

class HttpClient {
public:
    // The shared client; the first call starts its worker thread. It shuts
    // down by itself at exit.
    static HttpClient* getInstance();
    // Stops the worker: the transfers under way are aborted and their
    // callbacks never run. A later getInstance() starts a fresh client.
    // Main thread only.
    static void destroyInstance();

    // Queues the request and returns at once; its callback (if any) follows
    // on the main thread. Only http and https URLs are fetched; anything else
    // fails through the callback. Main thread only.
    void send(const HttpRequest& request);

    // Seconds allowed for connecting, for every request sent from now on; each
    // call replaces the previous value (default 30).
    void setConnectTimeout(double seconds);
    double getConnectTimeout() const;
    // Seconds allowed for a whole transfer, for requests sent from now on
    // (default 60).
    void setTransferTimeout(double seconds);
    double getTransferTimeout() const;
    // Largest response body accepted, in bytes, for requests sent from now
    // on (default kDefaultMaxBodySize: 16 MiB). A longer body, declared or
    // streamed, aborts the transfer, which then fails with an empty body.
    void setMaxBodySize(size_t bytes);
    size_t getMaxBodySize() const;
    static constexpr size_t kDefaultMaxBodySize = size_t{16} * 1024 * 1024;

    // Requests sent whose work is not done yet: still in transfer, or
    // finished with a callback that has not run on the main thread. Requests
    // sent by a callback count before it returns, so a chain of requests
    // keeps the count above zero until its last callback has run. Thread-safe.
    int getPendingCount() const;
    // The shared client's pending count, 0 when it has not been started.
    static int pendingRequestCount();
    // Requests sent that have not reached a server yet: still queued,
    // resolving or connecting (a request stops counting once its connection
    // is up and it is being written). A request that fails before it goes
    // out stops counting when it fails. Thread-safe.
    int getUnsentCount() const;
    // The shared client's unsent count, 0 when it has not been started.
    static int unsentRequestCount();

    struct Job;  // a request in flight (defined with the worker)

private:
    HttpClient();
    ~HttpClient();
    void run();

    mutable std::mutex _mutex;
    std::deque<std::unique_ptr<Job>> _queue;     // sent, not yet started
    std::vector<std::unique_ptr<Job>> _dropped;  // left behind by a shutdown
    bool _stopping = false;
    double _connectTimeout = 30;
    double _transferTimeout = 60;
    size_t _maxBodySize = kDefaultMaxBodySize;
    // Shared with the jobs, which give their count back on the main thread
    // even after a shutdown replaced this client.
    std::shared_ptr<std::atomic<int>> _pending = std::make_shared<std::atomic<int>>(0);
    std::shared_ptr<std::atomic<int>> _unsent = std::make_shared<std::atomic<int>>(0);
    void* _multi = nullptr;  // CURLM*, owned by the worker while it runs
    std::thread _worker;
};

}  // namespace engine
