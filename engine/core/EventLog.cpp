/*
 * Appends one line per event to a file shared by the whole process, with a mutex guarding the file
 * pointer; while no file is open, events are dropped.
 */
#include "engine/core/EventLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct EventLogFile {
    std::mutex mutex;
    std::FILE* file = nullptr;
};

EventLogFile& state() {
    // Never deleted, so events written during program exit still find a valid mutex.
    static EventLogFile* s = new EventLogFile();
    return *s;
}

}  // namespace

bool setEventLogFile(const std::string& path) {
    EventLogFile& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    // The old file is closed first, so an empty path or a failed open leaves logging off.
    if (s.file) {
        std::fclose(s.file);
        s.file = nullptr;
    }
    if (path.empty()) {
        return true;
    }
    s.file = std::fopen(path.c_str(), "w");
    if (!s.file) {
        log("event log: cannot open %s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    return true;
}

bool isEventLogEnabled() {
    EventLogFile& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    return s.file != nullptr;
}

void writeEventLog(const std::string& kind, const std::string& detail) {
    EventLogFile& s = state();
    std::lock_guard<std::mutex> lock(s.mutex);
    if (!s.file) {
        return;
    }
    if (detail.empty()) {
        std::fprintf(s.file, "%s\n", kind.c_str());
    } else {
        std::fprintf(s.file, "%s %s\n", kind.c_str(), detail.c_str());
    }
    // Flushed after each line, so a crash does not lose earlier events.
    std::fflush(s.file);
}

}  // namespace engine
