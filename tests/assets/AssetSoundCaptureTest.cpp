// The engine's audio player really sends every committed sound to the device
// for its whole length: its output is captured with SDL's disk audio driver,
// run faster than real time, and the sounding span of each sound played once
// is compared with that of the sound decoded in memory. The capture follows
// the mixer thread in real time, so this suite runs on its own (RUN_SERIAL)
// and its waits are deadlines only to fail.
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/AudioPlayer.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;

namespace {

constexpr double kRate = 44100;
constexpr uintmax_t kFrameBytes = 4;  // 16-bit stereo

// First to last frame that is not silent, in frames; 0 when all is silent.
size_t soundingFrames(const int16_t* s, size_t frames) {
    size_t first = frames, last = 0;
    for (size_t i = 0; i < frames; ++i) {
        if (s[2 * i] != 0 || s[2 * i + 1] != 0) {
            if (first == frames)
                first = i;
            last = i;
        }
    }
    return first == frames ? 0 : last - first + 1;
}

class AssetSoundCapture : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        capture_ = fs::temp_directory_path() / ("huarong-asset-sound-" + std::to_string(::getpid()) + ".raw");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", capture_.c_str(), 1);
        setenv("SDL_DISKAUDIODELAY", "0", 1);  // mix as fast as possible
        engine::FileUtils::getInstance()->setResourceRoot(HUARONG_RESOURCES_DIR);
        engine::AudioPlayer::getInstance();
    }
    static void TearDownTestSuite() {
        engine::AudioPlayer::destroyInstance();
        fs::remove(capture_);
    }

    static uintmax_t capturedBytes() {
        std::error_code ec;
        uintmax_t n = fs::file_size(capture_, ec);
        return ec ? 0 : n;
    }

    static std::vector<int16_t> readCapture(uintmax_t from, uintmax_t end) {
        std::ifstream in(capture_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> s(static_cast<size_t>((end - from) / 2));
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
        s.resize(static_cast<size_t>(in.gcount()) / 2);
        return s;
    }

    // Waits until `playing` turns false and a further second of output has
    // been written; returns the sounding span, in frames, of what was written
    // since `from`. The waits end at a minute only to report a hang.
    template <typename Playing>
    static size_t capturedSoundingFrames(uintmax_t from, Playing playing) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (playing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_FALSE(playing()) << "still playing after a minute";
        uintmax_t end = capturedBytes() + static_cast<uintmax_t>(kRate) * kFrameBytes;
        while (capturedBytes() < end && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_GE(capturedBytes(), end) << "the capture stopped growing";
        std::vector<int16_t> s = readCapture(from, end);
        return soundingFrames(s.data(), s.size() / 2);
    }

    // The sounding span, in frames, of the file decoded in memory in the
    // device's format.
    static size_t decodedSoundingFrames(const std::string& file) {
        Mix_Chunk* chunk = Mix_LoadWAV((std::string(HUARONG_RESOURCES_DIR) + "/" + file).c_str());
        if (chunk == nullptr) {
            ADD_FAILURE() << file << ": " << Mix_GetError();
            return 0;
        }
        size_t n = soundingFrames(reinterpret_cast<const int16_t*>(chunk->abuf), chunk->alen / kFrameBytes);
        Mix_FreeChunk(chunk);
        return n;
    }

    static fs::path capture_;
};

fs::path AssetSoundCapture::capture_;

// Mixing may round the quietest samples of a fade to silence; a hundredth of
// a second is far below any length a truncated or resampled sound would have.
constexpr double kToleranceFrames = 0.01 * kRate;

TEST_F(AssetSoundCapture, EverySoundIsPlayedForItsLength) {
    auto* player = engine::AudioPlayer::getInstance();
    ASSERT_EQ(player->getDriverName(), "disk");
    for (const char* file : {"Sound/seBtnTouchAnd.ogg", "Sound/seBlockMoveAnd.ogg", "Sound/seVictoryAnd.ogg"}) {
        size_t decoded = decodedSoundingFrames(file);
        uintmax_t from = capturedBytes() & ~(kFrameBytes - 1);
        unsigned int id = player->playEffect(file);
        ASSERT_NE(id, 0u) << file;
        size_t played = capturedSoundingFrames(from, [&] { return player->isEffectPlaying(id); });
        EXPECT_NEAR(static_cast<double>(played), static_cast<double>(decoded), kToleranceFrames) << file;
    }
    for (const char* file : {"Sound/1.mp3", "Sound/2.mp3", "Sound/3.mp3", "Sound/4.mp3"}) {
        size_t decoded = decodedSoundingFrames(file);
        uintmax_t from = capturedBytes() & ~(kFrameBytes - 1);
        ASSERT_TRUE(player->playMusic(file, false)) << file;
        size_t played = capturedSoundingFrames(from, [&] { return player->isMusicPlaying(); });
        EXPECT_NEAR(static_cast<double>(played), static_cast<double>(decoded), kToleranceFrames) << file;
    }
}

}  // namespace
