#pragma once
// Runs the project's local ad and tips server (tools/adserver/adserver.py)
// for one test: on a free loopback port, its request log in a file of the
// test's directory, stopped when the object goes.
//
//     AdServerProcess server(dir, "--ad err-code");
//     ASSERT_TRUE(server.ready()) << server.startError();
//     run("... --ad-server " + server.url());

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

class AdServerProcess {
public:
    // Starts the server with these extra options (see adserver.py --help)
    // and waits until it listens (30 s at most, only to fail). Its log,
    // dir/server.log, starts empty.
    AdServerProcess(const std::filesystem::path& dir, const std::string& options = "");
    ~AdServerProcess();
    AdServerProcess(const AdServerProcess&) = delete;
    AdServerProcess& operator=(const AdServerProcess&) = delete;

    bool ready() const { return port_ > 0; }
    const std::string& startError() const { return error_; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int port() const { return port_; }

    // The request log so far, one line per request.
    std::vector<std::string> log() const;
    // The log lines containing text.
    std::vector<std::string> logLines(const std::string& text) const;
    // Waits until a log line contains text; false after `seconds` (only to fail).
    bool waitForLog(const std::string& text, double seconds = 30) const;

    // The picture files the server serves.
    static std::filesystem::path assets();

private:
    std::filesystem::path logPath_;
    pid_t pid_ = -1;
    int port_ = 0;
    std::string error_;
};

// A loopback port where nothing listens: connecting is refused.
int refusedLoopbackPort();
