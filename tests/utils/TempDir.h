#pragma once
// A fresh directory under the system's temporary folder, removed with its
// contents when the object goes away.

#include <cstdlib>
#include <filesystem>
#include <string>

class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "huarong-utils-XXXXXX").string();
        if (mkdtemp(pattern.data()) != nullptr) {
            _path = pattern;
        }
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(_path, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    // The directory, ending with '/'; empty when it could not be made.
    std::string path() const { return _path.empty() ? _path : _path + "/"; }

private:
    std::string _path;
};
