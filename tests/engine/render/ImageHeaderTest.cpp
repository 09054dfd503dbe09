// Pictures are checked from their header before they are decoded: a stated
// size over 4096 pixels a side, or a format whose size cannot be read first,
// is refused without the decoder allocating anything for it.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/ImageHeader.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Image;
using engine::ImageFormat;
using engine::ImageHeader;
using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

void put16le(Bytes& b, size_t at, uint32_t v) {
    b[at] = uint8_t(v);
    b[at + 1] = uint8_t(v >> 8);
}

void put32be(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        b[at + i] = uint8_t(v >> (24 - 8 * i));
    }
}

// An SDL surface of w x h in one colour, encoded by save into bytes.
template <typename Save>
Bytes encodeSurface(int w, int h, Save save) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 40, 40, 255));
    Bytes out(size_t(w) * h * 4 + 4096);
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    save(s, rw);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

Bytes png(int w, int h) {
    return encodeSurface(w, h, [](SDL_Surface* s, SDL_RWops* rw) { IMG_SavePNG_RW(s, rw, 0); });
}
Bytes jpeg(int w, int h) {
    return encodeSurface(w, h, [](SDL_Surface* s, SDL_RWops* rw) { IMG_SaveJPG_RW(s, rw, 0, 90); });
}
Bytes bmp(int w, int h) {
    return encodeSurface(w, h, [](SDL_Surface* s, SDL_RWops* rw) { SDL_SaveBMP_RW(s, rw, 0); });
}

// A GIF with a logical screen of sw x sh and one frame of fw x fh, each
// frame pixel colour 0 (the LZW data below encodes one pixel; a larger frame
// is short of data, which only matters to a decoder).
Bytes gif(int sw, int sh, int fw, int fh) {
    Bytes b = {'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0x80, 0, 0, 0, 0, 0, 255, 255, 255};
    put16le(b, 6, sw);
    put16le(b, 8, sh);
    // A comment extension before the frame, to be walked over.
    const Bytes comment = {0x21, 0xFE, 3, 'a', 'd', '!', 0};
    b.insert(b.end(), comment.begin(), comment.end());
    Bytes frame = {0x2C, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3B};
    put16le(frame, 5, fw);
    put16le(frame, 7, fh);
    b.insert(b.end(), frame.begin(), frame.end());
    return b;
}

// A WebP file header of the extended kind stating w x h (no picture data).
Bytes webpHeader(int w, int h) {
    Bytes b(30, 0);
    std::copy_n("RIFF", 4, b.begin());
    std::copy_n("WEBPVP8X", 8, b.begin() + 8);
    b[24] = uint8_t(w - 1);
    b[25] = uint8_t((w - 1) >> 8);
    b[26] = uint8_t((w - 1) >> 16);
    b[27] = uint8_t(h - 1);
    b[28] = uint8_t((h - 1) >> 8);
    b[29] = uint8_t((h - 1) >> 16);
    return b;
}

// The CRC-32 PNG chunks carry (over the chunk type and data).
uint32_t crc32(const uint8_t* p, size_t n) {
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < n; ++i) {
        c ^= p[i];
        for (int k = 0; k < 8; ++k) {
            c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
        }
    }
    return ~c;
}

// A real 8 x 8 PNG whose header is rewritten, with a matching checksum, to
// claim w x h: a decoder would believe it and allocate for the claimed size.
Bytes pngClaiming(uint32_t w, uint32_t h) {
    Bytes b = png(8, 8);
    put32be(b, 16, w);
    put32be(b, 20, h);
    put32be(b, 29, crc32(b.data() + 12, 17));
    return b;
}

TEST(ImageHeaderTest, StatedSizesAreReadAndOnlyThoseWithinTheLimitAreDecoded) {
    struct Case {
        const char* name;
        Bytes bytes;
        ImageFormat format;
        int64_t width;
        int64_t height;
        bool decodes;
    };
    const std::vector<Case> cases = {
        {"png at the limit", png(4096, 1), ImageFormat::Png, 4096, 1, true},
        {"png too wide", png(4097, 1), ImageFormat::Png, 4097, 1, false},
        {"png too tall", png(1, 4097), ImageFormat::Png, 1, 4097, false},
        {"png claiming 100000 x 100000", pngClaiming(100000, 100000), ImageFormat::Png, 100000, 100000, false},
        {"png claiming 2^32 - 1 wide", pngClaiming(0xFFFFFFFFu, 1), ImageFormat::Png, 0xFFFFFFFFll, 1, false},
        {"png claiming 0 x 0", pngClaiming(0, 0), ImageFormat::Png, 0, 0, false},
        {"jpeg at the limit", jpeg(4096, 8), ImageFormat::Jpeg, 4096, 8, true},
        {"jpeg too wide", jpeg(4097, 8), ImageFormat::Jpeg, 4097, 8, false},
        {"bmp", bmp(16, 16), ImageFormat::Bmp, 16, 16, true},
        {"bmp too tall", bmp(1, 4097), ImageFormat::Bmp, 1, 4097, false},
        {"gif", gif(1, 1, 1, 1), ImageFormat::Gif, 1, 1, true},
        {"gif screen too wide", gif(5000, 1, 1, 1), ImageFormat::Gif, 5000, 1, false},
        {"gif frame taller than its screen and the limit", gif(1, 1, 1, 5000), ImageFormat::Gif, 1, 5000, false},
        {"webp claiming 5000 x 1", webpHeader(5000, 1), ImageFormat::Webp, 5000, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(c.bytes.empty());
        ImageHeader header;
        ASSERT_TRUE(engine::readImageHeader(c.bytes.data(), c.bytes.size(), header));
        EXPECT_EQ(header.format, c.format);
        EXPECT_EQ(header.width, c.width);
        EXPECT_EQ(header.height, c.height);

        Image* image = Image::create();
        EXPECT_EQ(image->initWithImageData(c.bytes.data(), c.bytes.size()), c.decodes);
        if (c.decodes) {
            EXPECT_EQ(image->getWidth(), c.width);
            EXPECT_EQ(image->getHeight(), c.height);
        }
    }
}

TEST(ImageHeaderTest, FormatsWithoutAReadableSizeAreRefused) {
    const Bytes full = png(8, 8);
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut inside the png header", std::string(full.begin(), full.begin() + 20)},
        {"jpeg without a frame header", std::string("\xFF\xD8\xFF\xD9", 4)},
        {"netpbm", "P6\n9000 9000\n255\n"},
        {"svg", "<svg xmlns='http://www.w3.org/2000/svg' width='100000' height='100000'/>"},
        {"text", "not a picture at all"},
        {"empty", ""},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        ImageHeader header;
        const auto* data = reinterpret_cast<const uint8_t*>(text.data());
        EXPECT_FALSE(engine::readImageHeader(data, text.size(), header));
        EXPECT_FALSE(Image::create()->initWithImageData(text.data(), text.size()));
    }
}

TEST(ImageHeaderTest, OnlyTheDecoderOfTheCheckedFormatReadsTheBytes) {
    // A lossy WebP header stating 16 x 16 with no zero byte in it (scale bits
    // set, filler elsewhere), then a drawing that states 5000 x 5000. A
    // decoder chosen by sniffing the content takes it for the drawing; the
    // size that was checked must be the size decoded, so the bytes go to the
    // WebP decoder alone, which finds no picture data in them.
    Bytes bytes(30, 0x11);
    std::copy_n("RIFF", 4, bytes.begin());
    std::copy_n("WEBPVP8 ", 8, bytes.begin() + 8);
    const Bytes frame = {0x9D, 0x01, 0x2A, 0x10, 0x40, 0x10, 0x40};  // start code, 16 | scale, 16 | scale
    std::copy(frame.begin(), frame.end(), bytes.begin() + 23);
    const std::string drawing =
        "<svg xmlns='http://www.w3.org/2000/svg' width='5000' height='5000'>"
        "<rect width='5000' height='5000' fill='red'/></svg>";
    bytes.insert(bytes.end(), drawing.begin(), drawing.end());
    ImageHeader header;
    ASSERT_TRUE(engine::readImageHeader(bytes.data(), bytes.size(), header));
    EXPECT_EQ(header.format, ImageFormat::Webp);
    EXPECT_EQ(header.width, 16);
    EXPECT_EQ(header.height, 16);
    Image* image = Image::create();
    EXPECT_FALSE(image->initWithImageData(bytes.data(), bytes.size()))
        << "decoded as " << image->getWidth() << " x " << image->getHeight();
}

TEST(ImageHeaderTest, FilesAreCheckedAsWellSoSpritesOfOversizedFilesAreNotMade) {
    const fs::path dir = fs::temp_directory_path() / ("image-header-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const Bytes& bytes) {
        std::ofstream(dir / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return (dir / name).string();
    };
    const std::string claimed = write("claimed.png", pngClaiming(100000, 100000));
    const std::string fine = write("fine.png", png(8, 8));

    EXPECT_EQ(Image::createWithFile(claimed), nullptr);
    EXPECT_EQ(engine::Sprite::create(claimed), nullptr);
    Image* image = Image::createWithFile(fine);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->getWidth(), 8);
    fs::remove_all(dir);
}

}  // namespace
