// Runs the real huarong-gif-frames on files the test writes and checks its
// PNGs against the movie's own compositing.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "GifTestSupport.h"

namespace {

namespace fs = std::filesystem;

// status is the tool's exit code, or -1 when the shell could not be started or the process did not
// exit normally.
struct RunResult {
    int status;
    std::string out;
};

// Runs the tool with arguments (already shell-safe) and collects stdout;
// stderr goes to errFile.
RunResult runTool(const std::string& args, const fs::path& errFile) {
    // popen gives the whole string to a shell, which splits the arguments at spaces and applies
    // the 2> redirection. Paths therefore go in unquoted and must hold nothing the shell treats
    // specially.
    const std::string command = std::string(GIF_FRAMES_TOOL) + " " + args + " 2>" + errFile.string();
    RunResult result{-1, ""};
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 256> buffer;
    size_t got = 0;
    // Drains stdout to its end before pclose waits for the child; closing earlier could cut off a
    // tool that is still writing.
    while ((got = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) {
        result.out.append(buffer.data(), got);
    }
    const int raw = pclose(pipe);
    // A run ended by a signal has no exit code and becomes -1, so a crash cannot pass for the 0, 1
    // or 2 the tests expect.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return result;
}

// A file that cannot be opened reads as empty text, the same as an empty one.
std::string readText(const fs::path& path) {
    std::string text;
    if (FILE* file = std::fopen(path.c_str(), "rb")) {
        char c;
        while (std::fread(&c, 1, 1, file) == 1) {
            text.push_back(c);
        }
        std::fclose(file);
    }
    return text;
}

// Asks stb for four channels whatever the PNG stores, so four bytes per pixel hold below. A file
// that fails to load gives an empty vector.
std::vector<Rgba> readPng(const fs::path& path, int* width, int* height) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), width, height, &channels, 4);
    if (data == nullptr) {
        return {};
    }
    std::vector<Rgba> pixels(static_cast<size_t>(*width) * static_cast<size_t>(*height));
    for (size_t i = 0; i < pixels.size(); ++i) {
        // stb delivers red, green, blue, alpha, while Rgba takes alpha first, hence byte 3 before
        // bytes 0 to 2.
        pixels[i] = Rgba(data[4 * i + 3], data[4 * i], data[4 * i + 1], data[4 * i + 2]);
    }
    stbi_image_free(data);
    return pixels;
}

class GifFramesTool : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the X's in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/gif-frames-tool-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(pattern));
        dir_ = pattern;
        gifPath_ = dir_ / "demo.gif";
        gifBytes_ = giftest::encode(giftest::demoAnimation());
        ASSERT_TRUE(giftest::writeFile(gifPath_.string(), gifBytes_));
    }
    void TearDown() override { fs::remove_all(dir_); }

    fs::path dir_;
    fs::path gifPath_;
    std::vector<uint8_t> gifBytes_;
};

TEST_F(GifFramesTool, WritesEveryCompositedFrameAndItsDuration) {
    const fs::path out = dir_ / "frames";
    // The frames directory does not exist yet, so the run also relies on the tool creating it.
    const RunResult run = runTool(gifPath_.string() + " " + out.string(), dir_ / "err.txt");
    ASSERT_EQ(0, run.status) << readText(dir_ / "err.txt");
    EXPECT_EQ(
        "frame 0 duration 100\nframe 1 duration 100\nframe 2 duration 100\nframe 3 duration 100\n"
        "frame 4 duration 100\nframe 5 duration 200\nframe 6 duration 50\n",
        run.out);

    auto movie = giftest::openMovie(gifBytes_);
    ASSERT_NE(nullptr, movie);
    for (unsigned int i = 0; i < 7; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "frame-%03u.png", i);
        int width = 0;
        int height = 0;
        // Width and height start at 0, so a missing PNG stops the test at the size checks before
        // any pixels are compared.
        const std::vector<Rgba> png = readPng(out / name, &width, &height);
        ASSERT_EQ(64, width) << name;
        ASSERT_EQ(48, height) << name;
        const Bitmap* bm = movie->getGifFrameByIndex(i).m_bm;
        EXPECT_EQ(std::vector<Rgba>(bm->getRGBA(), bm->getRGBA() + bm->getPixelLenth()), png) << name;
    }
    EXPECT_FALSE(fs::exists(out / "frame-007.png"));
}

TEST_F(GifFramesTool, TimeOptionWritesThePictureAtThatTime) {
    // The movie lasts 750 ms; 1300 ms wraps to 550 ms: frame 5 (500 to 700 ms),
    // the bar on show.
    const RunResult run = runTool("--time 1300 " + gifPath_.string() + " " + dir_.string(), dir_ / "err.txt");
    ASSERT_EQ(0, run.status) << readText(dir_ / "err.txt");
    int width = 0;
    int height = 0;
    const std::vector<Rgba> png = readPng(dir_ / "time-1300.png", &width, &height);
    // Also guards the fixed index at the end: 45 * 64 + 10 = 2890 lies within 3072 pixels.
    ASSERT_EQ(64 * 48, static_cast<int>(png.size()));
    auto movie = giftest::openMovie(gifBytes_);
    // Takes the time already wrapped by hand (1300 - 750), so the tool's own wrapping is checked
    // against a separate figure.
    movie->setTime(550);
    const Bitmap* bm = movie->bitmap();
    ASSERT_NE(nullptr, bm);
    EXPECT_EQ(std::vector<Rgba>(bm->getRGBA(), bm->getRGBA() + bm->getPixelLenth()), png);
    EXPECT_EQ(giftest::opaque(40, 200, 80), png[45 * 64 + 10]);
}

TEST_F(GifFramesTool, InputThatIsNotADecodableGifExitsWithTwo) {
    // Only the tail is cut, so the file still starts like a GIF and has to be rejected while
    // decoding, unlike the PNG signature.
    const std::vector<uint8_t> truncated(gifBytes_.begin(), gifBytes_.end() - 20);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> inputs = {
        {"picture.png", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'}},
        {"truncated.gif", truncated},
    };
    for (const auto& input : inputs) {
        const fs::path path = dir_ / input.first;
        ASSERT_TRUE(giftest::writeFile(path.string(), input.second));
        const fs::path err = dir_ / "err.txt";
        const RunResult run = runTool(path.string() + " " + (dir_ / "out").string(), err);
        EXPECT_EQ(2, run.status) << input.first;
        const std::string message = readText(err);
        EXPECT_NE(std::string::npos, message.find(input.first)) << message;
        // Exactly one line on stderr, naming the file; stdout must stay empty.
        EXPECT_EQ(1, std::count(message.begin(), message.end(), '\n')) << message;
        EXPECT_TRUE(run.out.empty()) << run.out;
    }
    EXPECT_EQ(2, runTool((dir_ / "missing.gif").string() + " " + dir_.string(), dir_ / "err.txt").status);
    // Exit code 1 stands for a bad command line, here no output directory and then a time that is
    // no number; 2 is for input that cannot be read or decoded.
    EXPECT_EQ(1, runTool(gifPath_.string(), dir_ / "err.txt").status);
    EXPECT_EQ(1, runTool("--time soon " + gifPath_.string() + " " + dir_.string(), dir_ / "err.txt").status);
}

}  // namespace
