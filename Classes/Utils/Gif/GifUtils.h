#pragma once
// File helpers for GIF loading.

#include <cstdio>

class GifUtils {
public:
    // Opens path for binary reading; null when it cannot be opened. The caller
    // closes the file (closeFile), unless it hands it to GIFMovie::create.
    static FILE* openFile(const char* path);
    // Closes a file; a null file is ignored.
    static void closeFile(FILE* file);
    // True when the next 6 bytes of the file are "GIFVER", "GIF87a" or
    // "GIF89a". The read position is left where it was; false for a null
    // file and for a stream whose position cannot be restored.
    static bool isGifFile(FILE* file);
};
