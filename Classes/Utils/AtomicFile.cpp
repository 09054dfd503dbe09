/*
 * Writes a sibling ".tmp" file and renames it over the target only if every earlier step
 * succeeded.
 */
#include "Utils/AtomicFile.h"

#include <unistd.h>

#include <cstdio>

namespace myUtils {

bool replaceFileAtomically(const std::string& path, const char* data, size_t size) {
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        return false;
    }
    bool ok = std::fwrite(data, 1, size, file) == size;
    ok = std::fflush(file) == 0 && ok;
    ok = fsync(fileno(file)) == 0 && ok;
    // Calling fclose before testing ok closes the file even after a failed write.
    ok = std::fclose(file) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        std::remove(temporary.c_str());
    }
    return ok;
}

}  // namespace myUtils
