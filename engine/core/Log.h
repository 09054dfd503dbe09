#pragma once
// The engine's debug log: one line per call, to stderr by default. Tests can
// redirect the lines to a sink of their own to check what was logged.

#include <functional>
#include <string>

namespace engine {

// Writes one printf-style line (a newline is added).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Writes one printf-style line under a tag: "tag: text".
void logTag(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(const std::string& line)>;
// Sends every following line to sink instead of stderr (an empty sink restores
// stderr). Returns the previous sink. Thread-safe.
LogSink setLogSink(LogSink sink);

}  // namespace engine
