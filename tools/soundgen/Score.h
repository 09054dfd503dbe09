#pragma once
// Writing music down: notes in a compact text form, chord symbols, parts and
// songs, and rendering a song into a seamless stereo loop.
//
// Note text: space-separated tokens NOTE:BEATS, where NOTE is a pitch such as
// C4, F#5 or Bb3, several pitches joined by '+' (a chord), or 'r' (a rest).
// "E5:1 G5:0.5 r:0.5 C4+E4+G4:2".

#include "Instruments.h"
#include "Synth.h"

#include <string>
#include <vector>

namespace snd {

struct Note {
    double beat = 0;   // onset, in beats from the start of the song
    double beats = 1;  // held length
    double midi = 60;  // pitch
    double velocity = 0.8;
};

// MIDI number of a pitch name ("C4" = 60, "A4" = 69, "Bb3" = 58); aborts on bad text.
int pitch(const std::string& name);
// Parses note text starting at `startBeat`; aborts with a message on bad text.
std::vector<Note> notes(const std::string& text, double startBeat = 0, double velocity = 0.8);
// Total length in beats of a note text.
double lengthInBeats(const std::string& text);

// The pitches of a chord symbol ("C", "Am", "G7", "Fmaj7", "Dm7", "Bm7b5",
// "Esus4", "Cadd9") with its root in the octave of `rootOctave` (C4 = octave 4).
std::vector<int> chord(const std::string& symbol, int rootOctave);

struct Part {
    Instrument instrument = Instrument::Pluck;
    std::vector<Note> notes;
    double level = 0;  // loudness in dB relative to the other parts (0 = the lead)
    double pan = 0;
    double reverbSend = 0.3, echoSend = 0;
    double swing = 0;  // delay of off-beat eighths, in beats
    uint64_t seed = 1;
};

struct DrumHit {
    Drum drum;
    double beat;
    double velocity;
};

struct Song {
    double bpm = 100;
    int beatsPerBar = 4;
    int bars = 16;
    std::vector<Part> parts;
    std::vector<DrumHit> drums;
    double drumLevel = -10, drumReverb = 0.1;  // drums' loudness in dB, like a part's level
    ReverbSettings reverb;
    double echoBeats = 0.75, echoFeedback = 0.3;
    uint64_t seed = 1;
};

// Frames in one turn of the song's loop.
size_t loopFrames(const Song& song);
// Renders the song as a circular loop: tails of the last notes, of the echo
// and of the reverb continue at the beginning.
Stereo renderLoop(const Song& song);

// Helpers for parts built from a chord sequence, one symbol per bar.
// Broken chords: `pattern` lists chord-tone indices (wrapping upwards an octave
// past the last tone) played one after another, `step` beats apart, over every bar.
std::vector<Note> arpeggio(const std::vector<std::string>& chords, int beatsPerBar, int rootOctave,
                           const std::vector<int>& pattern, double step, double velocity);
// The chords held for a whole bar each.
std::vector<Note> heldChords(const std::vector<std::string>& chords, int beatsPerBar, int rootOctave, double velocity);
// Root notes (or fifths, with a 5 in the rhythm) on the beats of `rhythm`:
// pairs of {beat in bar, length, degree 1 or 5}.
struct BassStep {
    double beat, beats;
    int degree;
};
std::vector<Note> bassLine(const std::vector<std::string>& chords, int beatsPerBar, int rootOctave,
                           const std::vector<BassStep>& rhythm, double velocity);

}  // namespace snd
