// Pitch change by resampling: the sound plays `speed` times faster and higher.
#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// Linear resampling of interleaved signed 16-bit native-endian frames with
// `channels` samples each. Returns the new frames (at least one frame when
// the input holds one). speed must be > 0.
std::vector<unsigned char> resampleS16(const unsigned char* data, size_t bytes, int channels, double speed);

}  // namespace engine
