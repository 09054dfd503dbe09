// A tiny HTTP server on 127.0.0.1 for the client's tests: each path picks an
// answer, and every request line that arrives is recorded.
#pragma once

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackServer {
public:
    // Listens on a free port. Paths:
    //   /ok        200, body "hello\0world" (11 bytes)
    //   /big       200, 3 MB of a byte pattern
    //   /empty     200, empty body
    //   /missing   404, body "not here"
    //   /redirect  302 to /ok
    //   /garbage   bytes that are not HTTP, then close
    //   /agent     200, body: the request's User-Agent value
    //   /silent    accepts and never answers (until stop)
    //   /sized/N   200, N bytes of the /big pattern, with Content-Length
    //   /stream/N  200, N bytes of the pattern, no Content-Length (ends by closing)
    //   /endless   200, the pattern without end, no Content-Length (until the client leaves)
    //   anything else: 200, body "path=<path>"
    // Routes set with setRoute come before all of these.
    LoopbackServer();
    ~LoopbackServer();

    int port() const { return port_; }
    std::string url(const std::string& path) const;
    // Request lines received so far ("GET /ok HTTP/1.1").
    std::vector<std::string> requests() const;
    // Blocks until `count` requests have arrived or `seconds` passed.
    bool waitForRequests(size_t count, double seconds) const;

    // Answers requests for exactly this path (query included, as in the
    // request line) with status and body, for programmed servers in tests.
    void setRoute(const std::string& path, int status, std::string body);
    // Requests for this path wait unanswered until releaseHeld() (or the
    // server stops, when they are dropped); then they get their route's answer.
    void holdPath(const std::string& path);
    void releaseHeld();

    // The body /big sends.
    static std::string bigBody();
    // The first n bytes of the pattern /big, /sized, /stream and /endless send.
    static std::string patternBody(size_t n);

private:
    void acceptLoop();
    void serve(int fd);

    int listenFd_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread acceptThread_;
    mutable std::mutex mutex_;
    std::vector<std::thread> handlers_;
    std::vector<std::string> requests_;
    struct Route {
        int status;
        std::string body;
    };
    std::map<std::string, Route> routes_;
    std::map<std::string, bool> held_;  // path -> still held
    std::condition_variable heldChanged_;
};

// A port on 127.0.0.1 where nothing listens: connecting is refused.
int refusedPort();

// A listening socket whose accept queue is already full, so a new connection
// attempt hangs until the client's connect time-out.
class FullBacklogServer {
public:
    FullBacklogServer();
    ~FullBacklogServer();
    int port() const { return port_; }
    bool ready() const { return ready_; }

private:
    int listenFd_ = -1;
    int port_ = 0;
    bool ready_ = false;
    std::vector<int> fillers_;
};
