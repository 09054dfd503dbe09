/*
 * Checks how GIF frames are combined into pictures: disposal of the previous frame, transparency,
 * the initial background, clipping, and jumping in time. Most tests build a small file with
 * canvas, open it as a movie, fetch frames by index and compare single pixels with the expected
 * colours. The disposal of a frame takes effect when the next frame is drawn, so a test looks for
 * its result in the following picture. Colours are chosen so that painted, cleared and untouched
 * pixels can be told apart.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GifTestSupport.h"

namespace {

using giftest::control;
using giftest::Frame;
using giftest::Gif;
using giftest::kClear;
using giftest::opaque;
using giftest::pixelAt;
using giftest::solidFrame;

// These four are indices into the colour map that canvas and withFourColorMap write, so their
// order must match it and the pixel constants below.
constexpr uint8_t kRed = 0;
constexpr uint8_t kGreen = 1;
constexpr uint8_t kBlue = 2;
constexpr uint8_t kWhite = 3;
constexpr uint8_t kOutsideMap = 100;  // paints nothing once the map has 4 entries

const Rgba kRedPixel = opaque(255, 0, 0);
const Rgba kGreenPixel = opaque(0, 255, 0);
const Rgba kBluePixel = opaque(0, 0, 255);
const Rgba kWhitePixel = opaque(255, 255, 255);

// The map has 2 to the power of 2 entries, in the order of the index constants. White is the
// default background so that a cleared area stands out from the red, green and blue frames.
Gif canvas(int width, int height, std::vector<Frame> frames, int background = kWhite) {
    Gif gif;
    gif.width = width;
    gif.height = height;
    gif.background = background;
    gif.globalMap = giftest::colorMap(2, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    gif.frames = std::move(frames);
    return gif;
}

// Encodes with a 256-entry map so the raster may hold any index, then cuts
// the map down to 4 entries.
std::vector<uint8_t> withFourColorMap(Gif gif) {
    gif.globalMap = giftest::colorMap(8, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}});
    return giftest::shrinkGlobalColorMap(giftest::encode(gif), 2);
}

// Copies the pixels, so that a picture can be compared later whatever the movie draws next. bm
// must not be null and must hold data.
std::vector<Rgba> pixelsOf(const Bitmap* bm) {
    return std::vector<Rgba>(bm->getRGBA(), bm->getRGBA() + bm->getPixelLenth());
}

// next is the frame drawn right after a green one with background disposal; the two colours are
// what must then be seen inside the green area.
struct DisposalCase {
    const char* what;
    Frame next;
    Rgba atCentre;  // pixel (2, 2), painted by the disposed frame
    Rgba atCorner;  // pixel (1, 1), also inside the disposed frame
};

TEST(GifDisposal, BackgroundDisposalClearsUnlessAnOpaqueFrameCoversIt) {
    Frame coveringOpaque = solidFrame(0, 0, 5, 5, kBlue, {control(1)});
    // Element 2 x 5 + 2 is pixel (2, 2). As the cover paints nothing there, that pixel reveals
    // whether the green frame was cleared first.
    coveringOpaque.pixels[2 * 5 + 2] = kOutsideMap;
    Frame coveringTransparent = solidFrame(0, 0, 5, 5, kBlue, {control(1, 0, kWhite)});
    // The same pixel is left out here by transparency instead of by a missing colour.
    coveringTransparent.pixels[2 * 5 + 2] = kWhite;
    const DisposalCase cases[] = {
        // Not cleared first: where the cover paints nothing, the old frame shows.
        {"opaque frame covering it", coveringOpaque, kGreenPixel, kBluePixel},
        // Cleared to the painting colour (the background, frame 0 being opaque).
        {"transparent frame covering it", coveringTransparent, kWhitePixel, kBluePixel},
        {"opaque frame not covering it", solidFrame(0, 0, 2, 2, kBlue, {control(1)}), kWhitePixel, kBluePixel},
    };
    for (const DisposalCase& c : cases) {
        const Gif gif = canvas(
            5, 5,
            {solidFrame(0, 0, 5, 5, kRed, {control(1)}), solidFrame(1, 1, 3, 3, kGreen, {control(1, 2)}), c.next});
        auto movie = giftest::openMovie(withFourColorMap(gif));
        ASSERT_NE(nullptr, movie) << c.what;
        // The green frame is still whole in its own picture; its disposal waits for frame 2.
        EXPECT_EQ(kGreenPixel, pixelAt(movie->getGifFrameByIndex(1).m_bm, 2, 2)) << c.what;
        const Bitmap* bm = movie->getGifFrameByIndex(2).m_bm;
        ASSERT_NE(nullptr, bm) << c.what;
        EXPECT_EQ(c.atCentre, pixelAt(bm, 2, 2)) << c.what;
        EXPECT_EQ(c.atCorner, pixelAt(bm, 1, 1)) << c.what;
        EXPECT_EQ(kBluePixel, pixelAt(bm, 0, 0)) << c.what;
        // The small cover ends at (1, 1), and (4, 4) also lies outside the disposed 3 x 3 area, so
        // red from frame 0 remains. The std::string makes this a comparison of text, not of
        // pointers.
        EXPECT_EQ(c.what == std::string("opaque frame not covering it") ? kRedPixel : kBluePixel, pixelAt(bm, 4, 4))
            << c.what;
    }
}

TEST(GifDisposal, RestorePreviousBringsBackTheCanvasBeforeTheFrame) {
    const Gif gif =
        canvas(5, 5,
               {solidFrame(0, 0, 5, 5, kRed, {control(1)}), solidFrame(1, 1, 2, 2, kGreen, {control(1, 3)}),
                solidFrame(3, 3, 2, 2, kBlue, {control(1, 3)}), solidFrame(0, 0, 1, 1, kWhite, {control(1, 3, kGreen)}),
                solidFrame(4, 0, 1, 1, kGreen, {control(1)})});
    auto movie = giftest::openMovie(gif);
    ASSERT_NE(nullptr, movie);
    const Bitmap* bm = movie->getGifFrameByIndex(1).m_bm;
    EXPECT_EQ(kGreenPixel, pixelAt(bm, 1, 1));
    bm = movie->getGifFrameByIndex(2).m_bm;
    // Frame 1 has been undone before frame 2 draws. With several such frames in a row, each one
    // must return to the red canvas and not to a picture that still holds its predecessor.
    EXPECT_EQ(kRedPixel, pixelAt(bm, 1, 1));
    EXPECT_EQ(kBluePixel, pixelAt(bm, 3, 3));
    bm = movie->getGifFrameByIndex(3).m_bm;
    EXPECT_EQ(kRedPixel, pixelAt(bm, 3, 3));
    EXPECT_EQ(kWhitePixel, pixelAt(bm, 0, 0));
    bm = movie->getGifFrameByIndex(4).m_bm;
    EXPECT_EQ(kRedPixel, pixelAt(bm, 0, 0));
    EXPECT_EQ(kGreenPixel, pixelAt(bm, 4, 0));
    // Frames 1 and 2 painted in these rows, and by now both must have left no trace.
    for (uint32_t y = 1; y < 5; ++y) {
        for (uint32_t x = 0; x < 5; ++x) {
            EXPECT_EQ(kRedPixel, pixelAt(bm, x, y)) << x << "," << y;
        }
    }
}

TEST(GifCompositing, JumpingToAFrameGivesThePictureThatSteppingGives) {
    // Mixes the three disposal kinds with transparency and overlaps. Frame 4 also hangs over the
    // edges: 4 + 3 is more than 6 columns and 3 + 3 more than 5 rows.
    const Gif mixed =
        canvas(6, 5,
               {solidFrame(0, 0, 6, 5, kRed, {control(2)}), solidFrame(1, 1, 3, 3, kGreen, {control(2, 2)}),
                solidFrame(2, 0, 4, 2, kBlue, {control(2, 3, kGreen)}), solidFrame(0, 2, 3, 3, kWhite, {control(2, 3)}),
                solidFrame(4, 3, 3, 3, kGreen, {control(2, 2, kRed)}), solidFrame(0, 0, 2, 2, kBlue, {control(2, 1)})});
    std::vector<std::vector<uint8_t>> files = {giftest::encode(mixed)};
    for (const auto& seed : giftest::seedFiles()) {
        files.push_back(seed.second);
    }
    for (size_t f = 0; f < files.size(); ++f) {
        auto stepped = giftest::openMovie(files[f]);
        ASSERT_NE(nullptr, stepped) << "file " << f;
        std::vector<std::vector<Rgba>> pictures;
        std::vector<unsigned int> ends;
        unsigned int elapsed = 0;
        for (int i = 0; i < stepped->getGifCount(); ++i) {
            const GifFrame frame = stepped->getGifFrameByIndex(static_cast<unsigned int>(i));
            ASSERT_NE(nullptr, frame.m_bm);
            pictures.push_back(pixelsOf(frame.m_bm));
            // The duration is added before the time is stored, so ends holds the moment each frame
            // finishes. In the first file every frame lasts 20 ms, giving 20, 40 and so on up to
            // 120.
            elapsed += frame.m_frameData.m_duration;
            ends.push_back(elapsed);
        }
        for (size_t i = 0; i < pictures.size(); ++i) {
            // A new movie for every jump has no earlier picture to build on, so setTime must
            // compose the preceding frames itself. A time equal to a frame's end still belongs to
            // that frame: 20 shows frame 0, not frame 1.
            auto jumped = giftest::openMovie(files[f]);
            jumped->setTime(ends[i]);
            ASSERT_NE(nullptr, jumped->bitmap());
            EXPECT_EQ(pictures[i], pixelsOf(jumped->bitmap())) << "file " << f << " frame " << i;
            // Going back from the last frame redraws from the first one.
            stepped->setTime(ends[i]);
            EXPECT_EQ(pictures[i], pixelsOf(stepped->bitmap())) << "file " << f << " frame " << i << " replayed";
        }
    }
}

TEST(GifCompositing, FirstFrameErasesToTheBackgroundOnlyWhenOpaque) {
    // An opaque first frame in a file with a global map: the canvas starts as
    // the background colour.
    auto opaqueFirst = giftest::openMovie(canvas(3, 3, {solidFrame(1, 1, 1, 1, kRed, {control(1)})}, kBlue));
    ASSERT_NE(nullptr, opaqueFirst);
    const Bitmap* bm = opaqueFirst->bitmap();
    ASSERT_NE(nullptr, bm);
    // The frame covers just (1, 1), so the blue here can come only from the initial erase.
    EXPECT_EQ(kBluePixel, pixelAt(bm, 0, 0));
    EXPECT_EQ(kRedPixel, pixelAt(bm, 1, 1));

    // A transparent first frame starts from (0, 0, 0, 0), whatever another
    // movie painted before.
    auto transparentFirst = giftest::openMovie(canvas(
        3, 3,
        {solidFrame(1, 1, 1, 1, kRed, {control(1, 0, kWhite)}), solidFrame(0, 0, 2, 2, kGreen, {control(1, 2, kWhite)}),
         solidFrame(2, 2, 1, 1, kRed, {control(1, 0, kWhite)})},
        kBlue));
    ASSERT_NE(nullptr, transparentFirst);
    bm = transparentFirst->getGifFrameByIndex(0).m_bm;
    EXPECT_EQ(kClear, pixelAt(bm, 0, 0));
    EXPECT_EQ(kRedPixel, pixelAt(bm, 1, 1));
    // Background disposal paints with the same per-movie colour.
    bm = transparentFirst->getGifFrameByIndex(2).m_bm;
    // Frame 1 covered both pixels and was disposed to the clear colour, although the file names
    // blue as background. The red that frame 0 put at (1, 1) is gone too, since this disposal
    // clears and does not restore.
    EXPECT_EQ(kClear, pixelAt(bm, 0, 0));
    EXPECT_EQ(kClear, pixelAt(bm, 1, 1));
    EXPECT_EQ(kRedPixel, pixelAt(bm, 2, 2));

    // No global map: nothing to take a background from.
    Gif localOnly = canvas(2, 2, {solidFrame(0, 0, 1, 1, 1, {control(1)})});
    localOnly.globalMap.clear();
    localOnly.frames[0].localMap = giftest::colorMap(1, {{9, 8, 7}, {1, 2, 3}});
    auto noGlobal = giftest::openMovie(localOnly);
    ASSERT_NE(nullptr, noGlobal);
    // The first frame is opaque, so it is the absent global map alone that leaves this pixel
    // clear.
    EXPECT_EQ(kClear, pixelAt(noGlobal->bitmap(), 1, 1));
    EXPECT_EQ(opaque(1, 2, 3), pixelAt(noGlobal->bitmap(), 0, 0));
}

TEST(GifCompositing, FramesAreClippedAtTheRightAndBottomEdges) {
    // Frame 1 starts at (2, 1) and is 4 x 4 on a 4 x 4 screen: only its
    // top-left 2 x 3 pixels land on the canvas.
    Frame overhanging = solidFrame(2, 1, 4, 4, 0, {control(1, 2)});
    // Every raster pixel gets an index of its own, 10 to 25, so a pixel taken from the wrong row
    // or column shows up as a different grey.
    for (size_t i = 0; i < overhanging.pixels.size(); ++i) {
        overhanging.pixels[i] = static_cast<uint8_t>(10 + i);
    }
    Gif gif;
    gif.width = 4;
    gif.height = 4;
    gif.background = 1;
    gif.globalMap = giftest::colorMap(8, {{0, 0, 0}, {0, 0, 255}});
    gif.frames = {solidFrame(0, 0, 4, 4, 1, {control(1)}), overhanging, solidFrame(4, 0, 2, 2, 0, {control(1)}),
                  solidFrame(0, 4, 2, 2, 0, {control(1)})};
    auto movie = giftest::openMovie(gif);
    ASSERT_NE(nullptr, movie);
    const Bitmap* bm = movie->getGifFrameByIndex(1).m_bm;
    ASSERT_NE(nullptr, bm);
    const Rgba background = opaque(0, 0, 255);
    for (uint32_t y = 0; y < 4; ++y) {
        for (uint32_t x = 0; x < 4; ++x) {
            Rgba expected = background;
            if (x >= 2 && y >= 1) {
                // Raster rows are 4 wide even though 2 pixels are drawn.
                const auto grey = static_cast<uint8_t>(10 + (y - 1) * 4 + (x - 2));
                // Unnamed map entries are the grey of their index. Pixel (3, 2) expects 10 + 1 x 4
                // + 1 = 15; stepping by the 2 visible columns would give 13.
                expected = opaque(grey, grey, grey);
            }
            EXPECT_EQ(expected, pixelAt(bm, x, y)) << x << "," << y;
        }
    }
    // Its disposal clears only the part that was drawn; frames starting at
    // the right or bottom edge draw nothing.
    const std::vector<Rgba> cleared(16, background);
    // Frames 2 and 3 use index 0, which is black, so any pixel they drew would stand out on the
    // blue canvas.
    EXPECT_EQ(cleared, pixelsOf(movie->getGifFrameByIndex(2).m_bm));
    EXPECT_EQ(cleared, pixelsOf(movie->getGifFrameByIndex(3).m_bm));
}

}  // namespace
