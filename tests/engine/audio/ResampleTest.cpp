/*
 * Checks resampling of interleaved 16-bit audio against small results worked out by hand: skipping
 * frames, interpolating between them, and input that yields nothing. The run helper converts
 * between samples and the raw bytes that resampleS16 takes and returns.
 */
#include "engine/audio/Resample.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

using engine::resampleS16;

namespace {

std::vector<int16_t> run(const std::vector<int16_t>& in, int channels, double speed) {
    static const int16_t none = 0;  // a valid pointer for empty input
    std::vector<unsigned char> out = resampleS16(reinterpret_cast<const unsigned char*>(in.empty() ? &none : in.data()),
                                                 in.size() * sizeof(int16_t), channels, speed);
    std::vector<int16_t> samples(out.size() / sizeof(int16_t));
    if (!out.empty()) {
        std::memcpy(samples.data(), out.data(), out.size());
    }
    return samples;
}

TEST(ResampleTest, DoubleSpeedKeepsEveryOtherFrameOfEachChannel) {
    // Stereo: left counts up by 100, right counts down by 100.
    std::vector<int16_t> in;
    for (int i = 0; i < 8; ++i) {
        in.push_back(static_cast<int16_t>(i * 100));
        in.push_back(static_cast<int16_t>(-i * 100));
    }
    // Eight frames at speed 2 give four, read at positions 0, 2, 4 and 6. Mixing up the channels
    // would show as wrong signs.
    EXPECT_EQ(run(in, 2, 2.0), (std::vector<int16_t>{0, 0, 200, -200, 400, -400, 600, -600}));
}

TEST(ResampleTest, HalfSpeedInterpolatesBetweenFrames) {
    std::vector<int16_t> in{0, 1000, 2000, 3000};
    // Four frames at half speed give eight, read at 0, 0.5, 1 and so on. Position 3.5 has no right
    // neighbour, so the last frame is repeated.
    EXPECT_EQ(run(in, 1, 0.5), (std::vector<int16_t>{0, 500, 1000, 1500, 2000, 2500, 3000, 3000}));
}

TEST(ResampleTest, DegenerateInputs) {
    EXPECT_TRUE(run({}, 2, 1.5).empty());
    EXPECT_TRUE(run({1}, 2, 1.0).empty());                         // not one whole stereo frame
    EXPECT_EQ(run({7, 9}, 2, 4.0), (std::vector<int16_t>{7, 9}));  // one frame stays one frame
    // A null pointer gives empty output even with a size that is not zero.
    EXPECT_TRUE(resampleS16(nullptr, 4, 2, 1.0).empty());
    std::vector<int16_t> two{1, 2};
    EXPECT_TRUE(run(two, 1, 0.0).empty());
    EXPECT_TRUE(run(two, 0, 1.0).empty());
}

}  // namespace
