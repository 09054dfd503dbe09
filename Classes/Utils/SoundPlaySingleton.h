#pragma once
// The one place the game plays sound through: background music (one of four
// looping tracks, picked at random each time music has to start) and one-shot
// effects, each only while its switch (GlobalVarSingleton) is on. Main thread
// only; created on first use, never destroyed.

enum class SoundFxType : int {
    BtnTouch = 0,
    BlockMove = 1,
    Victory = 2,
};

class SoundPlaySingleton {
public:
    static SoundPlaySingleton* getInstance();

    // Starts a random track, looping, when the music switch is on and no
    // music is playing (a paused track counts as not playing).
    void playBgm();
    // Pauses the music if it is playing.
    void pauseBgm();
    // Stops the music if it is playing, keeping its data loaded.
    void stopBgm();
    // Plays the effect once when the effect switch is on; a value outside
    // the enumeration plays nothing.
    void playSe(SoundFxType type);

    // The track files, index 0 to 3, and the file of an effect ("" for a
    // value outside the enumeration).
    static const char* const kMusicTracks[4];
    static const char* effectFile(SoundFxType type);

private:
    SoundPlaySingleton() = default;
    static SoundPlaySingleton* _this_ptr;
};
