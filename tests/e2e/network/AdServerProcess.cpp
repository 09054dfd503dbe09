/*
 * Starts a Python server as a child process and learns its port through a file. The constructor
 * clears the old port file and log, spawns the server through the shell, then polls until a port
 * appears, the child exits or time runs out. A positive port_ means success; otherwise error_
 * holds the reason. The log readers open the file afresh on each call, so they see what a running
 * server has written so far.
 */
#include "AdServerProcess.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace fs = std::filesystem;

namespace {

// Single-quotes text for the shell. A quote inside closes the string, adds an escaped quote and
// reopens it: it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

}  // namespace

fs::path AdServerProcess::assets() {
    return fs::path(HUARONG_SOURCE_ROOT) / "tools/adserver/assets";
}

AdServerProcess::AdServerProcess(const fs::path& dir, const std::string& options) : logPath_(dir / "server.log") {
    const fs::path portFile = dir / "server.port";
    // A port file left by an earlier server in this directory would end the polling below at once,
    // with the wrong port.
    fs::remove(portFile);
    fs::remove(logPath_);  // a log of this server's requests only
    // exec replaces the shell, so pid_ is the server itself and the destructor's signal reaches
    // it. options stays unquoted so that the shell splits it into separate arguments.
    const std::string command = "exec " + quoted(HUARONG_PYTHON) + " " +
                                quoted(std::string(HUARONG_SOURCE_ROOT) + "/tools/adserver/adserver.py") +
                                " --port-file " + quoted(portFile.string()) + " --log " + quoted(logPath_.string()) +
                                " " + options + " >" + quoted((dir / "server.out").string()) + " 2>&1";
    const char* argv[] = {"/bin/sh", "-c", command.c_str(), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", nullptr, nullptr, const_cast<char**>(argv), environ) != 0) {
        pid_ = -1;
        error_ = "cannot start the server";
        return;
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        std::ifstream in(portFile);
        int port = 0;
        // A missing or still empty file fails the extraction, and the loop tries again.
        if (in >> port && port > 0) {
            port_ = port;
            return;
        }
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // The child is already reaped, so the destructor must not signal or wait for this id.
            pid_ = -1;
            std::ifstream out(dir / "server.out");
            std::ostringstream text;
            text << out.rdbuf();
            error_ = "the server ended: " + text.str();
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // pid_ stays set here, so the destructor still stops the slow server.
    error_ = "the server did not start listening within 30 s";
}

AdServerProcess::~AdServerProcess() {
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        int status = 0;
        // Blocks until the server has ended, which also reaps it.
        waitpid(pid_, &status, 0);
    }
}

std::vector<std::string> AdServerProcess::log() const {
    std::ifstream in(logPath_);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> AdServerProcess::logLines(const std::string& text) const {
    std::vector<std::string> found;
    for (const std::string& line : log()) {
        if (line.find(text) != std::string::npos) {
            found.push_back(line);
        }
    }
    return found;
}

bool AdServerProcess::waitForLog(const std::string& text, double seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The log is searched before the clock is checked, so even zero seconds gives one look.
    while (logLines(text).empty()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

int refusedLoopbackPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof addr;
    int port = 0;
    // The port in addr is still 0, which lets the kernel pick a free one; getsockname then reads
    // it back. If either call fails, the result is 0.
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length) == 0) {
        port = ntohs(addr.sin_port);
    }
    ::close(fd);  // bound but never listening: nothing answers there now
    return port;
}
