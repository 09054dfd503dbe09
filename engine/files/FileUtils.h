// Resource lookup through ordered search paths, whole-file reads and the
// writable directory. Main-thread service; the path lists are guarded so a
// worker thread may read files too.
#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class FileUtils {
public:
    // The process-wide instance, created on first use; never destroyed.
    static FileUtils* getInstance();

    // Folder that relative search paths and names resolve against. Stored as an
    // absolute path ending with '/'. Default: the current directory.
    void setResourceRoot(const std::string& dir);
    std::string getResourceRoot() const;

    // Replaces the search paths. Relative entries ("ja-jp/") resolve against the
    // resource root, absolute ones stay; each is stored ending with '/'.
    // An empty list means the resource root alone.
    void setSearchPaths(const std::vector<std::string>& paths);
    // Adds one search path at the front (looked at first) or at the back.
    // A path already in the list moves to its new place instead of doubling.
    void addSearchPath(const std::string& path, bool front = false);
    // The resolved search paths, first looked at first. The resource root is
    // always searched: last, unless the list names it elsewhere.
    std::vector<std::string> getSearchPaths() const;

    // Full path of the first existing file for `name`: an absolute name that
    // exists is returned as is; otherwise each search path + name in order.
    // Returns "" when no such file exists.
    std::string getFullPath(const std::string& name) const;
    // Whether `name` resolves to an existing regular file.
    bool exists(const std::string& name) const;

    // The whole file as bytes / as text, found through getFullPath.
    // std::nullopt when it is missing or cannot be read (an empty file is {}).
    std::optional<std::vector<char>> readBytes(const std::string& name) const;
    std::optional<std::string> readText(const std::string& name) const;

    // Writes `bytes` to `path` (a full path, e.g. getWritableDir() + name), replacing
    // it. Returns false when the file cannot be written.
    static bool writeBytes(const std::string& path, const std::vector<char>& bytes);

    // Directory for files the program writes, always ending with '/'; created if
    // missing. Default: $XDG_DATA_HOME/NAME/, else ~/.local/share/NAME/, where NAME
    // is the application name (engine/core/AppName.h).
    std::string getWritableDir() const;
    // Sets the writable directory (relative paths resolve against the current
    // directory) and creates it. Returns false when it cannot be created.
    bool setWritableDir(const std::string& dir);

private:
    FileUtils();
    std::string resolveLocked(const std::string& path) const;
    std::vector<std::string> searchPathsLocked() const;

    mutable std::mutex _mutex;
    std::string _resourceRoot;
    std::vector<std::string> _requested;  // as given, so a new root re-resolves them
    mutable std::string _writableDir;
    mutable bool _writableReady = false;
};

}  // namespace engine
