// Replacing a file through a temporary file and a rename.

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "TempDir.h"
#include "Utils/AtomicFile.h"

namespace {
std::string contents(const std::string& path) {
    std::string text;
    if (std::FILE* file = std::fopen(path.c_str(), "rb")) {
        char buffer[256];
        size_t got = 0;
        while ((got = std::fread(buffer, 1, sizeof buffer, file)) > 0) {
            text.append(buffer, got);
        }
        std::fclose(file);
    }
    return text;
}
}  // namespace

TEST(AtomicFile, ReplacesTheWholeFileAndLeavesNoTemporaryBehind) {
    TempDir dir;
    const std::string path = dir.path() + "stringRes.json";
    std::ofstream(path) << R"({"bgmSwitch":"0","seSwitch":"0","long":"0123456789"})";
    const std::string shorter = R"({"seSwitch":"0","bgmSwitch":"1"})";
    ASSERT_TRUE(myUtils::replaceFileAtomically(path, shorter.data(), shorter.size()));
    EXPECT_EQ(contents(path), shorter);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), std::filesystem::directory_iterator()), 1);
}

TEST(AtomicFile, FailureLeavesTheOldFileUntouched) {
    TempDir dir;
    const std::string path = dir.path() + "stringRes.json";
    const std::string old = R"({"bgmSwitch":"0","seSwitch":"0"})";
    std::ofstream(path) << old;
    // A directory where the temporary file would go makes its creation fail
    // (permissions would not stop a test running as root).
    std::filesystem::create_directory(path + ".tmp");
    EXPECT_FALSE(myUtils::replaceFileAtomically(path, "{}", 2));
    EXPECT_EQ(contents(path), old);
    // A path whose folder does not exist cannot be written either.
    EXPECT_FALSE(myUtils::replaceFileAtomically(dir.path() + "missing/stringRes.json", "{}", 2));
}
