/*
 * Passes engine log lines and directly supplied text to Android's logcat, both at debug priority,
 * through the NDK's log call.
 */
#include "AndroidLog.h"

#include <android/log.h>

#include <string>

#include "engine/core/Log.h"

namespace android_entry {

void routeEngineLogToLogcat() {
    engine::setLogSink(
        [](const std::string& line) { __android_log_write(ANDROID_LOG_DEBUG, "huarong", line.c_str()); });
}

void logcatDebug(const char* tag, const char* text) {
    __android_log_write(ANDROID_LOG_DEBUG, tag, text);
}

}  // namespace android_entry
