#pragma once
// The instruments: each renders one note as a mono signal that starts at the
// note's onset and includes its natural decay, starting and ending at zero so
// no note clicks.

#include "Synth.h"

#include <vector>

namespace snd {

enum class Instrument {
    Pluck,    // plucked string (Karplus–Strong), a koto or harp colour
    Marimba,  // struck wooden bar: a few inharmonic modes
    Celesta,  // small bell-like keyboard
    EPiano,   // soft electric piano (two-operator FM)
    Pad,      // warm sustained chord tone (detuned band-limited saws)
    Bass,     // round plucked bass
    Flute,    // breathy sine lead with late vibrato
    Bell,     // glassy bell (FM with an inharmonic ratio)
};

// Renders a note of `seconds` (held length; the decay rings on after it) at
// `hz` with velocity 0..1. `seed` varies the noise-driven parts of the sound.
std::vector<double> renderNote(Instrument inst, double hz, double seconds, double velocity, uint64_t seed);

enum class Drum {
    Shaker,     // short bright noise
    WoodBlock,  // hollow tock
    Kick,       // soft low thump
    Rim,        // light click
};

std::vector<double> renderDrum(Drum drum, double velocity, uint64_t seed);

}  // namespace snd
