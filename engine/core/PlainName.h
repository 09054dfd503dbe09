#pragma once
// Whether a text is a plain file or folder name: letters, digits, '.', '-'
// and '_' only, not empty and not starting with '.'. Such a name stays inside
// the folder it is joined to and shows in no listing as hidden.

#include <string>

namespace engine {

inline bool isPlainFileName(const std::string& name) {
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

}  // namespace engine
