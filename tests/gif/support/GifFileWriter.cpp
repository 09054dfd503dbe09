/*
 * Turns picture descriptions held in memory into GIF bytes through giflib, and builds the sample
 * animations and seed files from such descriptions. The encoder works on raw pointers, so encode
 * first copies the frames into a SpewInput, which owns every map, raster and extension buffer
 * until the encoder is closed. EGifSpew then pushes its output through appendToVector into one
 * growing vector. Where a seed needs colour indices outside its table, the finished bytes are
 * edited afterwards, because the raster has to be encoded against the full table first.
 */
#include "GifFileWriter.h"

#include <gif_lib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <utility>

namespace giftest {

namespace {

// giflib's write callback: UserData is the vector given to EGifOpen, and the returned count tells
// the encoder that all bytes were taken. A smaller count would be treated as a write error.
int appendToVector(GifFileType* gif, const GifByteType* data, int length) {
    auto* out = static_cast<std::vector<uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + length);
    return length;
}

// Everything EGifSpew reads, owned here: the encoder copies the colour maps it
// writes and frees only its copies, and never frees the frame records.
struct SpewInput {
    std::vector<ColorMapObject*> maps;
    std::vector<std::vector<GifByteType>> rasters;
    std::vector<std::vector<GifByteType>> extensionBytes;
    std::vector<std::vector<ExtensionBlock>> extensions;
    std::vector<SavedImage> images;

    SpewInput() = default;
    // A copy would hold the same map pointers, and both destructors would free them.
    SpewInput(const SpewInput&) = delete;
    SpewInput& operator=(const SpewInput&) = delete;
    ~SpewInput() {
        for (ColorMapObject* map : maps) {
            GifFreeMapObject(map);
        }
    }

    ColorMapObject* makeMap(const std::vector<Rgb>& colors) {
        if (colors.empty()) {
            return nullptr;
        }
        std::vector<GifColorType> entries;
        entries.reserve(colors.size());
        for (const Rgb& c : colors) {
            entries.push_back(GifColorType{c.r, c.g, c.b});
        }
        // giflib copies the entries, so the local vector may go. It refuses a count that is not a
        // power of two: three colours give null, which the caller cannot tell from an empty list.
        ColorMapObject* map = GifMakeMapObject(static_cast<int>(entries.size()), entries.data());
        if (map != nullptr) {
            maps.push_back(map);
        }
        return map;
    }

    bool addFrames(const std::vector<Frame>& frames) {
        // Reserve first: the records point into these vectors.
        rasters.reserve(frames.size());
        extensions.reserve(frames.size());
        size_t blockCount = 0;
        for (const Frame& frame : frames) {
            blockCount += frame.extensions.size();
        }
        extensionBytes.reserve(blockCount);
        for (const Frame& frame : frames) {
            const size_t pixels = static_cast<size_t>(frame.width) * static_cast<size_t>(frame.height);
            // The encoder reads width x height bytes from the raster whatever the buffer holds, so
            // a 4 x 4 frame must bring exactly 16 indices. Stopping here can leave earlier frames
            // in images; encode then drops them all.
            if (frame.pixels.size() != pixels) {
                return false;
            }
            SavedImage image;
            std::memset(&image, 0, sizeof image);
            image.ImageDesc.Left = frame.left;
            image.ImageDesc.Top = frame.top;
            image.ImageDesc.Width = frame.width;
            image.ImageDesc.Height = frame.height;
            image.ImageDesc.Interlace = frame.interlace;
            image.ImageDesc.ColorMap = makeMap(frame.localMap);
            rasters.emplace_back(frame.pixels.begin(), frame.pixels.end());
            rasters.back().push_back(0);  // never an empty buffer
            image.RasterBits = rasters.back().data();
            extensions.emplace_back();
            for (const Extension& ext : frame.extensions) {
                extensionBytes.emplace_back(ext.bytes.begin(), ext.bytes.end());
                // The extra byte gives an empty block a real address too. It is not written to the
                // file, since the block's length below comes from ext.bytes.
                extensionBytes.back().push_back(0);
                extensions.back().push_back(
                    ExtensionBlock{static_cast<int>(ext.bytes.size()), extensionBytes.back().data(), ext.function});
            }
            // Taken only after the loop, because push_back may move the array of blocks while it
            // grows.
            image.ExtensionBlockCount = static_cast<int>(extensions.back().size());
            image.ExtensionBlocks = extensions.back().empty() ? nullptr : extensions.back().data();
            images.push_back(image);
        }
        return true;
    }
};

}  // namespace

Extension control(int delayCs, int disposal, int transparent) {
    // Disposal goes into bits 2 to 4 and bit 0 says whether the transparent index counts.
    // control(10, 2, 15) gives (2 << 2) | 1 = 9 and so the bytes 9, 10, 0, 15. The delay is stored
    // low byte first: 300 becomes 0x2C, 0x01, and anything above 65535 loses its upper bits.
    const uint8_t flags = static_cast<uint8_t>(((disposal & 0x07) << 2) | (transparent >= 0 ? 1 : 0));
    return Extension{0xF9,
                     {flags, static_cast<uint8_t>(delayCs & 0xFF), static_cast<uint8_t>((delayCs >> 8) & 0xFF),
                      static_cast<uint8_t>(transparent >= 0 ? transparent : 0)}};
}

Frame solidFrame(int left, int top, int width, int height, uint8_t index, std::vector<Extension> extensions) {
    Frame frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), index);
    frame.extensions = std::move(extensions);
    return frame;
}

std::vector<Rgb> colorMap(int bits, const std::vector<Rgb>& palette) {
    // Palette colours beyond 2^bits are dropped. With bits 4 and six colours, entries 6 to 15
    // become the greys 6 to 15.
    std::vector<Rgb> map(size_t{1} << bits);
    for (size_t i = 0; i < map.size(); ++i) {
        const auto grey = static_cast<uint8_t>(i);
        map[i] = i < palette.size() ? palette[i] : Rgb{grey, grey, grey};
    }
    return map;
}

std::vector<uint8_t> encode(const Gif& gif) {
    std::vector<uint8_t> out;
    int error = 0;
    GifFileType* file = EGifOpen(&out, appendToVector, &error);
    if (file == nullptr) {
        return {};
    }
    file->SWidth = gif.width;
    file->SHeight = gif.height;
    file->SColorResolution = 8;
    file->SBackGroundColor = gif.background;
    // Declared in this scope so that it outlives the encoder on both paths: its destructor frees
    // the maps only after EGifSpew or EGifCloseFile is done with them.
    SpewInput input;
    ColorMapObject* globalMap = input.makeMap(gif.globalMap);
    file->SColorMap = globalMap;
    const bool ok = input.addFrames(gif.frames);
    file->ImageCount = static_cast<int>(input.images.size());
    file->SavedImages = input.images.empty() ? nullptr : input.images.data();
    // A successful EGifSpew closes the encoder itself; after a failure it is
    // still ours to close, without letting it free the maps we own.
    if (!ok || EGifSpew(file) == GIF_ERROR) {
        // If the encoder stopped before replacing this pointer with its own copy, it is still our
        // map, and closing would free it a second time. A copy is left in place for the close to
        // free.
        if (file->SColorMap == globalMap) {
            file->SColorMap = nullptr;
        }
        file->SavedImages = nullptr;
        file->ImageCount = 0;
        EGifCloseFile(file, &error);
        // Bytes already written are discarded, so a caller never gets a partial file.
        return {};
    }
    return out;
}

std::vector<uint8_t> shrinkGlobalColorMap(std::vector<uint8_t> bytes, int bits) {
    // The six-byte stamp and the seven-byte screen descriptor come before the table. Byte 10 holds
    // the flags: the top bit says that a global table follows, the low three bits give its size as
    // an exponent less one.
    constexpr size_t kTableStart = 13;
    if (bytes.size() < kTableStart || (bytes[10] & 0x80) == 0) {
        return bytes;
    }
    // Low bits of 7 mean 256 entries, or 768 bytes. Shrinking that to bits 1 keeps 6 bytes and
    // erases offsets 19 to 780.
    const size_t oldSize = 3 * (size_t{1} << ((bytes[10] & 0x07) + 1));
    const size_t newSize = bits > 0 ? 3 * (size_t{1} << bits) : 0;
    // A table cannot grow here, and a file that ends inside its table is returned unchanged.
    if (newSize > oldSize || bytes.size() < kTableStart + oldSize) {
        return bytes;
    }
    bytes.erase(bytes.begin() + static_cast<long>(kTableStart + newSize),
                bytes.begin() + static_cast<long>(kTableStart + oldSize));
    // The size bits must match the bytes left, or a decoder would read image data as colours. 0xF7
    // with bits 1 becomes 0xF0; with bits 0 the presence flag goes as well, leaving 0x70.
    bytes[10] =
        bits > 0 ? static_cast<uint8_t>((bytes[10] & 0xF8) | (bits - 1)) : static_cast<uint8_t>(bytes[10] & 0x78);
    return bytes;
}

bool writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Flushing before the test brings out errors of buffered writes; a failed open also ends up
    // false here.
    return static_cast<bool>(out.flush());
}

FILE* openBytes(const std::vector<uint8_t>& bytes) {
    if (bytes.empty()) {
        // fmemopen wants a non-empty buffer on older C libraries.
        return std::tmpfile();
    }
    // The cast only satisfies fmemopen's signature; a stream opened with "rb" does not write to
    // the buffer.
    return fmemopen(const_cast<uint8_t*>(bytes.data()), bytes.size(), "rb");
}

Gif benchmarkAnimation() {
    Gif gif;
    gif.width = 480;
    gif.height = 720;
    std::vector<Rgb> palette;
    for (int i = 0; i < 256; ++i) {
        palette.push_back(
            Rgb{static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), static_cast<uint8_t>((i * 7) & 0xFF)});
    }
    gif.globalMap = colorMap(8, palette);
    for (int f = 0; f < 60; ++f) {
        Frame frame = solidFrame(0, 0, gif.width, gif.height, 0, {control(10)});
        for (int y = 0; y < gif.height; ++y) {
            for (int x = 0; x < gif.width; ++x) {
                // Bands are 8 pixels wide and step every 16 rows; adding 3 per frame shifts them
                // 24 pixels to the left. The sum reaches 59 + 44 + 177 = 280 in the last frame,
                // which the mask wraps to 24.
                frame.pixels[static_cast<size_t>(y) * gif.width + x] =
                    static_cast<uint8_t>((x / 8 + y / 16 + f * 3) & 0xFF);
            }
        }
        gif.frames.push_back(std::move(frame));
    }
    return gif;
}

Gif demoAnimation() {
    Gif gif;
    gif.width = 64;
    gif.height = 48;
    gif.background = 0;
    gif.globalMap =
        colorMap(4, {{20, 30, 90}, {250, 220, 40}, {220, 40, 40}, {40, 200, 80}, {240, 240, 240}, {60, 80, 160}});
    Frame backdrop = solidFrame(0, 0, 64, 48, 0, {control(10, 1)});
    for (int y = 0; y < 48; y += 2) {
        std::fill(backdrop.pixels.begin() + y * 64, backdrop.pixels.begin() + (y + 1) * 64, uint8_t{5});
    }
    gif.frames.push_back(backdrop);
    // Index 15 lies past the six given colours, so making it transparent takes none of them away.
    constexpr uint8_t kHole = 15;
    for (int step = 0; step < 4; ++step) {
        // Left edges are 4, 16, 28 and 40, so each square starts where the previous one ended.
        Frame square = solidFrame(4 + 12 * step, 18, 12, 12, 2, {control(10, 2, kHole)});
        // First and last pixel of the top and bottom rows of a 12 x 12 raster: 0, 11, 132 and 143.
        for (int corner : {0, 11, 12 * 11, 12 * 12 - 1}) {
            square.pixels[static_cast<size_t>(corner)] = kHole;
        }
        gif.frames.push_back(square);
    }
    gif.frames.push_back(solidFrame(0, 40, 64, 8, 3, {control(20, 3)}));
    gif.frames.push_back(solidFrame(2, 2, 4, 4, 1, {control(0)}));
    return gif;
}

std::vector<std::pair<std::string, std::vector<uint8_t>>> seedFiles() {
    const std::vector<Rgb> map = colorMap(2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    std::vector<std::pair<std::string, std::vector<uint8_t>>> seeds;

    Gif disposals;
    disposals.width = 8;
    disposals.height = 6;
    disposals.background = 3;
    disposals.globalMap = map;
    // The last frame covers columns 6 to 9 and rows 4 to 7, so it reaches past the right and
    // bottom edges of the 8 x 6 canvas.
    disposals.frames = {solidFrame(0, 0, 8, 6, 0, {control(0)}), solidFrame(1, 1, 4, 3, 1, {control(2, 2)}),
                        solidFrame(2, 2, 5, 4, 2, {control(10, 3, 0)}), solidFrame(6, 4, 4, 4, 1, {control(5, 1)})};
    seeds.emplace_back("disposals.gif", encode(disposals));

    Gif transparent;
    transparent.width = 5;
    transparent.height = 5;
    transparent.globalMap = map;
    Frame holes = solidFrame(0, 0, 5, 5, 2, {control(3, 2, 1)});
    // With an odd width, every second index makes a checkerboard: 13 of the 25 pixels become the
    // transparent index 1.
    for (size_t i = 0; i < holes.pixels.size(); i += 2) {
        holes.pixels[i] = 1;
    }
    holes.interlace = true;
    transparent.frames = {holes, solidFrame(1, 1, 3, 3, 0, {control(4, 0, 1)})};
    seeds.emplace_back("transparent-interlaced.gif", encode(transparent));

    // Frame 0 relied on the global map, which is then cut out of the file;
    // frame 1 brings its own. (In this order: giflib's encoder loses track of
    // a local map that is followed by a frame without one.)
    Gif local;
    local.width = 4;
    local.height = 4;
    local.globalMap = map;
    Frame withMap = solidFrame(0, 0, 4, 4, 1, {control(1)});
    withMap.localMap = colorMap(1, {{10, 20, 30}, {40, 50, 60}});
    // The first frame's control block has two bytes instead of the four that control() builds, and
    // its rectangle runs two pixels past the canvas on both axes.
    local.frames = {solidFrame(2, 2, 4, 4, 0, {{0xF9, {0x01, 0x02}}}), withMap};
    seeds.emplace_back("local-map-only.gif", shrinkGlobalColorMap(encode(local), 0));

    Gif shrunk;
    shrunk.width = 3;
    shrunk.height = 3;
    shrunk.background = 200;
    shrunk.globalMap = colorMap(8, {});
    // Index 150 is valid while encoding against 256 entries. Cutting the table to two leaves both
    // this index and background 200 without a colour.
    shrunk.frames = {solidFrame(0, 0, 3, 3, 150, {control(7)})};
    seeds.emplace_back("index-outside-map.gif", shrinkGlobalColorMap(encode(shrunk), 1));
    return seeds;
}

}  // namespace giftest
