// The machinery of the asset generators that the committed files alone would
// not show going wrong: sheet packing, the MP3 gapless tag, and loops that are
// circular before and after their effects.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Encoders.h"
#include "Packer.h"
#include "Score.h"
#include "Synth.h"

namespace fs = std::filesystem;

namespace {

art::Surface solid(int w, int h, double shade) {
    art::Surface s = art::newSurface(w, h);
    art::Context c = art::draw(s.get());
    cairo_set_source_rgba(c.get(), shade, 1 - shade, 0.5, 1);
    cairo_paint(c.get());
    return s;
}

uint32_t pixel(cairo_surface_t* s, int x, int y) {
    cairo_surface_flush(s);
    uint32_t v;
    std::memcpy(&v, cairo_image_surface_get_data(s) + y * cairo_image_surface_get_stride(s) + x * 4, 4);
    return v;
}

TEST(SheetPacker, PlacesEveryFrameApartWithItsOwnPixels) {
    std::vector<art::Frame> frames;
    const int sizes[][2] = {{100, 100}, {100, 200}, {200, 100}, {200, 200}, {34, 48}, {480, 720}, {7, 3}};
    for (int i = 0; i < 7; ++i) {
        frames.push_back({"f" + std::to_string(i), solid(sizes[i][0], sizes[i][1], i / 7.0)});
    }
    art::PackedSheet sheet;
    std::string error;
    ASSERT_TRUE(art::packSheet(frames, sheet, error)) << error;
    int tw = art::widthOf(sheet.texture.get()), th = art::heightOf(sheet.texture.get());
    ASSERT_EQ(sheet.placements.size(), frames.size());
    for (size_t i = 0; i < frames.size(); ++i) {
        const art::Placement& p = sheet.placements[i];
        EXPECT_EQ(p.name, frames[i].name);
        EXPECT_EQ(p.w, sizes[i][0]);
        EXPECT_EQ(p.h, sizes[i][1]);
        // At least one pixel of margin to the texture's edge and to every other frame.
        EXPECT_GE(p.x, 1);
        EXPECT_GE(p.y, 1);
        EXPECT_LE(p.x + p.w + 1, tw);
        EXPECT_LE(p.y + p.h + 1, th);
        for (size_t j = 0; j < i; ++j) {
            const art::Placement& q = sheet.placements[j];
            bool apart = p.x + p.w + 2 <= q.x || q.x + q.w + 2 <= p.x || p.y + p.h + 2 <= q.y || q.y + q.h + 2 <= p.y;
            EXPECT_TRUE(apart) << p.name << " and " << q.name;
        }
        // Corners of the frame hold the frame's own colour.
        uint32_t expected = pixel(frames[i].picture.get(), 0, 0);
        EXPECT_EQ(pixel(sheet.texture.get(), p.x, p.y), expected) << p.name;
        EXPECT_EQ(pixel(sheet.texture.get(), p.x + p.w - 1, p.y + p.h - 1), expected) << p.name;
    }
}

TEST(SheetPacker, RefusesRepeatedNamesAndOversizedSets) {
    std::vector<art::Frame> twice;
    twice.push_back({"a.png", solid(10, 10, 0)});
    twice.push_back({"a.png", solid(10, 10, 1)});
    art::PackedSheet sheet;
    std::string error;
    EXPECT_FALSE(art::packSheet(twice, sheet, error));
    EXPECT_NE(error.find("a.png"), std::string::npos);

    std::vector<art::Frame> huge;
    huge.push_back({"big.png", solid(2100, 10, 0)});
    EXPECT_FALSE(art::packSheet(huge, sheet, error));
}

// A short circular test tone: a sine whose period divides the loop length.
snd::Stereo tone(size_t frames) {
    snd::Stereo s(frames);
    for (size_t i = 0; i < frames; ++i) {
        s.l[i] = 0.4 * std::sin(2 * M_PI * 441.0 * static_cast<double>(i) / snd::kRate);
        s.r[i] = s.l[i];
    }
    return s;
}

TEST(LoopMp3, TagCarriesTheContextSoGaplessDecodersReturnTheBareLoop) {
    fs::path path = fs::temp_directory_path() / ("huarong-generator-test-" + std::to_string(::getpid()) + ".mp3");
    const int before = 2304, after = 1728;
    ASSERT_TRUE(snd::writeLoopMp3(path.string(), tone(44100), 4, before, after));
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    fs::remove(path);

    snd::LameTag tag;
    ASSERT_TRUE(snd::readLameTag(bytes, tag));
    // The encoder's own delay is 576 samples at this rate; the context adds to it.
    EXPECT_EQ(tag.delay, 576 + before);
    EXPECT_GE(tag.padding, after);
    EXPECT_LE(tag.padding, after + 1152 + 576);
    EXPECT_EQ(tag.crc, snd::lameCrc16(&bytes[tag.frameStart], tag.offset + 34 - tag.frameStart));

    // Rewriting keeps the CRC right; values beyond 12 bits are refused.
    ASSERT_TRUE(snd::setLameDelayPadding(bytes, 1000, 2000));
    ASSERT_TRUE(snd::readLameTag(bytes, tag));
    EXPECT_EQ(tag.delay, 1000);
    EXPECT_EQ(tag.padding, 2000);
    EXPECT_EQ(tag.crc, snd::lameCrc16(&bytes[tag.frameStart], tag.offset + 34 - tag.frameStart));
    EXPECT_FALSE(snd::setLameDelayPadding(bytes, 4096, 0));
    std::vector<uint8_t> notMp3(400, 0);
    EXPECT_FALSE(snd::readLameTag(notMp3, tag));
}

TEST(CircularLoop, NoteTailsAndReverbWrapIntoTheStart) {
    snd::Song song;
    song.bpm = 120;
    song.beatsPerBar = 4;
    song.bars = 8;  // sixteen seconds: far longer than the reverb's memory
    song.echoFeedback = 0;
    snd::Part bell;
    bell.instrument = snd::Instrument::Bell;
    bell.notes = snd::notes("r:31.5 C5:0.5");  // rings on past the end of the loop
    bell.reverbSend = 0.5;
    song.parts = {bell};
    snd::Stereo loop = snd::renderLoop(song);
    ASSERT_EQ(loop.frames(), 16u * 44100u);
    // Only the wrapped tail can sound in the first beat.
    double early = 0;
    for (size_t i = 0; i < 22050; ++i) early = std::max(early, std::fabs(loop.l[i]));
    EXPECT_GT(early, 1e-3);
    // The join is as smooth as any other step: no jump between the last frame and the first.
    double worstStep = 0;
    for (size_t i = 1; i < loop.frames(); ++i) worstStep = std::max(worstStep, std::fabs(loop.l[i] - loop.l[i - 1]));
    EXPECT_LE(std::fabs(loop.l[0] - loop.l[loop.frames() - 1]), worstStep);

    // The circular reverb is the reverb's steady state: a third pass gives the same signal.
    snd::ReverbSettings rs;
    snd::Stereo wet = snd::circularReverb(loop, rs);
    snd::Stereo thrice(loop.frames() * 3);
    for (size_t k = 0; k < 3; ++k)
        for (size_t i = 0; i < loop.frames(); ++i) {
            thrice.l[k * loop.frames() + i] = loop.l[i];
            thrice.r[k * loop.frames() + i] = loop.r[i];
        }
    snd::Stereo steady = snd::oneShotReverb(thrice, rs, 0);
    double diff = 0;
    for (size_t i = 0; i < loop.frames(); ++i)
        diff = std::max(diff, std::fabs(steady.l[2 * loop.frames() + i] - wet.l[i]));
    EXPECT_LT(diff, 1e-6);
}

}  // namespace
