/*
 * Plays generated tones through the real player and mixer and checks what the player reports, logs
 * and writes to the event log. The fixture gives each test its own sound folder, captures log
 * lines in memory and opens the shared player, then undoes all of it afterwards. Playback runs in
 * real time, so some tests sleep longer than a short sound lasts, or less than a long one. The
 * driver is picked up from the environment when the player opens, so the last two tests destroy
 * the fixture's player, set the variables and only then ask for a new instance.
 */
#include "engine/audio/AudioPlayer.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace fs = std::filesystem;
using engine::AudioPlayer;

namespace {

// A 16-bit stereo 44.1 kHz WAV file with a sine tone.
void writeTone(const fs::path& path, double seconds, double hz) {
    const int rate = 44100;
    // Two seconds give 88200 frames, and the 0.05 second blip gives 2205.
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::vector<int16_t> samples;
    for (uint32_t i = 0; i < frames; ++i) {
        // The peak of 12000 is well inside the 16-bit range, so the cast cannot overflow. The same
        // value goes to both channels, so each frame holds two equal samples.
        auto v = static_cast<int16_t>(12000 * std::sin(2 * M_PI * hz * i / rate));
        samples.push_back(v);
        samples.push_back(v);
    }
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(path, std::ios::binary);
    // These helpers write the host's byte order, and RIFF fields are little-endian, so the files
    // are only valid when written on a little-endian machine.
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    // The RIFF size leaves out its own 8-byte header: 4 bytes for WAVE, 24 for the format chunk
    // and 8 for the data header make 36. The blip holds 2205 * 4 = 8820 data bytes, so 8856 is
    // written here.
    u32(36 + dataBytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    // Format 1 is uncompressed PCM, and the next field is the channel count.
    u16(1);
    u16(2);
    u32(rate);
    // Bytes per second: two channels of two bytes make a 4-byte frame, so 44100 * 4 = 176400. The
    // block size below must be the same 4.
    u32(rate * 4);
    u16(4);
    u16(16);
    out.write("data", 4);
    u32(dataBytes);
    out.write(reinterpret_cast<const char*>(samples.data()), dataBytes);
}

std::vector<std::string> readLines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

void sleepFor(double seconds) {
    std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
}

// Sound files in a resource folder of their own, log lines captured, the event
// log written to a file, and a freshly opened player for every test.
class AudioPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test name keep test processes that run side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("huarong-audio-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "Sound");
        writeTone(dir_ / "Sound/1.wav", 2.0, 440);
        writeTone(dir_ / "Sound/2.wav", 2.0, 660);
        writeTone(dir_ / "Sound/blip.wav", 0.05, 880);
        // The file exists but holds plain text, so it reaches the decoding failure and not the
        // missing-file one.
        std::ofstream(dir_ / "Sound/broken.ogg") << "not a sound";
        engine::FileUtils::getInstance()->setResourceRoot(dir_.string());
        engine::FileUtils::getInstance()->setSearchPaths({});
        // The sink captures this fixture, so TearDown has to put the previous sink back before the
        // fixture is destroyed.
        previousSink_ = engine::setLogSink([this](const std::string& line) { logLines_.push_back(line); });
        ASSERT_TRUE(engine::setEventLogFile((dir_ / "events.txt").string()));
        player_ = AudioPlayer::getInstance();
    }
    void TearDown() override {
        // The player goes first, while its sound files, the event log and the capturing sink are
        // all still in place.
        AudioPlayer::destroyInstance();
        engine::setEventLogFile("");
        engine::setLogSink(previousSink_);
        fs::remove_all(dir_);
    }

    // Log lines that mention text.
    int logLinesWith(const std::string& text) const {
        // Counts lines and not occurrences: a line that mentions the text twice adds one.
        int count = 0;
        for (const std::string& line : logLines_) {
            count += line.find(text) != std::string::npos ? 1 : 0;
        }
        return count;
    }

    fs::path dir_;
    // Fetched once in SetUp and not owned. Tests that call destroyInstance take the new player
    // into a local variable and leave this one alone.
    AudioPlayer* player_ = nullptr;
    std::vector<std::string> logLines_;
    engine::LogSink previousSink_;
};

TEST_F(AudioPlayerTest, OpensADriverEvenWithoutASoundDevice) {
    EXPECT_FALSE(player_->getDriverName().empty());
}

TEST_F(AudioPlayerTest, PausedMusicDoesNotCountAsPlaying) {
    EXPECT_FALSE(player_->isMusicPlaying());
    ASSERT_TRUE(player_->playMusic("Sound/1.wav", true));
    EXPECT_TRUE(player_->isMusicPlaying());

    player_->pauseMusic();
    EXPECT_FALSE(player_->isMusicPlaying());
    player_->resumeMusic();
    EXPECT_TRUE(player_->isMusicPlaying());

    // The mixer keeps its pause flag through a halt; the next track must
    // still start audibly.
    player_->pauseMusic();
    player_->stopMusic(false);
    EXPECT_FALSE(player_->isMusicPlaying());
    // Resuming after a stop has no track to continue, so it must not bring the stopped one back.
    player_->resumeMusic();
    EXPECT_FALSE(player_->isMusicPlaying());
    ASSERT_TRUE(player_->playMusic("Sound/2.wav", true));
    EXPECT_TRUE(player_->isMusicPlaying());
}

TEST_F(AudioPlayerTest, PlayingOverPausedMusicStartsTheNewTrack) {
    ASSERT_TRUE(player_->playMusic("Sound/1.wav", true));
    player_->pauseMusic();
    ASSERT_TRUE(player_->playMusic("Sound/2.wav", true));
    EXPECT_TRUE(player_->isMusicPlaying());
    // Same track again after a pause: restarts rather than staying paused.
    player_->pauseMusic();
    ASSERT_TRUE(player_->playMusic("Sound/2.wav", true));
    EXPECT_TRUE(player_->isMusicPlaying());
}

TEST_F(AudioPlayerTest, StopWithAndWithoutReleasingTheTrack) {
    ASSERT_TRUE(player_->playMusic("Sound/1.wav", true));
    player_->stopMusic(false);
    EXPECT_FALSE(player_->isMusicPlaying());
    ASSERT_TRUE(player_->playMusic("Sound/1.wav", true));
    EXPECT_TRUE(player_->isMusicPlaying());

    player_->stopMusic(true);
    EXPECT_FALSE(player_->isMusicPlaying());
    // Released data is loaded again on the next play.
    ASSERT_TRUE(player_->playMusic("Sound/1.wav", true));
    EXPECT_TRUE(player_->isMusicPlaying());
}

TEST_F(AudioPlayerTest, MusicPlayedOnceEndsAndLoopedMusicGoesOn) {
    ASSERT_TRUE(player_->playMusic("Sound/blip.wav", false));
    // Ten times the length of the blip, which leaves room for buffering and a slow machine.
    sleepFor(0.5);
    EXPECT_FALSE(player_->isMusicPlaying());

    ASSERT_TRUE(player_->playMusic("Sound/blip.wav", true));
    // Six blip lengths: without looping the music would have ended long before the check.
    sleepFor(0.3);
    EXPECT_TRUE(player_->isMusicPlaying());
}

TEST_F(AudioPlayerTest, MissingOrBrokenFilesLogOneLineNamingThemAndChangeNothing) {
    ASSERT_TRUE(player_->playMusic("Sound/1.wav", true));

    EXPECT_FALSE(player_->playMusic("Sound/missing.mp3", true));
    EXPECT_EQ(logLinesWith("Sound/missing.mp3"), 1);
    EXPECT_TRUE(player_->isMusicPlaying());  // the old track plays on

    // An id of 0 means that the effect did not start, so a real effect must never get it.
    EXPECT_EQ(player_->playEffect("Sound/missing.ogg"), 0u);
    EXPECT_EQ(logLinesWith("Sound/missing.ogg"), 1);
    EXPECT_EQ(player_->playEffect("Sound/broken.ogg"), 0u);
    EXPECT_EQ(logLinesWith("Sound/broken.ogg"), 1);
    EXPECT_FALSE(player_->preloadEffect("Sound/broken.ogg"));
    EXPECT_FALSE(player_->playMusic("Sound/broken.ogg", true));
    // The count adds up over the test: the failed playEffect, preloadEffect and playMusic calls
    // each contribute one line for this file.
    EXPECT_EQ(logLinesWith("Sound/broken.ogg"), 3);
}

TEST_F(AudioPlayerTest, EffectsGetDistinctIdsAndCanBeStopped) {
    unsigned int looping = player_->playEffect("Sound/blip.wav", true, 1.0f, -1.0f, 0.5f);
    // Even if a pitch of 1.5 shortens the two-second tone to about 1.33 seconds, it outlasts the
    // 0.7 seconds slept below. It must still be playing when stopAllEffects is called, or that
    // check would prove nothing.
    unsigned int pitched = player_->playEffect("Sound/1.wav", false, 1.5f, 0.5f, 1.0f);
    ASSERT_NE(looping, 0u);
    ASSERT_NE(pitched, 0u);
    EXPECT_NE(looping, pitched);

    sleepFor(0.3);  // longer than the blip: only looping keeps it alive
    EXPECT_TRUE(player_->isEffectPlaying(looping));
    EXPECT_TRUE(player_->isEffectPlaying(pitched));
    player_->stopEffect(looping);
    EXPECT_FALSE(player_->isEffectPlaying(looping));
    EXPECT_TRUE(player_->isEffectPlaying(pitched));

    unsigned int once = player_->playEffect("Sound/blip.wav");
    ASSERT_NE(once, 0u);
    sleepFor(0.4);
    EXPECT_FALSE(player_->isEffectPlaying(once));

    player_->stopAllEffects();
    EXPECT_FALSE(player_->isEffectPlaying(pitched));
    player_->stopEffect(12345);  // unknown ids are ignored
    EXPECT_FALSE(player_->isEffectPlaying(0));
}

TEST_F(AudioPlayerTest, ManyEffectsAtOnceAllStart) {
    std::vector<unsigned int> ids;
    for (int i = 0; i < 40; ++i) {  // more than the mixer's first channel count
        // The pitch cycles through 1.00, 1.01 and 1.02, so one file plays in three variants. Each
        // lasts nearly two seconds, long enough for all 40 to be still playing when they are
        // checked.
        ids.push_back(player_->playEffect("Sound/1.wav", false, 1.0f + 0.01f * (i % 3)));
    }
    for (unsigned int id : ids) {
        EXPECT_TRUE(player_->isEffectPlaying(id)) << id;
    }
    // Unloading by file name must stop every effect that uses the file, whatever its pitch.
    player_->unloadEffect("Sound/1.wav");
    for (unsigned int id : ids) {
        EXPECT_FALSE(player_->isEffectPlaying(id)) << id;
    }
}

TEST_F(AudioPlayerTest, EveryRequestWritesOneEventLine) {
    player_->playMusic("Sound/1.wav", true);
    player_->pauseMusic();
    player_->resumeMusic();
    player_->stopMusic(false);
    // Nothing is playing any more, yet the request still gets its line: the log records what was
    // asked for and not what changed.
    player_->stopMusic(true);
    unsigned int id = player_->playEffect("Sound/blip.wav", false, 1.0f, 0.0f, 1.0f);
    // The file is missing and two values are out of range. The line is written all the same, with
    // pitch 9.0 limited to 4.00 and pan -3.0 to -1.00, while gain 0.25 passes unchanged.
    player_->playEffect("Sound/missing.ogg", true, 9.0f, -3.0f, 0.25f);
    player_->stopEffect(id);
    player_->isMusicPlaying();  // a question, not a request

    EXPECT_EQ(readLines(dir_ / "events.txt"),
              (std::vector<std::string>{
                  "audio play-music Sound/1.wav loop",
                  "audio pause-music",
                  "audio resume-music",
                  "audio stop-music keep",
                  "audio stop-music release",
                  "audio play-effect Sound/blip.wav pitch=1.00 pan=0.00 gain=1.00",
                  "audio play-effect Sound/missing.ogg pitch=4.00 pan=-1.00 gain=0.25 loop",
                  "audio stop-effect " + std::to_string(id),
              }));
}

// Helpers for tests that choose the audio driver through the environment.
class DriverEnv {
public:
    explicit DriverEnv(const char* driver) {
        // The old value is copied into a string before setenv runs, because changing the variable
        // may invalidate the pointer getenv returned.
        const char* old = std::getenv("SDL_AUDIODRIVER");
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverEnv() {
        // A variable that was unset is removed again and not set to an empty string, since the two
        // are different states for whoever reads it.
        if (had_) {
            ::setenv("SDL_AUDIODRIVER", old_.c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }

private:
    bool had_ = false;
    std::string old_;
};

TEST_F(AudioPlayerTest, WithoutADeviceFallsBackToTheDummyDriverAndSaysSoOnce) {
    // SetUp has already opened a player with the usual driver, and a new environment value only
    // matters to a player opened after it.
    AudioPlayer::destroyInstance();
    DriverEnv env("no-such-driver");
    // Drops what the first player logged, which could also mention the dummy driver on a machine
    // without sound and spoil the count of one.
    logLines_.clear();

    AudioPlayer* player = AudioPlayer::getInstance();
    EXPECT_EQ(player->getDriverName(), "dummy");
    EXPECT_TRUE(player->playMusic("Sound/1.wav", true));
    EXPECT_TRUE(player->isMusicPlaying());
    EXPECT_NE(player->playEffect("Sound/blip.wav"), 0u);
    player->pauseMusic();
    EXPECT_FALSE(player->isMusicPlaying());
    EXPECT_EQ(logLinesWith("dummy"), 1);
}

// The disk driver writes what the mixer outputs, in real time: proof that
// playing music is heard and paused music is silent.
TEST_F(AudioPlayerTest, PlayingMusicSoundsAndPausedMusicIsSilent) {
    AudioPlayer::destroyInstance();
    DriverEnv env("disk");
    fs::path out = dir_ / "output.raw";
    ::setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
    ::setenv("SDL_DISKAUDIODELAY", "0", 1);

    AudioPlayer* player = AudioPlayer::getInstance();
    ASSERT_EQ(player->getDriverName(), "disk");
    ASSERT_TRUE(player->playMusic("Sound/1.wav", true));
    sleepFor(0.4);
    player->pauseMusic();
    // The size in bytes at the moment of the pause marks the border between the part that must
    // sound and the part that must be silent.
    size_t pausedAt = static_cast<size_t>(fs::file_size(out));
    sleepFor(0.4);
    // Closing the player ends the writing, so the file no longer grows while it is read below.
    AudioPlayer::destroyInstance();
    ::unsetenv("SDL_DISKAUDIOFILE");
    ::unsetenv("SDL_DISKAUDIODELAY");

    std::ifstream in(out, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    // Bytes are halved to get samples, and 8192 samples are left for buffers mixed before the
    // pause took hold. Without data beyond that point the silence check would look at an empty
    // range, for which peak returns 0, and pass without proof.
    ASSERT_GT(samples.size(), pausedAt / 2 + 8192);

    // Returns the largest absolute sample in the half-open range from..to, cut off at the end of
    // the recording.
    auto peak = [&](size_t from, size_t to) {
        int best = 0;
        for (size_t i = from; i < to && i < samples.size(); ++i) {
            best = std::max(best, std::abs(static_cast<int>(samples[i])));
        }
        return best;
    };
    EXPECT_GT(peak(0, pausedAt / 2), 8000);  // the tone's amplitude is 12000
    // A few buffers after the pause everything is silent.
    EXPECT_EQ(peak(pausedAt / 2 + 8192, samples.size()), 0);
}

}  // namespace
