// Every committed sound decodes through the engine's audio player and lasts
// as long as it was made: the player's output is captured with SDL's disk
// audio driver, run faster than real time, and measured. A music track is
// played once and its sounding span measured; an effect, whose faded tail is
// silent, is played looping and the distance between its repeated onsets is
// its decoded length.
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

class AssetSound : public ::testing::Test {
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

    // Waits (in wall time, the disk driver being fast) until `playing` turns
    // false and a further second of output has been written; returns the
    // length in seconds of the sounding span written since `from`.
    template <typename Playing>
    static double soundingSeconds(uintmax_t from, Playing playing) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (playing() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_FALSE(playing()) << "still playing after a minute";
        uintmax_t end = capturedBytes() + static_cast<uintmax_t>(kRate * 4);
        while (capturedBytes() < end && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::vector<int16_t> s = readCapture(from, end);
        size_t frames = s.size() / 2;
        size_t first = frames, last = 0;
        for (size_t i = 0; i < frames; ++i) {
            if (s[2 * i] != 0 || s[2 * i + 1] != 0) {
                if (first == frames)
                    first = i;
                last = i;
            }
        }
        return first == frames ? 0.0 : static_cast<double>(last - first + 1) / kRate;
    }

    static std::vector<int16_t> readCapture(uintmax_t from, uintmax_t end) {
        std::ifstream in(capture_, std::ios::binary);
        in.seekg(static_cast<std::streamoff>(from));
        std::vector<int16_t> s(static_cast<size_t>((end - from) / 2));
        in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(s.size() * 2));
        s.resize(static_cast<size_t>(in.gcount()) / 2);
        return s;
    }

    // Waits until at least `bytes` have been captured after `from`.
    static void waitForCapture(uintmax_t from, uintmax_t bytes) {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (capturedBytes() < from + bytes && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    // The period of a looping sound in the capture: the smallest shift after
    // which the 256 frames from its first sounding frame recur exactly (a
    // looping chunk is mixed sample for sample the same every time); 0 when
    // the capture holds no repetition.
    static size_t repeatFrames(const std::vector<int16_t>& s) {
        const size_t window = 256, frames = s.size() / 2;
        size_t onset = 0;
        while (onset < frames && std::abs(s[2 * onset]) < 64 && std::abs(s[2 * onset + 1]) < 64) ++onset;
        for (size_t period = window; onset + period + window <= frames; ++period) {
            bool same = true;
            for (size_t k = 0; k < 2 * window && same; ++k) same = s[2 * onset + k] == s[2 * (onset + period) + k];
            if (same)
                return period;
        }
        return 0;
    }

    static fs::path capture_;
};

fs::path AssetSound::capture_;

struct SoundCase {
    std::string file;
    double seconds;  // as generated
};

TEST_F(AssetSound, EffectsDecodeWithTheirLengths) {
    auto* player = engine::AudioPlayer::getInstance();
    ASSERT_EQ(player->getDriverName(), "disk");
    const SoundCase effects[] = {
        {"Sound/seBtnTouchAnd.ogg", 0.12}, {"Sound/seBlockMoveAnd.ogg", 0.13}, {"Sound/seVictoryAnd.ogg", 2.40}};
    for (const auto& e : effects) {
        uintmax_t from = capturedBytes() & ~static_cast<uintmax_t>(3);
        unsigned int id = player->playEffect(e.file, true);
        ASSERT_NE(id, 0u) << e.file;
        uintmax_t want = static_cast<uintmax_t>(e.seconds * kRate * 4 * 3 + kRate * 4);
        waitForCapture(from, want);
        player->stopEffect(id);
        std::vector<int16_t> cap = readCapture(from, from + want);
        size_t frames = repeatFrames(cap);
        EXPECT_EQ(frames, static_cast<size_t>(e.seconds * kRate + 0.5)) << e.file;
        EXPECT_LE(frames / kRate, 2.5) << e.file << " is too long for an effect";
    }
}

TEST_F(AssetSound, MusicTracksDecodeWithTheirLengths) {
    auto* player = engine::AudioPlayer::getInstance();
    ASSERT_EQ(player->getDriverName(), "disk");
    const SoundCase tracks[] = {{"Sound/1.mp3", 1840696 / kRate},
                                {"Sound/2.mp3", 1764000 / kRate},
                                {"Sound/3.mp3", 1628308 / kRate},
                                {"Sound/4.mp3", 1984500 / kRate}};
    for (const auto& t : tracks) {
        uintmax_t from = capturedBytes() & ~static_cast<uintmax_t>(3);
        ASSERT_TRUE(player->playMusic(t.file, false)) << t.file;
        double seconds = soundingSeconds(from, [&] { return player->isMusicPlaying(); });
        EXPECT_NEAR(seconds, t.seconds, 0.01) << t.file;
        EXPECT_GE(seconds, 30.0) << t.file;
    }
}

}  // namespace
