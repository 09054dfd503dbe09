/*
 * Changes the speed of 16-bit sound by stepping through the input at `speed` frames per output
 * frame and blending the two nearest frames, channel by channel.
 */
#include "engine/audio/Resample.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

std::vector<unsigned char> resampleS16(const unsigned char* data, size_t bytes, int channels, double speed) {
    if (data == nullptr || channels <= 0 || speed <= 0) {
        return {};
    }
    const size_t channelCount = static_cast<size_t>(channels);
    const size_t frames = bytes / (sizeof(int16_t) * channelCount);
    if (frames == 0) {
        return {};
    }
    // Copying into int16_t storage avoids reading through a byte pointer that may be misaligned.
    // Bytes after the last whole frame are dropped.
    std::vector<int16_t> in(frames * channelCount);
    std::memcpy(in.data(), data, in.size() * sizeof(int16_t));

    const size_t outFrames = std::max<size_t>(1, static_cast<size_t>(std::floor(static_cast<double>(frames) / speed)));
    std::vector<int16_t> out(outFrames * channelCount);
    for (size_t i = 0; i < outFrames; ++i) {
        const double pos = static_cast<double>(i) * speed;
        // Both indexes stop at the last frame. Four frames at speed 0.5 give eight; the last reads
        // position 3.5, where both indexes are 3, so the final sample is held.
        const size_t i0 = std::min(frames - 1, static_cast<size_t>(pos));
        const size_t i1 = std::min(frames - 1, i0 + 1);
        const double frac = pos - static_cast<double>(i0);
        for (size_t c = 0; c < channelCount; ++c) {
            const double a = in[i0 * channelCount + c];
            const double b = in[i1 * channelCount + c];
            out[i * channelCount + c] = static_cast<int16_t>(std::lround(a + (b - a) * frac));
        }
    }
    std::vector<unsigned char> result(out.size() * sizeof(int16_t));
    std::memcpy(result.data(), out.data(), result.size());
    return result;
}

}  // namespace engine
