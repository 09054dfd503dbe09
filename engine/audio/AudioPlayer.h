// The game's audio: one background-music channel and any number of one-shot
// effects, on SDL2_mixer. Files are found through the search paths. Without a
// sound device the player falls back to SDL's silent "dummy" driver and says so
// once in the log (when the device opens). Every request writes one "audio ..." line to the event log.
// Main thread only.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

class AudioPlayer {
public:
    // The process-wide player; the first call opens the audio device, which
    // is closed again at exit.
    static AudioPlayer* getInstance();
    // Stops everything, frees all sounds and closes the device (at exit, or in
    // tests); a later getInstance() opens it again.
    static void destroyInstance();

    // Starts `file` on the music channel from its beginning, replacing what
    // played or was paused there; loops forever when `loop`. Returns false
    // (and logs the file name) when it is missing or cannot be decoded; the
    // channel is then left as it was.
    bool playMusic(const std::string& file, bool loop = true);
    // Pauses the music; a paused track does not count as playing.
    void pauseMusic();
    // Resumes paused music where it stopped.
    void resumeMusic();
    // Stops the music. With `releaseData` the decoded track is freed too;
    // without, it stays loaded for a quick restart.
    void stopMusic(bool releaseData = false);
    // Whether music is audible: started, not finished, not paused.
    bool isMusicPlaying() const;
    // Music volume 0..1 (clamped); 1 by default.
    void setMusicVolume(float volume);
    float getMusicVolume() const { return _musicVolume; }

    // Plays `file` once (or looping) with `pitch` (playback speed, 1 = as
    // recorded, clamped to 0.25..4), `pan` (-1 left .. 1 right) and `gain`
    // (0..1). Returns the effect's id (never 0), or 0 when the file is missing
    // or cannot be decoded (one log line names it).
    unsigned int playEffect(const std::string& file, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                            float gain = 1.0f);
    // Stops one effect; ids that finished or never existed are ignored.
    void stopEffect(unsigned int id);
    void stopAllEffects();
    // Whether the effect with this id is still sounding.
    bool isEffectPlaying(unsigned int id) const;
    // Decodes an effect ahead of its first use. False when it cannot be loaded.
    bool preloadEffect(const std::string& file);
    // Frees a decoded effect (stopping it where it plays).
    void unloadEffect(const std::string& file);
    // Effects volume 0..1 (clamped), multiplied with each effect's gain.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return _effectsVolume; }

    // Name of the SDL audio driver in use ("dummy" when silent), or "" when no
    // audio could be opened at all (every request is then a no-op).
    const std::string& getDriverName() const { return _driver; }

private:
    AudioPlayer();
    ~AudioPlayer();
    bool openDevice();
    Mix_Chunk* chunkFor(const std::string& fullPath, float pitch);
    int freeChannel();
    int channelOf(unsigned int id) const;
    void freeMusic();

    struct Channel {
        unsigned int id = 0;  // effect playing there (0: none)
        float gain = 1.0f;
    };
    struct Pitched {
        Mix_Chunk* chunk = nullptr;
        std::vector<unsigned char> samples;  // owned sample data behind chunk
    };

    bool _open = false;
    std::string _driver;
    int _frequency = 0;
    unsigned short _format = 0;
    int _channels = 0;

    Mix_Music* _music = nullptr;
    std::string _musicPath;
    float _musicVolume = 1.0f;

    float _effectsVolume = 1.0f;
    std::map<std::string, Mix_Chunk*> _chunks;                // by full path
    std::map<std::pair<std::string, int>, Pitched> _pitched;  // by full path, pitch in 1/100
    std::vector<Channel> _effectChannels;                     // by mixer channel
    unsigned int _nextId = 1;
};

}  // namespace engine
