/*
 * Plays one music track and overlapping sound effects through SDL2_mixer. Each request is written
 * to the event log before the open flag is checked, so the log reads the same with or without
 * sound. An effect's file name becomes a full path, then cached samples, then a mixer channel, and
 * the id handed back is stored in that channel's slot. Later calls search the slots for the id.
 * The slot table must stay as long as the mixer's channel list, because one index serves both.
 */
#include "engine/audio/AudioPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/audio/Resample.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {

AudioPlayer* instance = nullptr;

constexpr int kInitialChannels = 16;

// Keeps volumes, pitch and pan in range before they are logged, rounded or cast. The negated test
// matters: every comparison with NaN is false, so `value < low` would let NaN through to lround.
float clamp(float value, float low, float high) {
    if (!(value >= low)) {  // NaN lands on the low end too
        return low;
    }
    return value > high ? high : value;
}

std::string number(float value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
    return text;
}

void request(const std::string& what) {
    writeEventLog("audio", what);
}

// Opens the mixer on the audio driver SDL picks (the environment's
// SDL_AUDIODRIVER, else the first that works).
bool openMixer() {
    // The subsystem is released again when opening the device fails. That keeps SDL's init count
    // balanced and lets a second call choose its driver afresh.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

// Mix_LoadWAV leaks its file handle on files shorter than a header, so the
// handle is ours to close.
Mix_Chunk* loadChunk(const std::string& path) {
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    Mix_Chunk* chunk = Mix_LoadWAV_RW(file, 0);
    SDL_RWclose(file);
    return chunk;
}

}  // namespace

AudioPlayer* AudioPlayer::getInstance() {
    if (instance == nullptr) {
        // The flag outlives the player, so destroying and recreating it, as tests may do,
        // registers the exit handler just once.
        static bool registered = false;
        if (!registered) {
            registered = true;
            std::atexit(&AudioPlayer::destroyInstance);  // close the device before SDL goes
        }
        instance = new AudioPlayer();
    }
    return instance;
}

// Deleting null does nothing, so the exit handler may run after an earlier explicit call. Clearing
// the pointer lets getInstance() build a new player.
void AudioPlayer::destroyInstance() {
    delete instance;
    instance = nullptr;
}

AudioPlayer::AudioPlayer() {
    _open = openDevice();
}

// Channels are halted and chunks freed while the mixer is still open. The pitched chunks go before
// the map that holds their samples is destroyed, since they only point into it. Mix_Quit() stands
// outside the test because openDevice() calls Mix_Init() even when no device opens.
AudioPlayer::~AudioPlayer() {
    if (_open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        freeMusic();
        for (auto& entry : _pitched) {
            Mix_FreeChunk(entry.second.chunk);
        }
        for (auto& entry : _chunks) {
            Mix_FreeChunk(entry.second);
        }
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Mix_Quit();
}

bool AudioPlayer::openDevice() {
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);  // a missing decoder shows when a file fails to load
    if (!openMixer()) {
        // No usable device (a server, a container, CI): play silently so the
        // game runs the same, with every request still answered.
        std::string reason = SDL_GetError();
        // Override priority is needed to beat an SDL_AUDIODRIVER environment variable. The error
        // text is copied first because the retry can overwrite it, and the hint is reset
        // afterwards so that a later player tries a real device again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        bool opened = openMixer();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            logTag("audio", "cannot open audio even on the dummy driver (%s); sound is off", SDL_GetError());
            return false;
        }
        logTag("audio", "no sound device (%s); playing silently on the dummy driver", reason.c_str());
    }
    // Stores what the mixer really runs with. Loaded chunks are converted to this format, so
    // chunkFor() relies on these values when it resamples.
    Mix_QuerySpec(&_frequency, &_format, &_channels);
    const char* driver = SDL_GetCurrentAudioDriver();
    _driver = driver != nullptr ? driver : "";
    Mix_AllocateChannels(kInitialChannels);
    _effectChannels.assign(kInitialChannels, Channel{});
    Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
    return true;
}

void AudioPlayer::freeMusic() {
    if (_music != nullptr) {
        Mix_FreeMusic(_music);  // halts it first when it plays
        _music = nullptr;
    }
    _musicPath.clear();
}

bool AudioPlayer::playMusic(const std::string& file, bool loop) {
    request("play-music " + file + (loop ? " loop" : " once"));
    if (!_open) {
        return false;
    }
    std::string path = FileUtils::getInstance()->getFullPath(file);
    if (path.empty()) {
        logTag("audio", "music file not found: %s", file.c_str());
        return false;
    }
    // A track that is already loaded restarts without being decoded again. A different one is
    // loaded before the old one is freed, so a file that fails to decode leaves the current music
    // playing.
    if (_music == nullptr || path != _musicPath) {
        Mix_Music* music = Mix_LoadMUS(path.c_str());
        if (music == nullptr) {
            logTag("audio", "cannot decode music %s: %s", file.c_str(), Mix_GetError());
            return false;
        }
        freeMusic();
        _music = music;
        _musicPath = path;
    }
    if (Mix_PlayMusic(_music, loop ? -1 : 0) != 0) {
        logTag("audio", "cannot play music %s: %s", file.c_str(), Mix_GetError());
        return false;
    }
    // The mixer's pause flag outlives a halt; a fresh track must not start paused.
    if (Mix_PausedMusic() != 0) {
        Mix_ResumeMusic();
    }
    return true;
}

void AudioPlayer::pauseMusic() {
    request("pause-music");
    // Pausing is skipped when no music is active, so no pause flag is set for a track that isn't
    // there. A paused track still counts as active here, which is why resumeMusic() can use the
    // same test.
    if (_open && Mix_PlayingMusic() != 0) {
        Mix_PauseMusic();
    }
}

void AudioPlayer::resumeMusic() {
    request("resume-music");
    if (_open && Mix_PlayingMusic() != 0) {
        Mix_ResumeMusic();
    }
}

void AudioPlayer::stopMusic(bool releaseData) {
    request(std::string("stop-music ") + (releaseData ? "release" : "keep"));
    if (!_open) {
        return;
    }
    Mix_HaltMusic();
    if (releaseData) {
        freeMusic();
    }
}

bool AudioPlayer::isMusicPlaying() const {
    // Mix_PlayingMusic() stays 1 while paused; paused music is not "playing".
    return _open && Mix_PlayingMusic() != 0 && Mix_PausedMusic() == 0;
}

void AudioPlayer::setMusicVolume(float volume) {
    _musicVolume = clamp(volume, 0.0f, 1.0f);
    request("music-volume " + number(_musicVolume));
    if (_open) {
        Mix_VolumeMusic(static_cast<int>(std::lround(_musicVolume * MIX_MAX_VOLUME)));
    }
}

// Returns samples owned by the caches, so callers must not free them. The unpitched chunk is
// loaded first in every case, because each pitched copy is made from it. Null means the file could
// not be loaded.
Mix_Chunk* AudioPlayer::chunkFor(const std::string& fullPath, float pitch) {
    Mix_Chunk* base = nullptr;
    auto found = _chunks.find(fullPath);
    if (found != _chunks.end()) {
        base = found->second;
    } else {
        base = loadChunk(fullPath);
        if (base == nullptr) {
            return nullptr;
        }
        _chunks[fullPath] = base;
    }
    // Pitches are cached in steps of a hundredth, which bounds the copies per file: the 0.25 to 4
    // range gives keys 25 to 400. A pitch of 1.004 rounds to 100 and uses the original samples.
    const int hundredths = static_cast<int>(std::lround(pitch * 100.0f));
    if (hundredths == 100 || _format != AUDIO_S16SYS) {
        return base;  // the mixer's samples are 16-bit as opened; anything else plays unpitched
    }
    // Indexing creates an empty entry when the key is new, so a null chunk means not made yet. If
    // resampling yields nothing, the entry is erased again and the sound plays unpitched.
    Pitched& pitched = _pitched[{fullPath, hundredths}];
    if (pitched.chunk == nullptr) {
        pitched.samples = resampleS16(base->abuf, base->alen, _channels, hundredths / 100.0);
        if (pitched.samples.empty()) {
            _pitched.erase({fullPath, hundredths});
            return base;
        }
        // The chunk borrows the samples; Mix_FreeChunk leaves them to us.
        pitched.chunk = Mix_QuickLoad_RAW(pitched.samples.data(), static_cast<Uint32>(pitched.samples.size()));
    }
    return pitched.chunk;
}

// Grows the pool when every channel is busy, so a new sound doesn't cut off an old one: 16
// channels become 32, then 64. The slot table is resized in step. The result can still be negative
// if the mixer adds none.
int AudioPlayer::freeChannel() {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {
        int count = static_cast<int>(_effectChannels.size());
        Mix_AllocateChannels(count * 2);
        _effectChannels.resize(static_cast<size_t>(count) * 2);
        channel = Mix_GroupAvailable(-1);
    }
    return channel;
}

// Finished effects keep their id in the slot until the channel is reused, so a hit does not prove
// that the sound still plays; isEffectPlaying() asks the mixer as well. Id 0 is refused first
// because it marks empty slots.
int AudioPlayer::channelOf(unsigned int id) const {
    if (id == 0) {
        return -1;
    }
    for (size_t i = 0; i < _effectChannels.size(); ++i) {
        if (_effectChannels[i].id == id) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

unsigned int AudioPlayer::playEffect(const std::string& file, bool loop, float pitch, float pan, float gain) {
    pitch = clamp(pitch, 0.25f, 4.0f);
    pan = clamp(pan, -1.0f, 1.0f);
    gain = clamp(gain, 0.0f, 1.0f);
    request("play-effect " + file + " pitch=" + number(pitch) + " pan=" + number(pan) + " gain=" + number(gain) +
            (loop ? " loop" : ""));
    if (!_open) {
        return 0;
    }
    std::string path = FileUtils::getInstance()->getFullPath(file);
    if (path.empty()) {
        logTag("audio", "sound file not found: %s", file.c_str());
        return 0;
    }
    Mix_Chunk* chunk = chunkFor(path, pitch);
    if (chunk == nullptr) {
        logTag("audio", "cannot decode sound %s: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    int channel = freeChannel();
    if (channel < 0) {
        logTag("audio", "no free channel for %s", file.c_str());
        return 0;
    }
    // Volume and panning go on before the sound starts, so no sample plays
    // with the previous effect's settings.
    Mix_Volume(channel, static_cast<int>(std::lround(gain * _effectsVolume * MIX_MAX_VOLUME)));
    // Panning lowers the far side and leaves the near side full. Pan 0 gives 255 and 255; pan 0.5
    // gives 128 on the left and 255 on the right, where 1.5 is capped at 1.
    auto side = [](float level) { return static_cast<Uint8>(std::lround(255.0f * std::min(1.0f, level))); };
    Mix_SetPanning(channel, side(1.0f - pan), side(1.0f + pan));
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        logTag("audio", "cannot play sound %s: %s", file.c_str(), Mix_GetError());
        return 0;
    }
    unsigned int id = _nextId++;
    if (_nextId == 0) {
        _nextId = 1;  // 0 stays the failure value
    }
    // The gain is kept beside the id so that setEffectsVolume() can work out the channel's volume
    // again.
    _effectChannels[static_cast<size_t>(channel)] = Channel{id, gain};
    return id;
}

void AudioPlayer::stopEffect(unsigned int id) {
    request("stop-effect " + std::to_string(id));
    int channel = channelOf(id);
    if (_open && channel >= 0) {
        Mix_HaltChannel(channel);
        _effectChannels[static_cast<size_t>(channel)] = Channel{};
    }
}

void AudioPlayer::stopAllEffects() {
    request("stop-all-effects");
    if (_open) {
        Mix_HaltChannel(-1);
        // Clears the slots but keeps their number, which must go on matching the mixer's channels.
        _effectChannels.assign(_effectChannels.size(), Channel{});
    }
}

bool AudioPlayer::isEffectPlaying(unsigned int id) const {
    int channel = channelOf(id);
    return _open && channel >= 0 && Mix_Playing(channel) != 0;
}

bool AudioPlayer::preloadEffect(const std::string& file) {
    request("preload-effect " + file);
    if (!_open) {
        return false;
    }
    std::string path = FileUtils::getInstance()->getFullPath(file);
    if (path.empty()) {
        logTag("audio", "sound file not found: %s", file.c_str());
        return false;
    }
    // Pitch 1 caches only the original samples. Other pitches are still resampled when first
    // played, but without reading the file again.
    if (chunkFor(path, 1.0f) == nullptr) {
        logTag("audio", "cannot decode sound %s: %s", file.c_str(), Mix_GetError());
        return false;
    }
    return true;
}

void AudioPlayer::unloadEffect(const std::string& file) {
    request("unload-effect " + file);
    std::string path = FileUtils::getInstance()->getFullPath(file);
    if (!_open || path.empty()) {
        return;
    }
    // One file may have several pitched copies, so the whole map is searched by path. Each chunk
    // is freed before its entry is erased, because the mixer may be reading the samples that the
    // entry owns.
    for (auto it = _pitched.begin(); it != _pitched.end();) {
        if (it->first.first == path) {
            Mix_FreeChunk(it->second.chunk);  // halts the channels playing it
            it = _pitched.erase(it);
        } else {
            ++it;
        }
    }
    auto found = _chunks.find(path);
    if (found != _chunks.end()) {
        Mix_FreeChunk(found->second);
        _chunks.erase(found);
    }
}

void AudioPlayer::setEffectsVolume(float volume) {
    _effectsVolume = clamp(volume, 0.0f, 1.0f);
    request("effects-volume " + number(_effectsVolume));
    if (!_open) {
        return;
    }
    // Volumes are computed from the stored gain, not from the channel's present volume, so
    // repeated changes do not add up. Gain 0.5 at effects volume 0.5 gives 32 of the mixer's 128.
    for (size_t i = 0; i < _effectChannels.size(); ++i) {
        if (_effectChannels[i].id != 0) {
            Mix_Volume(static_cast<int>(i),
                       static_cast<int>(std::lround(_effectChannels[i].gain * _effectsVolume * MIX_MAX_VOLUME)));
        }
    }
}

}  // namespace engine
