/*
 * Checks how FileUtils turns a name into a path and its bytes: through an ordered list of folders
 * under a resource root, directly for absolute names, and through a writable directory that it
 * creates on request. All tests share one FileUtils instance, so the fixture points it at a fresh
 * temporary tree and empties its search list before each test body runs. Several folders hold a
 * both.txt with different contents, so the text read back tells which folder won.
 */
#include "engine/core/AppName.h"
#include "engine/files/FileUtils.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using engine::FileUtils;

namespace {

// The parent folders come first because an ofstream does not create them. Binary mode writes the
// bytes unchanged, and an existing file is replaced.
void writeFile(const fs::path& path, const std::string& content) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

// A resource tree of its own per test, and a FileUtils reset to point at it.
class FileUtilsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep test programs that run side by side out of each
        // other's tree.
        dir_ = fs::temp_directory_path() / ("huarong-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run may have left a tree under the same name, since process ids are reused.
        fs::remove_all(dir_);
        root_ = (dir_ / "res").string() + "/";
        writeFile(root_ + "both.txt", "root");
        writeFile(root_ + "ja-jp/both.txt", "localized");
        writeFile(root_ + "only-root.txt", "root only");
        writeFile(root_ + "Sound/1.mp3", "mp3");
        files_->setResourceRoot(root_);
        files_->setSearchPaths({});
    }
    void TearDown() override { fs::remove_all(dir_); }

    FileUtils* files_ = FileUtils::getInstance();
    fs::path dir_;
    std::string root_;
};

TEST_F(FileUtilsTest, LanguageFolderInFrontIsSearchedFirstThenRoot) {
    files_->addSearchPath("ja-jp/", true);

    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{root_ + "ja-jp/", root_}));
    EXPECT_EQ(files_->readText("both.txt").value_or("?"), "localized");
    // This file is missing under ja-jp/, so the search has to fall through to the root.
    EXPECT_EQ(files_->readText("only-root.txt").value_or("?"), "root only");
    EXPECT_EQ(files_->getFullPath("Sound/1.mp3"), root_ + "Sound/1.mp3");
    EXPECT_EQ(files_->getFullPath("both.txt"), root_ + "ja-jp/both.txt");
}

TEST_F(FileUtilsTest, OrderFollowsFrontAndBackAndRootStaysSearched) {
    writeFile(root_ + "extra/both.txt", "extra");

    files_->addSearchPath("extra", false);
    // "extra" was added at the back and without a slash, yet it is listed with one and ahead of
    // the root: a root that was not named explicitly stays last.
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{root_ + "extra/", root_}));
    EXPECT_EQ(files_->readText("both.txt").value_or("?"), "extra");

    files_->addSearchPath("ja-jp/", true);
    EXPECT_EQ(files_->readText("both.txt").value_or("?"), "localized");

    // Adding an entry again moves it rather than listing it twice.
    files_->addSearchPath("extra", true);
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{root_ + "extra/", root_ + "ja-jp/", root_}));
    EXPECT_EQ(files_->readText("both.txt").value_or("?"), "extra");

    // The root may be named explicitly ahead of other folders.
    files_->setSearchPaths({"", "ja-jp/"});
    // The root is not appended a second time once the list names it, and both.txt is now found
    // there before ja-jp/ is tried.
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{root_, root_ + "ja-jp/"}));
    EXPECT_EQ(files_->readText("both.txt").value_or("?"), "root");
}

TEST_F(FileUtilsTest, RelativeSearchPathsFollowALaterResourceRoot) {
    files_->addSearchPath("ja-jp/", true);
    std::string other = (dir_ / "other").string() + "/";
    writeFile(other + "ja-jp/both.txt", "other localized");

    // The root is given without its trailing slash here, and the getter is expected to return it
    // with one.
    files_->setResourceRoot(dir_.string() + "/other");

    EXPECT_EQ(files_->getResourceRoot(), other);
    // The entry was added under the old root but resolves under the new one, so entries must be
    // kept relative and not as full paths.
    EXPECT_EQ(files_->getSearchPaths(), (std::vector<std::string>{other + "ja-jp/", other}));
    EXPECT_EQ(files_->readText("both.txt").value_or("?"), "other localized");
    // Only the old root has this file; finding it would mean that the old root is still searched.
    EXPECT_FALSE(files_->exists("only-root.txt"));
}

TEST_F(FileUtilsTest, MissingNamesAndDirectoriesAreNotFiles) {
    files_->addSearchPath("ja-jp/", true);
    // ja-jp and Sound do exist as folders, so a plain existence check would wrongly accept them.
    for (const std::string name : {"nope.txt", "", "ja-jp", "Sound", "Sound/"}) {
        SCOPED_TRACE(name);
        EXPECT_FALSE(files_->exists(name));
        EXPECT_EQ(files_->getFullPath(name), "");
        EXPECT_FALSE(files_->readBytes(name).has_value());
        EXPECT_FALSE(files_->readText(name).has_value());
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesBypassTheSearchPaths) {
    std::string outside = dir_.string() + "/elsewhere/pic.png";
    writeFile(outside, "png");

    EXPECT_EQ(files_->getFullPath(outside), outside);
    EXPECT_EQ(files_->readText(outside).value_or("?"), "png");
    EXPECT_FALSE(files_->exists(dir_.string() + "/elsewhere/none.png"));
}

TEST_F(FileUtilsTest, ReadsWholeFilesByteForByte) {
    // The explicit length of 7 is needed because a constructor that takes only the pointer would
    // stop at the first zero byte and keep just "a".
    std::string binary("a\0b\xff\n\r\0", 7);
    binary += std::string(200000, 'x');  // larger than one read chunk
    writeFile(root_ + "data.bin", binary);
    writeFile(root_ + "empty.txt", "");

    std::optional<std::vector<char>> bytes = files_->readBytes("data.bin");
    ASSERT_TRUE(bytes.has_value());
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), binary);
    EXPECT_EQ(files_->readText("data.bin").value_or(""), binary);

    std::optional<std::vector<char>> empty = files_->readBytes("empty.txt");
    // An empty file gives a present but empty vector, which sets it apart from a missing file,
    // where the optional has no value.
    ASSERT_TRUE(empty.has_value());
    EXPECT_TRUE(empty->empty());
}

TEST_F(FileUtilsTest, WritableDirIsCreatedAndEndsWithASeparator) {
    std::string wanted = dir_.string() + "/data/nested";

    // Neither data nor nested exists yet, so the call has to create both levels.
    ASSERT_TRUE(files_->setWritableDir(wanted));
    EXPECT_EQ(files_->getWritableDir(), wanted + "/");
    EXPECT_TRUE(fs::is_directory(wanted));

    std::string path = files_->getWritableDir() + "huarong.sqlite";
    ASSERT_TRUE(FileUtils::writeBytes(path, {'d', 'b', '\0', 'x'}));
    EXPECT_EQ(files_->readBytes(path).value_or(std::vector<char>{}), (std::vector<char>{'d', 'b', '\0', 'x'}));

    // A plain file in the way cannot become the directory.
    writeFile(dir_.string() + "/blocked", "file");
    EXPECT_FALSE(files_->setWritableDir(dir_.string() + "/blocked/sub"));
    EXPECT_FALSE(FileUtils::writeBytes(dir_.string() + "/blocked/sub/x", {'x'}));
}

TEST_F(FileUtilsTest, DefaultWritableDirIsNamedAfterTheApplicationUnderXdgThenHome) {
    // Only plain folder names are taken as the application's name.
    for (const char* bad : {"", "../up", "a/b", ".hidden", "sp ace"}) {
        EXPECT_FALSE(engine::setApplicationName(bad)) << bad;
    }
    ASSERT_TRUE(engine::setApplicationName("puzzle-app"));
    EXPECT_EQ(engine::getApplicationName(), "puzzle-app");
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // The values are copied because a later setenv may invalidate the pointers that getenv
    // returned.
    std::string savedXdg = oldXdg ? oldXdg : "";
    std::string savedHome = oldHome ? oldHome : "";

    ::setenv("XDG_DATA_HOME", (dir_.string() + "/xdg").c_str(), 1);
    ASSERT_TRUE(files_->setWritableDir(""));
    EXPECT_EQ(files_->getWritableDir(), dir_.string() + "/xdg/puzzle-app/");
    EXPECT_TRUE(fs::is_directory(dir_ / "xdg/puzzle-app"));

    // A relative XDG_DATA_HOME is ignored, as the XDG rules say.
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    ::setenv("HOME", (dir_.string() + "/home").c_str(), 1);
    // The default is worked out again on this call, so the changed environment takes effect.
    ASSERT_TRUE(files_->setWritableDir(""));
    EXPECT_EQ(files_->getWritableDir(), dir_.string() + "/home/.local/share/puzzle-app/");
    EXPECT_TRUE(fs::is_directory(dir_ / "home/.local/share/puzzle-app"));

    // The null check tells an unset variable from an empty one, so a variable that was unset is
    // removed again and not left behind as empty.
    if (oldXdg)
        ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_DATA_HOME");
    if (oldHome)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

}  // namespace
