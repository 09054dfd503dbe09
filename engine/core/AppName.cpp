#include "engine/core/AppName.h"

#include <mutex>

#include "engine/core/PlainName.h"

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

}  // namespace

bool setApplicationName(const std::string& name) {
    if (!isPlainFileName(name)) {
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
