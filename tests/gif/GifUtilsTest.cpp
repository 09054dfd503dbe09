/*
 * Checks that the stamp test reads from the stream's current position and leaves both position and
 * end-of-file flag untouched, and that opening a missing or null path gives null.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "GifFileWriter.h"
#include "Utils/Gif/GifUtils.h"

namespace {

struct StampCase {
    std::string content;
    // Offset to seek to before the check; the stamp must start exactly here.
    long start;
    bool isGif;
};

TEST(GifUtils, IsGifFileChecksSixBytesAndKeepsThePosition) {
    const StampCase cases[] = {
        {"GIF89a\x01\x00", 0, true},
        {"GIF87a", 0, true},
        {"GIFVER", 0, true},
        {"xxGIF89a..", 2, true},
        {"GIF88a....", 0, false},
        {"\x89PNG\r\n\x1a\n", 0, false},
        {"GIF89", 0, false},   // only five bytes to read
        {"GIF89a", 1, false},  // position past the stamp
        {"", 0, false},
    };
    for (const StampCase& c : cases) {
        // The content comes from a literal and so ends at its first zero byte: the first case
        // holds seven bytes, not eight.
        const std::vector<uint8_t> bytes(c.content.begin(), c.content.end());
        FILE* file = giftest::openBytes(bytes);
        ASSERT_NE(nullptr, file);
        ASSERT_EQ(0, std::fseek(file, c.start, SEEK_SET));
        EXPECT_EQ(c.isGif, GifUtils::isGifFile(file)) << c.content;
        EXPECT_EQ(c.start, std::ftell(file)) << c.content;
        // A short read sets this flag, so the five-byte and empty cases pass only if it is cleared
        // again.
        EXPECT_EQ(0, std::feof(file)) << c.content;
        GifUtils::closeFile(file);
    }
    EXPECT_FALSE(GifUtils::isGifFile(nullptr));
}

TEST(GifUtils, OpenFileReturnsNullForAMissingFile) {
    EXPECT_EQ(nullptr, GifUtils::openFile("/nonexistent/dir/picture.gif"));
    EXPECT_EQ(nullptr, GifUtils::openFile(nullptr));
}

}  // namespace
