/*
 * Serves canned HTTP answers to tests from one accept thread plus one thread per connection, which
 * share the request log, routes and held paths under mutex_. A connection carries one request: its
 * head is read, its request line logged, the wait for a held path passed, and only then the answer
 * chosen, setRoute's entries first. Idle waits poll in 20 ms slices or sleep on heldChanged_, so
 * the destructor's stop_ reaches them before the threads are joined. Two helpers offer ports that
 * refuse a connection or leave it hanging.
 */
#include "LoopbackServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <optional>

namespace {

// Binding port 0 lets the kernel pick a free port, which getsockname reads back into *port. When
// bind or listen fails the result is -1 and *port keeps its old value.
int listenOn(int backlog, int* port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(fd, backlog) != 0) {
        ::close(fd);
        return -1;
    }
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    *port = ntohs(addr.sin_port);
    return fd;
}

// One send may take only part of the data, so the loop goes on from what was taken. MSG_NOSIGNAL
// makes writing to a closed connection an error return; without it SIGPIPE would end the test
// process.
void sendAll(int fd, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) {
            return;
        }
        sent += static_cast<size_t>(n);
    }
}

std::string answer(int status, const std::string& reason, const std::string& body,
                   const std::string& extraHeaders = "") {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body;
}

}  // namespace

LoopbackServer::LoopbackServer() {
    listenFd_ = listenOn(16, &port_);
    acceptThread_ = std::thread([this] { acceptLoop(); });
}

LoopbackServer::~LoopbackServer() {
    {
        // The flag is atomic but still set under the mutex: otherwise a handler could check it,
        // miss the change and fall asleep after the notify, and its join would never return.
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
    }
    heldChanged_.notify_all();
    acceptThread_.join();
    // With the accept thread gone no handler can be added. The handlers are joined outside the
    // lock, since they may still need mutex_ to finish.
    std::vector<std::thread> handlers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        handlers.swap(handlers_);
    }
    for (std::thread& t : handlers) {
        t.join();
    }
    ::close(listenFd_);
}

std::string LoopbackServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackServer::requests() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

bool LoopbackServer::waitForRequests(size_t count, double seconds) const {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < deadline) {
        if (requests().size() >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Counts a request that arrived during the last sleep, and makes a wait of 0 seconds a plain
    // check.
    return requests().size() >= count;
}

void LoopbackServer::setRoute(const std::string& path, int status, std::string body) {
    std::lock_guard<std::mutex> lock(mutex_);
    routes_[path] = Route{status, std::move(body)};
}

void LoopbackServer::holdPath(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    held_[path] = true;
}

void LoopbackServer::releaseHeld() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& entry : held_) {
            entry.second = false;
        }
    }
    heldChanged_.notify_all();
}

std::string LoopbackServer::bigBody() {
    return patternBody(3 * 1024 * 1024);
}

std::string LoopbackServer::patternBody(size_t n) {
    std::string body(n, '\0');
    for (size_t i = 0; i < body.size(); ++i) {
        // Since 31 and 251 share no factor, the values repeat only after 251 bytes: 0, 31, 62 up
        // to 248, then 279 % 251 = 28. A lost or shifted piece thus shows, unless its length is a
        // multiple of 251.
        body[i] = static_cast<char>(i * 31 % 251);
    }
    return body;
}

void LoopbackServer::acceptLoop() {
    while (!stop_) {
        pollfd p{listenFd_, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        int fd = ::accept(listenFd_, nullptr, nullptr);
        if (fd < 0) {
            continue;
        }
        std::lock_guard<std::mutex> lock(mutex_);
        handlers_.emplace_back([this, fd] {
            serve(fd);
            ::close(fd);
        });
    }
}

void LoopbackServer::serve(int fd) {
    std::string head;
    char buffer[4096];
    // The head can come in pieces, so the whole of it is searched each time and an end mark split
    // over two reads is still found.
    while (head.find("\r\n\r\n") == std::string::npos && !stop_) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 20) <= 0) {
            continue;
        }
        ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) {
            return;
        }
        head.append(buffer, static_cast<size_t>(n));
    }
    std::string line = head.substr(0, head.find("\r\n"));
    {
        std::lock_guard<std::mutex> lock(mutex_);
        requests_.push_back(line);
    }
    // For "GET /ok HTTP/1.1" start is 4 and the next space is at 7, which gives "/ok".
    size_t start = line.find(' ') + 1;
    std::string path = line.substr(start, line.find(' ', start) - start);

    std::optional<Route> route;
    {
        std::unique_lock<std::mutex> lock(mutex_);
        // The line is already logged, so a test can use waitForRequests to know that a held
        // request has arrived. The wait gives up the lock while it sleeps, which lets releaseHeld
        // in.
        heldChanged_.wait(lock, [&] {
            auto it = held_.find(path);
            return stop_ || it == held_.end() || !it->second;
        });
        if (stop_) {
            return;
        }
        auto it = routes_.find(path);
        if (it != routes_.end()) {
            route = it->second;
        }
    }
    if (route) {
        const char* reason = route->status / 100 == 2 ? "OK" : "Failed";
        sendAll(fd, answer(route->status, reason, route->body));
        return;
    }

    if (path == "/ok") {
        // The explicit length keeps the zero byte; the literal alone would stop at "hello".
        sendAll(fd, answer(200, "OK", std::string("hello\0world", 11)));
    } else if (path == "/big") {
        sendAll(fd, answer(200, "OK", bigBody()));
    } else if (path == "/empty") {
        sendAll(fd, answer(200, "OK", ""));
    } else if (path == "/missing") {
        sendAll(fd, answer(404, "Not Found", "not here"));
    } else if (path == "/redirect") {
        sendAll(fd, answer(302, "Found", "", "Location: /ok\r\n"));
    } else if (path == "/garbage") {
        sendAll(fd, "\x01\x02 this is not an HTTP answer at all\n\n");
    } else if (path == "/agent") {
        // Echoes the User-Agent header's value.
        std::string agent;
        const std::string key = "\r\nUser-Agent: ";
        const size_t at = head.find(key);
        if (at != std::string::npos) {
            const size_t from = at + key.size();
            agent = head.substr(from, head.find("\r\n", from) - from);
        }
        sendAll(fd, answer(200, "OK", agent));
    } else if (path == "/silent") {
        while (!stop_) {
            pollfd p{fd, POLLIN, 0};
            if (::poll(&p, 1, 20) > 0 && ::recv(fd, buffer, sizeof buffer, 0) <= 0) {
                return;  // the client gave up
            }
        }
    } else if (path.rfind("/sized/", 0) == 0) {
        sendAll(fd, answer(200, "OK", patternBody(std::stoul(path.substr(7)))));
    } else if (path.rfind("/stream/", 0) == 0) {
        // Without a Content-Length the body ends when acceptLoop's lambda closes the socket after
        // serve returns.
        sendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + patternBody(std::stoul(path.substr(8))));
    } else if (path == "/endless") {
        sendAll(fd, "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n");
        // 64256 bytes, a whole number of 251-byte periods, so full chunks sent back to back
        // continue the pattern without a seam.
        const std::string chunk = patternBody(251 * 256);
        while (!stop_) {
            if (::send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL) <= 0) {
                return;  // the client gave up
            }
        }
    } else {
        sendAll(fd, answer(200, "OK", "path=" + path));
    }
}

int refusedPort() {
    int port = 0;
    int fd = listenOn(1, &port);
    ::close(fd);  // the port was free a moment ago and nothing listens now
    return port;
}

FullBacklogServer::FullBacklogServer() {
    listenFd_ = listenOn(0, &port_);
    if (listenFd_ < 0) {
        return;
    }
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port_));
    // Connections that complete fill the accept queue (never accepted); once a
    // non-blocking connect stays pending, the queue is full.
    for (int i = 0; i < 8 && !ready_; ++i) {
        int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(fd, F_SETFL, O_NONBLOCK);
        int rc = ::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        fillers_.push_back(fd);
        if (rc != 0 && errno == EINPROGRESS) {
            pollfd p{fd, POLLOUT, 0};
            // A connect that completes makes the socket writable, and the loop opens another;
            // nothing after 100 ms means it hangs. If none of the 8 attempts hangs, ready_ stays
            // false, so callers have to ask ready() before relying on the port.
            ready_ = ::poll(&p, 1, 100) == 0;
        }
    }
}

FullBacklogServer::~FullBacklogServer() {
    for (int fd : fillers_) {
        ::close(fd);
    }
    if (listenFd_ >= 0) {
        ::close(listenFd_);
    }
}
