/*
 * Turns play requests into calls on the engine's audio player and keeps no playback state of its
 * own. Starting music or an effect first asks GlobalVarSingleton for the matching switch. Pausing
 * and stopping skip that question, so music can still be silenced once its switch is off.
 */
#include "Utils/SoundPlaySingleton.h"

#include "Utils/GlobalVarSingleton.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/util/Random.h"

SoundPlaySingleton* SoundPlaySingleton::_this_ptr = nullptr;

const char* const SoundPlaySingleton::kMusicTracks[4] = {"Sound/1.mp3", "Sound/2.mp3", "Sound/3.mp3", "Sound/4.mp3"};

SoundPlaySingleton* SoundPlaySingleton::getInstance() {
    if (_this_ptr == nullptr) {
        _this_ptr = new SoundPlaySingleton();
    }
    return _this_ptr;
}

const char* SoundPlaySingleton::effectFile(SoundFxType type) {
    switch (type) {
        case SoundFxType::BtnTouch:
            return "Sound/seBtnTouchAnd.ogg";
        case SoundFxType::BlockMove:
            return "Sound/seBlockMoveAnd.ogg";
        case SoundFxType::Victory:
            return "Sound/seVictoryAnd.ogg";
    }
    // Reached by a value cast from an integer, such as 3; playSe takes the empty name as nothing
    // to play.
    return "";
}

void SoundPlaySingleton::playBgm() {
    if (!GlobalVarSingleton::getInstance()->getBgmSwitch()) {
        return;
    }
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    if (audio->isMusicPlaying()) {
        return;
    }
    // The bounds must stay within the four entries of kMusicTracks, since the result indexes it
    // unchecked.
    audio->playMusic(kMusicTracks[engine::randomInt(0, 3)], true);
}

void SoundPlaySingleton::pauseBgm() {
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    if (audio->isMusicPlaying()) {
        audio->pauseMusic();
    }
}

void SoundPlaySingleton::stopBgm() {
    engine::AudioPlayer* audio = engine::AudioPlayer::getInstance();
    if (audio->isMusicPlaying()) {
        audio->stopMusic(false);
    }
}

void SoundPlaySingleton::playSe(SoundFxType type) {
    if (!GlobalVarSingleton::getInstance()->getSeSwitch()) {
        return;
    }
    const char* file = effectFile(type);
    if (*file == '\0') {
        return;
    }
    engine::AudioPlayer::getInstance()->playEffect(file, false, 1.0f, 0.0f, 1.0f);
}
