#pragma once
// Logcat for the Android entry (AndroidLog.cpp, the only file that needs the
// NDK's <android/log.h>).

namespace android_entry {

// Sends every engine log line (engine::log, engine::logTag) to logcat at
// debug level under the tag "huarong".
void routeEngineLogToLogcat();

// Writes text to logcat at debug level under tag.
void logcatDebug(const char* tag, const char* text);

}  // namespace android_entry
