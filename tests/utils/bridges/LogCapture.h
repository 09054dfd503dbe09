/*
 * Swaps the engine's log sink for one that appends each line to a list, which take() hands over
 * and empties under the same mutex.
 */
#pragma once
// Captures the engine's log lines while it lives (engine::setLogSink).

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace bridgetest {

class LogCapture {
public:
    LogCapture() {
        _previous = engine::setLogSink([this](const std::string& line) {
            std::lock_guard<std::mutex> lock(_mutex);
            _lines.push_back(line);
        });
    }
    ~LogCapture() { engine::setLogSink(_previous); }
    // The installed sink holds this object's address, so captures can't be copied.
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(_mutex);
        std::vector<std::string> lines;
        lines.swap(_lines);
        return lines;
    }

private:
    engine::LogSink _previous;
    std::mutex _mutex;
    std::vector<std::string> _lines;
};

}  // namespace bridgetest
