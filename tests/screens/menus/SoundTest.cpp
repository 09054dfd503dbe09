// The sound rules: which requests reach the audio player for each call in
// each state of the music channel and the switches, as its event-log lines
// show them, and the even choice of the four tracks.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "FreshProcess.h"
#include "MenuWorld.h"
#include "Utils/GlobalVarSingleton.h"
#include "Utils/SoundPlaySingleton.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/core/EventLog.h"

namespace {

std::string effectLine(const char* file) {
    return std::string("audio play-effect ") + file + " pitch=1.00 pan=0.00 gain=1.00";
}

// Runs calls on a fresh launch's sound player and returns the event-log lines
// they made, with any track name replaced by "TRACK".
std::vector<std::string> requestsOf(const std::string& name, const std::function<void(SoundPlaySingleton*)>& calls) {
    const std::string data = menutest::makeDataDir("sound-" + name);
    const std::string log = menutest::eventLogPath("sound-" + name);
    testsupport::inFreshProcess([&] {
        menutest::launchGame(data);
        GlobalVarSingleton::getInstance();
        engine::AudioPlayer::getInstance();
        ASSERT_TRUE(engine::setEventLogFile(log));
        calls(SoundPlaySingleton::getInstance());
        engine::setEventLogFile("");
    });
    std::vector<std::string> lines;
    for (const std::string& line : menutest::readLines(log)) {
        lines.push_back(menutest::maskTrack(line));
    }
    return lines;
}

TEST(Sound, MusicFollowsTheChannelStateAndTheSwitch) {
    const std::string play = "audio play-music TRACK loop";
    struct Case {
        const char* name;
        std::function<void(SoundPlaySingleton*)> calls;
        std::vector<std::string> requests;
    };
    const std::vector<Case> cases = {
        {"stopped",
         [](SoundPlaySingleton* s) {
             s->pauseBgm();
             s->stopBgm();
             s->playBgm();
         },
         {play}},
        {"playing",
         [](SoundPlaySingleton* s) {
             s->playBgm();
             s->playBgm();  // no second track
             s->stopBgm();
             s->stopBgm();  // nothing left to stop
         },
         {play, "audio stop-music keep"}},
        // A paused track counts as not playing: it is neither paused again nor
        // stopped, and the next start replaces it with a fresh track.
        {"paused",
         [](SoundPlaySingleton* s) {
             s->playBgm();
             s->pauseBgm();
             s->pauseBgm();
             s->stopBgm();
             s->playBgm();
         },
         {play, "audio pause-music", play}},
        // Music off: nothing starts, and a playing track keeps playing.
        {"switch-off",
         [](SoundPlaySingleton* s) {
             s->playBgm();
             GlobalVarSingleton::getInstance()->setBgmSwitch(false);
             s->playBgm();
             EXPECT_TRUE(engine::AudioPlayer::getInstance()->isMusicPlaying());
             s->stopBgm();  // stopping obeys no switch
             s->playBgm();
         },
         {play, "audio stop-music keep"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(requestsOf(c.name, c.calls), c.requests) << c.name;
    }
}

TEST(Sound, EffectsPlayOnceWhileTheirSwitchIsOn) {
    const auto requests = requestsOf("effects", [](SoundPlaySingleton* s) {
        s->playSe(SoundFxType::BtnTouch);
        s->playSe(SoundFxType::BlockMove);
        s->playSe(SoundFxType::Victory);
        s->playSe(static_cast<SoundFxType>(3));  // outside the enumeration: silent
        s->playSe(static_cast<SoundFxType>(-1));
        GlobalVarSingleton::getInstance()->setSeSwitch(false);
        s->playSe(SoundFxType::BtnTouch);
        s->playSe(SoundFxType::BlockMove);
        s->playBgm();  // the music switch is a separate one
    });
    EXPECT_EQ(requests,
              (std::vector<std::string>{effectLine("Sound/seBtnTouchAnd.ogg"), effectLine("Sound/seBlockMoveAnd.ogg"),
                                        effectLine("Sound/seVictoryAnd.ogg"), "audio play-music TRACK loop"}));
}

TEST(Sound, EachTrackIsChosenAboutAQuarterOfTheTime) {
    const std::string data = menutest::makeDataDir("sound-tracks");
    const std::string log = menutest::eventLogPath("sound-tracks");
    testsupport::inFreshProcess([&] {
        menutest::launchGame(data);
        ASSERT_TRUE(engine::setEventLogFile(log));
        for (int i = 0; i < 800; ++i) {
            SoundPlaySingleton::getInstance()->playBgm();
            SoundPlaySingleton::getInstance()->stopBgm();
        }
        engine::setEventLogFile("");
    });
    std::map<std::string, int> starts;
    for (const std::string& line : menutest::readLines(log)) {
        const std::string track = menutest::trackOf(line);
        if (!track.empty()) {
            ++starts[track];
        }
    }
    ASSERT_EQ(starts.size(), 4u);
    for (const char* track : SoundPlaySingleton::kMusicTracks) {
        EXPECT_EQ(starts.count(track), 1u) << track;
    }
    for (const auto& [track, count] : starts) {
        // 200 expected; the seeded sequence stays well inside 4 standard deviations.
        EXPECT_GT(count, 150) << track;
        EXPECT_LT(count, 250) << track;
    }
}

}  // namespace
