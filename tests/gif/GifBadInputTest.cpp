/*
 * Feeds damaged, oversized and odd GIF files to the movie class and checks which are refused and
 * which still give a defined picture. Most tests adjust smallAnimation, encode it to bytes and
 * open it with openMovie, where a null result means refusal. A file that cannot be read through to
 * its end, or whose screen or frame is too large, is refused as a whole. Frames that lie outside
 * the screen or name colours missing from the map are accepted and leave those pixels as they
 * were.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "GifTestSupport.h"
#include "Utils/Gif/GifUtils.h"

namespace {

using giftest::control;
using giftest::Gif;
using giftest::kClear;
using giftest::opaque;
using giftest::pixelAt;
using giftest::solidFrame;

// Three frames on a 4 x 3 screen: red over the whole canvas, a green 2 x 2 at (1, 1) with
// background disposal and transparent index 3, and a white pixel at (0, 0). Tests change frames by
// position, so their order and indices matter.
Gif smallAnimation() {
    Gif gif;
    gif.width = 4;
    gif.height = 3;
    gif.background = 2;
    gif.globalMap = giftest::colorMap(2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    gif.frames = {solidFrame(0, 0, 4, 3, 0, {control(5)}), solidFrame(1, 1, 2, 2, 1, {control(5, 2, 3)}),
                  solidFrame(0, 0, 1, 1, 3, {control(5)})};
    return gif;
}

TEST(GifBadInput, EveryTruncationOfAFileIsRefused) {
    const std::vector<uint8_t> full = giftest::encode(smallAnimation());
    // The complete file must open first, otherwise the refusals below would prove nothing about
    // truncation.
    ASSERT_NE(nullptr, giftest::openMovie(full));
    for (size_t length = 0; length < full.size(); ++length) {
        const std::vector<uint8_t> prefix(full.begin(), full.begin() + static_cast<long>(length));
        EXPECT_EQ(nullptr, giftest::openMovie(prefix)) << "first " << length << " bytes";
    }
}

TEST(GifBadInput, FilesGiflibCannotReadGiveNoMovie) {
    Gif noFrames = smallAnimation();
    noFrames.frames.clear();
    Gif zeroWidth = smallAnimation();
    // One bad frame among good ones is enough for refusal, whether it comes last, as here, or
    // first, as in zeroHeight.
    zeroWidth.frames.push_back(solidFrame(0, 0, 0, 2, 1));
    Gif zeroHeight = smallAnimation();
    zeroHeight.frames.insert(zeroHeight.frames.begin(), solidFrame(1, 1, 3, 0, 1));
    const char pngBytes[] = "\x89PNG\r\n\x1a\n\0\0\0\rIHDR";
    const char junkBytes[] = "GIF89a\x04\x00\x03\x00\xf0\x00\x00garbage-after-header";
    // Both arrays contain zero bytes, so the length is passed explicitly; the - 1 drops the
    // terminator that the literal adds.
    const std::string png(pngBytes, sizeof pngBytes - 1);
    const std::string junk(junkBytes, sizeof junkBytes - 1);
    const std::vector<std::pair<std::string, std::vector<uint8_t>>> cases = {
        {"no frames", giftest::encode(noFrames)},
        {"zero-width frame", giftest::encode(zeroWidth)},
        {"zero-height frame", giftest::encode(zeroHeight)},
        {"PNG header", std::vector<uint8_t>(png.begin(), png.end())},
        {"junk after a GIF header", std::vector<uint8_t>(junk.begin(), junk.end())},
    };
    for (const auto& c : cases) {
        // An empty result means the encoder failed, and its refusal would say nothing about the
        // case.
        ASSERT_FALSE(c.second.empty()) << c.first;
        EXPECT_EQ(nullptr, giftest::openMovie(c.second)) << c.first;
    }
    EXPECT_EQ(nullptr, GIFMovie::create(nullptr));
    // A movie whose init failed must still answer every query below with an empty result.
    GIFMovie movie;
    EXPECT_FALSE(movie.init("/nonexistent/ad.gif"));
    EXPECT_EQ(0, movie.getGifCount());
    EXPECT_EQ(nullptr, movie.bitmap());
    EXPECT_EQ(nullptr, movie.getGifFrameByIndex(0).m_bm);
    EXPECT_EQ(0u, movie.duration());
    EXPECT_FALSE(movie.setTime(5));  // no division by a zero duration either
}

TEST(GifBadInput, ScreensAndFramesLargerThanTheLimitAreRefused) {
    // A side of 4097 is refused for screen and frame alike, while the 4096 cases pass. The frame
    // limit is separate from the screen size: a 4096 x 1 frame on a 4 x 4 screen is accepted and
    // clipped.
    const struct {
        int screenWidth, screenHeight, frameWidth, frameHeight;
        bool accepted;
    } cases[] = {
        {4096, 1, 1, 1, true},       {1, 4096, 1, 1, true}, {4097, 1, 1, 1, false}, {1, 4097, 1, 1, false},
        {65535, 65535, 1, 1, false}, {4, 4, 4096, 1, true}, {4, 4, 4097, 1, false}, {4, 4, 1, 4097, false},
    };
    for (const auto& c : cases) {
        Gif gif;
        gif.width = c.screenWidth;
        gif.height = c.screenHeight;
        gif.globalMap = giftest::colorMap(1, {});
        gif.frames = {solidFrame(0, 0, c.frameWidth, c.frameHeight, 1)};
        const std::vector<uint8_t> bytes = giftest::encode(gif);
        ASSERT_FALSE(bytes.empty());
        auto movie = giftest::openMovie(bytes);
        EXPECT_EQ(c.accepted, movie != nullptr)
            << c.screenWidth << "x" << c.screenHeight << " frame " << c.frameWidth << "x" << c.frameHeight;
        if (movie) {
            ASSERT_NE(nullptr, movie->bitmap());
            // The map above names no colours, and unnamed entries come out as the grey of their
            // own index, so index 1 reads (1, 1, 1).
            EXPECT_EQ(opaque(1, 1, 1), pixelAt(movie->bitmap(), 0, 0));
        }
    }
}

TEST(GifBadInput, FramesOutsideTheScreenDrawNothing) {
    Gif gif = smallAnimation();
    // Frames 1 and 2 start exactly one past the right and bottom edges, frame 3 far beyond both.
    // Frame 2 also asks for background disposal, which must clear nothing, so frame 3 still shows
    // all red.
    gif.frames = {solidFrame(0, 0, 4, 3, 0, {control(5)}), solidFrame(4, 0, 3, 3, 1, {control(5)}),
                  solidFrame(0, 3, 4, 1, 1, {control(5, 2)}), solidFrame(9000, 9000, 2, 2, 1, {control(5)})};
    auto movie = giftest::openMovie(gif);
    ASSERT_NE(nullptr, movie);
    for (unsigned int i = 0; i < 4; ++i) {
        const Bitmap* bm = movie->getGifFrameByIndex(i).m_bm;
        ASSERT_NE(nullptr, bm);
        for (uint32_t y = 0; y < 3; ++y) {
            for (uint32_t x = 0; x < 4; ++x) {
                EXPECT_EQ(opaque(255, 0, 0), pixelAt(bm, x, y)) << "frame " << i;
            }
        }
    }
}

TEST(GifBadInput, FramesWithoutAColorMapAreSkipped) {
    Gif gif = smallAnimation();
    gif.frames[2].localMap = giftest::colorMap(1, {{7, 7, 7}, {1, 2, 3}});
    // The local map has two entries, so this frame's single pixel moves from index 3 to index 1,
    // which is (1, 2, 3).
    gif.frames[2].pixels.assign(1, 1);
    auto movie = giftest::openMovie(giftest::shrinkGlobalColorMap(giftest::encode(gif), 0));
    ASSERT_NE(nullptr, movie);
    ASSERT_EQ(3, movie->getGifCount());
    // Frames 0 and 1 relied on the removed map: the canvas stays as erased.
    const Bitmap* bm = movie->getGifFrameByIndex(1).m_bm;
    ASSERT_NE(nullptr, bm);
    EXPECT_EQ(kClear, pixelAt(bm, 1, 1));
    bm = movie->getGifFrameByIndex(2).m_bm;
    EXPECT_EQ(opaque(1, 2, 3), pixelAt(bm, 0, 0));
    EXPECT_EQ(kClear, pixelAt(bm, 3, 2));
}

TEST(GifBadInput, IndicesOutsideTheMapLeaveThePixelUnchanged) {
    Gif gif = smallAnimation();
    gif.background = 77;  // also outside the 4-entry map
    // 256 entries let the encoder write index 200; the map is cut to 4 entries afterwards in the
    // encoded bytes.
    gif.globalMap = giftest::colorMap(8, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    gif.frames = {solidFrame(1, 0, 3, 3, 1, {control(5)}), solidFrame(0, 0, 4, 3, 200, {control(5)})};
    gif.frames[1].pixels[0] = 2;
    auto movie = giftest::openMovie(giftest::shrinkGlobalColorMap(giftest::encode(gif), 2));
    ASSERT_NE(nullptr, movie);
    const Bitmap* bm = movie->getGifFrameByIndex(1).m_bm;
    ASSERT_NE(nullptr, bm);
    EXPECT_EQ(opaque(0, 0, 255), pixelAt(bm, 0, 0));  // the one index inside the map
    EXPECT_EQ(kClear, pixelAt(bm, 0, 1));             // no background colour to erase with
    EXPECT_EQ(opaque(0, 255, 0), pixelAt(bm, 1, 1));  // frame 0 shows through
}

TEST(GifBadInput, ShortControlBlocksCarryNoTransparency) {
    Gif gif = smallAnimation();
    // Flag bit set and index 1 named, but the block is 3 bytes long.
    gif.frames[1].extensions = {{0xF9, {0x09, 0x05, 0x00}}};
    auto movie = giftest::openMovie(gif);
    ASSERT_NE(nullptr, movie);
    const GifFrame frame = movie->getGifFrameByIndex(1);
    ASSERT_NE(nullptr, frame.m_bm);
    EXPECT_EQ(opaque(0, 255, 0), pixelAt(frame.m_bm, 1, 1));
    // The delay bytes 0x05 0x00 are still used: 5 hundredths of a second are 50 ms.
    EXPECT_EQ(50u, frame.m_frameData.m_duration);
}

TEST(GifBadInput, FrameIndexOutOfRangeGivesTheDefaultFrame) {
    auto movie = giftest::openMovie(smallAnimation());
    ASSERT_NE(nullptr, movie);
    // The valid indices are 0 to 2, so 3 is the first one past the end.
    for (unsigned int index : {3u, 4u, 0xFFFFFFFFu}) {
        const GifFrame frame = movie->getGifFrameByIndex(index);
        EXPECT_EQ(nullptr, frame.m_bm);
        EXPECT_EQ(0xFFFFFFFFu, frame.m_frameData.m_index);
        EXPECT_EQ(0xFFFFFFFFu, frame.m_frameData.m_duration);
    }
    // Nothing was drawn: the next frame in range still starts from frame 0.
    EXPECT_EQ(opaque(255, 0, 0), pixelAt(movie->getGifFrameByIndex(0).m_bm, 0, 0));
}

TEST(GifBadInput, CreateClosesTheFileOnEveryPath) {
    char path[] = "/tmp/gif-close-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ::close(fd);
    for (const std::vector<uint8_t>& bytes : {giftest::encode(smallAnimation()), std::vector<uint8_t>{'G', 'I', 'F'}}) {
        ASSERT_TRUE(giftest::writeFile(path, bytes));
        FILE* file = GifUtils::openFile(path);
        ASSERT_NE(nullptr, file);
        // The number has to be taken before create, which closes the file. Nothing may open
        // another file before the fcntl check, or the number could be in use again.
        const int descriptor = fileno(file);
        std::unique_ptr<GIFMovie> movie(GIFMovie::create(file));
        // The 3-byte file is the refused case, so closing is checked on both success and failure.
        EXPECT_EQ(bytes.size() > 3, movie != nullptr);
        // The descriptor is free again once create has returned.
        EXPECT_EQ(-1, fcntl(descriptor, F_GETFD));
    }
    std::remove(path);
}

}  // namespace
