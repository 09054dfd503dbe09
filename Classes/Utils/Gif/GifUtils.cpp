#include "Utils/Gif/GifUtils.h"

#include <cstring>

FILE* GifUtils::openFile(const char* path) {
    if (path == nullptr) {
        return nullptr;
    }
    return std::fopen(path, "rb");
}

void GifUtils::closeFile(FILE* file) {
    if (file != nullptr) {
        std::fclose(file);
    }
}

bool GifUtils::isGifFile(FILE* file) {
    if (file == nullptr) {
        return false;
    }
    const long position = std::ftell(file);
    if (position < 0) {
        // Reading would consume bytes we could not give back.
        return false;
    }
    char stamp[6];
    const size_t got = std::fread(stamp, 1, sizeof stamp, file);
    // fseek also clears the end-of-file flag a short read may have set.
    const bool restored = std::fseek(file, position, SEEK_SET) == 0;
    if (!restored || got != sizeof stamp) {
        return false;
    }
    return std::memcmp(stamp, "GIFVER", 6) == 0 || std::memcmp(stamp, "GIF87a", 6) == 0 ||
           std::memcmp(stamp, "GIF89a", 6) == 0;
}
