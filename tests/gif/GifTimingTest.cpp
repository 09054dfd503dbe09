/*
 * Checks how a movie turns the delays stored in a GIF into frame durations, and which frame it
 * shows at a given time. Each test builds a GIF of one-pixel frames in memory and opens it with
 * giftest::openMovie. It then reads durations by frame index, or moves the play time with setTime
 * and appendTime and looks at bitmap(). The colour of the single pixel tells which frame is on
 * show; colours repeat every four frames, so neighbours always differ but frames four apart look
 * alike.
 */
#include <gtest/gtest.h>

#include <vector>

#include "GifTestSupport.h"

namespace {

using giftest::control;
using giftest::Extension;
using giftest::Gif;
using giftest::opaque;
using giftest::pixelAt;
using giftest::solidFrame;

// Used both to paint the frames and to work out the expected colour. Its four entries fill the
// colour map of 2 bits and match the % 4 used for indexing.
const std::vector<giftest::Rgb> kPalette = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};

// One pixel, one frame per entry: frame i is painted with colour i % 4.
Gif framesWithExtensions(const std::vector<std::vector<Extension>>& perFrame) {
    Gif gif;
    gif.width = 1;
    gif.height = 1;
    gif.globalMap = giftest::colorMap(2, kPalette);
    for (size_t i = 0; i < perFrame.size(); ++i) {
        gif.frames.push_back(solidFrame(0, 0, 1, 1, static_cast<uint8_t>(i % 4), perFrame[i]));
    }
    return gif;
}

// One control block per frame, in hundredths of a second: 10 gives a frame of 100 ms.
Gif delays(const std::vector<int>& hundredths) {
    std::vector<std::vector<Extension>> perFrame;
    for (int d : hundredths) {
        perFrame.push_back({control(d)});
    }
    return framesWithExtensions(perFrame);
}

Rgba frameColor(size_t frame) {
    const giftest::Rgb& c = kPalette[frame % 4];
    return opaque(c.r, c.g, c.b);
}

TEST(GifTiming, ShortDelaysPlayAsFiftyMilliseconds) {
    auto movie = giftest::openMovie(delays({0, 2, 10}));
    ASSERT_NE(nullptr, movie);
    ASSERT_EQ(3, movie->getGifCount());
    const unsigned int expected[] = {50, 50, 100};
    for (unsigned int i = 0; i < 3; ++i) {
        const GifFrame frame = movie->getGifFrameByIndex(i);
        ASSERT_NE(nullptr, frame.m_bm);
        EXPECT_EQ(expected[i], frame.m_frameData.m_duration);
        EXPECT_EQ(i, frame.m_frameData.m_index);
        EXPECT_EQ(frameColor(i), pixelAt(frame.m_bm, 0, 0));
    }
    // The total adds the durations as played, 50 + 50 + 100, not the stored 0 + 20 + 100.
    EXPECT_EQ(200u, movie->duration());
    EXPECT_EQ(1, movie->width());
    EXPECT_EQ(1, movie->height());
    EXPECT_FALSE(movie->isOpaque());
}

struct DelayCase {
    const char* what;
    std::vector<Extension> extensions;
    unsigned int durationMs;
};

TEST(GifTiming, FrameDelayComesFromTheFirstControlBlock) {
    // Delays up to 5 give 50 ms and larger ones count ten ms per unit. The delay is stored low
    // byte first, so the three-byte block would mean 100 units, or 1000 ms, if it were accepted;
    // 50 shows that it is not.
    const DelayCase cases[] = {
        {"no control block", {}, 50},
        {"delay 5", {control(5)}, 50},
        {"delay 6", {control(6)}, 60},
        {"largest delay", {control(65535)}, 655350},
        {"first block decides", {control(20), control(30)}, 200},
        {"three-byte block", {{0xF9, {0x00, 0x64, 0x00}}}, 50},
        {"short first block hides a later one", {{0xF9, {0x00, 0x64}}, control(30)}, 50},
        {"other extensions are skipped", {{0xFE, {'h', 'i', '!', '!'}}, control(12)}, 120},
        // A longer block still carries its delay in bytes 1 and 2.
        {"five-byte block", {{0xF9, {0x00, 0x08, 0x00, 0x00, 0x00}}}, 80},
    };
    for (const DelayCase& c : cases) {
        auto movie = giftest::openMovie(framesWithExtensions({c.extensions}));
        ASSERT_NE(nullptr, movie) << c.what;
        EXPECT_EQ(c.durationMs, movie->getGifFrameByIndex(0).m_frameData.m_duration) << c.what;
        EXPECT_EQ(c.durationMs, movie->duration()) << c.what;
    }
}

TEST(GifTiming, SetTimePicksTheFrameWhoseSpanEndsAtOrAfterIt) {
    // Frames of 50, 50 and 100 ms: spans (0, 50], (50, 100], (100, 200].
    const struct {
        // Only times past the end wrap: 200 is still frame 2, while 201 becomes 1 and 305 becomes
        // 105.
        unsigned int ms;
        size_t frame;
    } cases[] = {{0, 0}, {50, 0}, {51, 1}, {100, 1}, {101, 2}, {200, 2}, {201, 0}, {305, 2}, {450, 0}, {499, 1}};
    for (const auto& c : cases) {
        // A fresh movie for each case has no frame chosen yet, so setTime reports a change even
        // for frame 0.
        auto movie = giftest::openMovie(delays({0, 2, 10}));
        ASSERT_NE(nullptr, movie);
        EXPECT_TRUE(movie->setTime(c.ms)) << c.ms;
        const Bitmap* bm = movie->bitmap();
        ASSERT_NE(nullptr, bm) << c.ms;
        EXPECT_EQ(frameColor(c.frame), pixelAt(bm, 0, 0)) << "time " << c.ms;
    }
}

TEST(GifTiming, ChangesAreReportedOnlyForANewFrame) {
    auto movie = giftest::openMovie(delays({0, 2, 10}));
    ASSERT_NE(nullptr, movie);
    // No time yet: the first bitmap is frame 0.
    ASSERT_NE(nullptr, movie->bitmap());
    EXPECT_EQ(frameColor(0), pixelAt(movie->bitmap(), 0, 0));
    EXPECT_FALSE(movie->setTime(0));     // same time
    // Returns false but still moves the position to 30, which is why the next step of 40 arrives
    // at 70.
    EXPECT_FALSE(movie->setTime(30));    // same frame
    EXPECT_TRUE(movie->appendTime(40));  // 70 ms: frame 1
    EXPECT_EQ(frameColor(1), pixelAt(movie->bitmap(), 0, 0));
    EXPECT_TRUE(movie->appendTime(120));  // 190 ms: frame 2
    EXPECT_EQ(frameColor(2), pixelAt(movie->bitmap(), 0, 0));
    EXPECT_TRUE(movie->appendTime(30));  // 220 ms wraps to 20: frame 0 again
    EXPECT_EQ(frameColor(0), pixelAt(movie->bitmap(), 0, 0));
    EXPECT_FALSE(movie->setTime(220));  // also 20 after wrapping
}

TEST(GifTiming, AbsurdDelaysSaturateTheDurationInsteadOfWrapping) {
    // 6600 frames of 655.35 s add up to more than 2^32 ms.
    std::vector<int> hundredths(6600, 65535);
    // 6600 * 655350 is 4325310000, above the 32-bit limit of 4294967296; plain wrapping would
    // leave a duration of only about 30 million ms.
    auto movie = giftest::openMovie(delays(hundredths));
    ASSERT_NE(nullptr, movie);
    EXPECT_EQ(0xFFFFFFFEu, movie->duration());
    // 4e9 ms falls into frame 4e9 / 655350 = 6103.
    EXPECT_TRUE(movie->setTime(4000000000u));
    ASSERT_NE(nullptr, movie->bitmap());
    // Frame 6103 starts at 3999601050 ms, just before the requested time, and 6103 % 4 = 3 makes
    // it white.
    EXPECT_EQ(frameColor(6103), pixelAt(movie->bitmap(), 0, 0));
}

}  // namespace
