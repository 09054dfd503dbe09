#pragma once
// The event log: a plain-text file with one line per observable request the
// game makes of the platform (custom events dispatched, URLs opened, audio
// requests), for scripts and end-to-end tests. Off until a file is set.
// Lines look like "event EvtGameAuto EvtGameAutoSuccess" or "open-url http://x".

#include <string>

namespace engine {

// Starts writing the event log to path (truncating it); an empty path stops
// it. Returns false (and logs the reason) when the file cannot be opened.
bool setEventLogFile(const std::string& path);
// Whether an event log file is open.
bool isEventLogEnabled();
// Appends the line "kind detail" (or "kind" alone when detail is empty) and
// flushes it. Thread-safe; does nothing while the log is off.
void writeEventLog(const std::string& kind, const std::string& detail);

}  // namespace engine
