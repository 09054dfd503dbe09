/*
 * Resolves names to regular files by trying folders in order, reads and writes whole files, and
 * settles where the program may write. Requested search paths are kept as given and resolved
 * against the resource root at each lookup. One mutex guards the root, the list and the writable
 * directory; helpers whose names end in Locked expect the caller to hold it. File contents are
 * read and written outside it.
 */
#include "engine/files/FileUtils.h"

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/AppName.h"

namespace fs = std::filesystem;

namespace engine {

namespace {

// An empty path becomes "/", the filesystem root, so callers that accept an empty name test for it
// first.
std::string withSlash(std::string path) {
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

bool isAbsolute(const std::string& path) {
    return !path.empty() && path.front() == '/';
}

std::string currentDir() {
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? std::string("./") : withSlash(cwd.string());
}

// Tries XDG_DATA_HOME, then HOME, then the home folder in the user database, and last a folder
// under the current directory. With HOME=/home/u and the name "demo" the result is
// /home/u/.local/share/demo/.
std::string defaultWritableDir() {
    const std::string name = getApplicationName();
    // XDG says a relative XDG_DATA_HOME is invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg != nullptr && isAbsolute(xdg)) {
        return withSlash(xdg) + name + "/";
    }
    const char* home = std::getenv("HOME");
    if (home == nullptr || !isAbsolute(home)) {
        const passwd* entry = getpwuid(getuid());
        home = entry != nullptr ? entry->pw_dir : nullptr;
    }
    if (home != nullptr && isAbsolute(home)) {
        return withSlash(home) + ".local/share/" + name + "/";
    }
    return currentDir() + name + "-data/";
}

bool isRegularFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool makeDirs(const std::string& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    // create_directories returns false when the folder was already there, so success is judged by
    // whether a directory exists now.
    return fs::is_directory(dir, ec);
}

}  // namespace

FileUtils* FileUtils::getInstance() {
    static FileUtils* instance = new FileUtils();
    return instance;
}

FileUtils::FileUtils() : _resourceRoot(currentDir()) {}

// The path is made absolute here, so a later change of the current directory does not move the
// root.
void FileUtils::setResourceRoot(const std::string& dir) {
    std::string root = dir.empty() ? currentDir() : withSlash(dir);
    if (!isAbsolute(root)) {
        root = currentDir() + root;
    }
    std::lock_guard<std::mutex> lock(_mutex);
    _resourceRoot = root;
}

std::string FileUtils::getResourceRoot() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return _resourceRoot;
}

// Must not call getResourceRoot(): the caller holds the mutex, which is not recursive.
std::string FileUtils::resolveLocked(const std::string& path) const {
    if (path.empty()) {
        return _resourceRoot;
    }
    return withSlash(isAbsolute(path) ? path : _resourceRoot + path);
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    std::lock_guard<std::mutex> lock(_mutex);
    _requested.clear();
    for (const std::string& path : paths) {
        // Compares the text as given, keeping the first of equal entries. "a" and "a/" both stay
        // here and are merged once resolved.
        if (std::find(_requested.begin(), _requested.end(), path) == _requested.end()) {
            _requested.push_back(path);
        }
    }
}

void FileUtils::addSearchPath(const std::string& path, bool front) {
    std::lock_guard<std::mutex> lock(_mutex);
    // Erasing first makes this a move: with {"a", "b"}, adding "b" at the front gives {"b", "a"}.
    // The insert position is taken afterwards because erasing invalidates iterators.
    _requested.erase(std::remove(_requested.begin(), _requested.end(), path), _requested.end());
    _requested.insert(front ? _requested.begin() : _requested.end(), path);
}

std::vector<std::string> FileUtils::searchPathsLocked() const {
    std::vector<std::string> resolved;
    for (const std::string& path : _requested) {
        std::string full = resolveLocked(path);
        if (std::find(resolved.begin(), resolved.end(), full) == resolved.end()) {
            resolved.push_back(full);
        }
    }
    // With root /r/ and the request "ja", the result is /r/ja/, then /r/. If the root was
    // requested by name, it keeps that earlier place.
    if (std::find(resolved.begin(), resolved.end(), _resourceRoot) == resolved.end()) {
        resolved.push_back(_resourceRoot);
    }
    return resolved;
}

std::vector<std::string> FileUtils::getSearchPaths() const {
    std::lock_guard<std::mutex> lock(_mutex);
    return searchPathsLocked();
}

std::string FileUtils::getFullPath(const std::string& name) const {
    if (name.empty()) {
        return "";
    }
    if (isAbsolute(name)) {
        return isRegularFile(name) ? name : "";
    }
    // Works on a copy, so the mutex is not held while the disk is probed.
    std::vector<std::string> paths = getSearchPaths();
    for (const std::string& dir : paths) {
        std::string candidate = dir + name;
        if (isRegularFile(candidate)) {
            return candidate;
        }
    }
    return "";
}

bool FileUtils::exists(const std::string& name) const {
    return !getFullPath(name).empty();
}

std::optional<std::vector<char>> FileUtils::readBytes(const std::string& name) const {
    std::string path = getFullPath(name);
    if (path.empty()) {
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return std::nullopt;
    }
    std::vector<char> bytes;
    char chunk[64 * 1024];
    size_t got = 0;
    // fread returns 0 both at the end of the file and on an error, so ferror must tell them apart,
    // and it has to be asked before the file is closed.
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) {
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (failed) {
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::string> FileUtils::readText(const std::string& name) const {
    std::optional<std::vector<char>> bytes = readBytes(name);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

bool FileUtils::writeBytes(const std::string& path, const std::vector<char>& bytes) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    // Closing flushes buffered data, so a full disk may show up only here. fclose stands first in
    // the condition so that it runs even after a failed write.
    ok = (std::fclose(file) == 0) && ok;
    return ok;
}

std::string FileUtils::getWritableDir() const {
    std::lock_guard<std::mutex> lock(_mutex);
    // The flag is set only once the directory exists, so a failed creation is tried again on the
    // next call. The path is returned either way.
    if (!_writableReady) {
        if (_writableDir.empty()) {
            _writableDir = defaultWritableDir();
        }
        _writableReady = makeDirs(_writableDir);
    }
    return _writableDir;
}

bool FileUtils::setWritableDir(const std::string& dir) {
    std::string full = dir.empty() ? defaultWritableDir() : withSlash(dir);
    if (!isAbsolute(full)) {
        full = currentDir() + full;
    }
    bool made = makeDirs(full);
    std::lock_guard<std::mutex> lock(_mutex);
    // Stored even when creation failed, so getWritableDir() returns this path and tries again to
    // create it.
    _writableDir = full;
    _writableReady = made;
    return made;
}

}  // namespace engine
