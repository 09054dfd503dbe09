#pragma once
// Runs one of the desktop programs (huarong, huarong-demo) as a player or a
// script would, in a fresh directory per test, and reads back what it wrote:
// exit status, stdout and stderr, screenshots, dumps, event logs.
//
//     class GameTest : public ProgramRun {
//     protected:
//         GameTest() : ProgramRun(HUARONG_GAME_PROGRAM) {}
//     };
//     TEST_F(GameTest, X) {
//         const Result r = run("--headless --script " + script("s.txt", "wait 1\nshot a.png\n"));
//         ASSERT_EQ(r.status, 0) << r.err;
//     }

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace engine {
class Image;
}

class ProgramRun : public ::testing::Test {
protected:
    struct Result {
        int status = -1;
        std::string out;
        std::string err;
    };

    explicit ProgramRun(std::string program) : program_(std::move(program)) {}
    // A fresh directory named after the test; removed again when it passed.
    void SetUp() override;
    void TearDown() override;

    // Writes a script file into the test's directory and returns its path.
    std::string script(const std::string& name, const std::string& text);
    // Runs the program with args from the test's directory; env is the
    // command put in front (by default the display variables are removed,
    // so the program runs headless).
    Result run(const std::string& args, const std::string& env = "env -u DISPLAY -u WAYLAND_DISPLAY");
    // A PNG the program wrote, decoded (auto-released); null when unreadable.
    engine::Image* image(const std::filesystem::path& path);

    static std::string readText(const std::filesystem::path& path);
    static std::vector<std::string> lines(const std::string& text);

    std::filesystem::path dir;

private:
    std::string program_;
};
