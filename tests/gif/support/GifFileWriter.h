#pragma once
// Builds small GIF files in memory with giflib's encoder, so tests, seeds and
// benchmarks describe the pictures they need instead of shipping binaries.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace giftest {

struct Rgb {
    uint8_t r;
    uint8_t g;
    uint8_t b;
};

// One extension block written before a frame.
struct Extension {
    int function;
    std::vector<uint8_t> bytes;
};

// A Graphic Control Extension: delay in hundredths, disposal 0-7,
// transparent index or -1 for none.
Extension control(int delayCs, int disposal = 0, int transparent = -1);

struct Frame {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width x height colour indices, row-major
    std::vector<Rgb> localMap;    // empty: use the global map
    std::vector<Extension> extensions;
    bool interlace = false;
};

struct Gif {
    int width = 0;
    int height = 0;
    int background = 0;
    std::vector<Rgb> globalMap;  // empty: no global map
    std::vector<Frame> frames;
};

// A frame of one colour index over a rectangle.
Frame solidFrame(int left, int top, int width, int height, uint8_t index, std::vector<Extension> extensions = {});

// A map of 2^bits colours; entry i is palette[i] where given, else grey i.
std::vector<Rgb> colorMap(int bits, const std::vector<Rgb>& palette);

// The encoded file; empty when giflib refuses the description.
std::vector<uint8_t> encode(const Gif& gif);

// Rewrites the global colour table of an encoded file to 2^bits entries
// (its first ones), or removes it (bits 0), keeping every frame's pixel data:
// the raster may then use indices the map does not have.
std::vector<uint8_t> shrinkGlobalColorMap(std::vector<uint8_t> bytes, int bits);

// Writes bytes to path; false on any I/O failure.
bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes);

// A read-only stream over bytes (which must outlive it); null when the
// stream cannot be made. Whoever receives it closes it.
FILE* openBytes(const std::vector<uint8_t>& bytes);

// The 480 x 720, 60-frame animation the benchmarks play: full-screen
// colour bands that move each frame, 100 ms per frame.
Gif benchmarkAnimation();

// A 64 x 48 animation that shows what each rule does: a striped backdrop,
// a square with transparent corners moving under background disposal, a bar
// under restore-previous disposal, and a dot with a zero delay.
Gif demoAnimation();

// A few varied files (disposals, transparency, partial frames, local maps)
// used as fuzzing seeds.
std::vector<std::pair<std::string, std::vector<uint8_t>>> seedFiles();

}  // namespace giftest
