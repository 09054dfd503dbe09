#include "engine/core/AppName.h"

#include <mutex>

namespace engine {
namespace {

std::mutex& nameMutex() {
    static std::mutex* mutex = new std::mutex();
    return *mutex;
}

std::string& nameSlot() {
    static std::string* name = new std::string("engine-app");
    return *name;
}

bool isPlainName(const std::string& name) {
    if (name.empty() || name.front() == '.') {
        return false;
    }
    for (char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool setApplicationName(const std::string& name) {
    if (!isPlainName(name)) {
        return false;
    }
    std::lock_guard<std::mutex> lock(nameMutex());
    nameSlot() = name;
    return true;
}

std::string getApplicationName() {
    // The HTTP worker reads it while the main thread may set it.
    std::lock_guard<std::mutex> lock(nameMutex());
    return nameSlot();
}

}  // namespace engine
