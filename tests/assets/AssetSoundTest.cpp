// Every committed sound is accepted by the engine's audio player and decodes,
// in the output format the player opens the device with, to the number of
// frames it was made with. The decoding is SDL_mixer's, the same the player
// uses, so the lengths are counted exactly and without playing anything.
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/audio/AudioPlayer.h"
#include "engine/files/FileUtils.h"

namespace {

class AssetSound : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::FileUtils::getInstance()->setResourceRoot(HUARONG_RESOURCES_DIR);
        engine::AudioPlayer::getInstance();
    }
    static void TearDownTestSuite() { engine::AudioPlayer::destroyInstance(); }

    void SetUp() override {
        int frequency = 0, channels = 0;
        Uint16 format = 0;
        ASSERT_NE(Mix_QuerySpec(&frequency, &format, &channels), 0) << "the player opened no device";
        ASSERT_EQ(frequency, 44100);
        ASSERT_EQ(format, AUDIO_S16SYS);
        ASSERT_EQ(channels, 2);
    }

    struct Decoded {
        bool ok = false;
        size_t frames = 0;    // all decoded frames
        size_t sounding = 0;  // first to last frame that is not silent
    };

    // Decodes the whole file into a chunk in the device's format (16-bit
    // stereo at 44.1 kHz, checked in SetUp) and counts its frames.
    static Decoded decode(const std::string& file) {
        Decoded d;
        Mix_Chunk* chunk = Mix_LoadWAV((std::string(HUARONG_RESOURCES_DIR) + "/" + file).c_str());
        if (chunk == nullptr) {
            return d;
        }
        const auto* s = reinterpret_cast<const int16_t*>(chunk->abuf);
        d.ok = true;
        d.frames = chunk->alen / 4;
        size_t first = d.frames, last = 0;
        for (size_t i = 0; i < d.frames; ++i) {
            if (s[2 * i] != 0 || s[2 * i + 1] != 0) {
                if (first == d.frames)
                    first = i;
                last = i;
            }
        }
        d.sounding = first == d.frames ? 0 : last - first + 1;
        Mix_FreeChunk(chunk);
        return d;
    }
};

struct SoundCase {
    std::string file;
    size_t frames;  // as generated, at 44.1 kHz
};

TEST_F(AssetSound, EffectsDecodeWithTheirLengths) {
    auto* player = engine::AudioPlayer::getInstance();
    const SoundCase effects[] = {
        {"Sound/seBtnTouchAnd.ogg", 5292}, {"Sound/seBlockMoveAnd.ogg", 5733}, {"Sound/seVictoryAnd.ogg", 105840}};
    for (const auto& e : effects) {
        EXPECT_TRUE(player->preloadEffect(e.file)) << e.file;
        Decoded d = decode(e.file);
        ASSERT_TRUE(d.ok) << e.file << ": " << Mix_GetError();
        EXPECT_EQ(d.frames, e.frames) << e.file;
        EXPECT_GT(d.sounding, d.frames / 2) << e.file << " is mostly silence";
    }
}

TEST_F(AssetSound, MusicTracksDecodeWithTheirLengths) {
    auto* player = engine::AudioPlayer::getInstance();
    const SoundCase tracks[] = {
        {"Sound/1.mp3", 1840696}, {"Sound/2.mp3", 1764000}, {"Sound/3.mp3", 1628308}, {"Sound/4.mp3", 1984500}};
    for (const auto& t : tracks) {
        EXPECT_TRUE(player->playMusic(t.file, false)) << t.file;
        player->stopMusic(true);
        Decoded d = decode(t.file);
        ASSERT_TRUE(d.ok) << t.file << ": " << Mix_GetError();
        EXPECT_EQ(d.frames, t.frames) << t.file;
        // No silent lead-in or tail: the track sounds from its first frame to
        // its last.
        EXPECT_EQ(d.sounding, d.frames) << t.file;
        EXPECT_GE(d.frames, 30u * 44100) << t.file;
    }
}

}  // namespace
