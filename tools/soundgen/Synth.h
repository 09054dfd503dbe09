#pragma once
// Synthesis core of the sound generator: a stereo loop buffer in which notes
// wrap around its end (so the loop is circular before any effect runs),
// deterministic noise, and effects applied to a circular signal.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace snd {

constexpr int kRate = 44100;

// A deterministic pseudo-random source (xorshift64*): the same seed gives the
// same sounds on every machine.
class Noise {
public:
    explicit Noise(uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    // Uniform in [-1, 1).
    double next();

private:
    uint64_t s_;
};

// A stereo signal of fixed length. In a loop, anything added past the end
// continues at the beginning.
struct Stereo {
    std::vector<double> l, r;

    explicit Stereo(size_t frames = 0) : l(frames, 0.0), r(frames, 0.0) {}
    size_t frames() const { return l.size(); }
    // Adds a mono signal starting at frame `start` with equal-power panning
    // (-1 left .. 1 right); `wrap` continues past the end at the beginning,
    // otherwise the rest is cut.
    void add(const std::vector<double>& mono, long start, double gain, double pan, bool wrap);
    // Adds another stereo signal of the same length, scaled.
    void mix(const Stereo& other, double gain);
    // Largest absolute sample value.
    double peak() const;
    void scale(double gain);
};

// Freeverb-style stereo reverb (eight combs and four all-passes per side).
// `room` 0..1 sets the decay, `damp` 0..1 the high-frequency loss.
struct ReverbSettings {
    double room = 0.8, damp = 0.3, wet = 0.2, width = 1.0;
};
// Returns the wet signal of a circular input: the reverb runs over the loop
// twice and keeps the second pass, whose state at its start is the state at
// the end of the loop, so the tail wraps seamlessly.
Stereo circularReverb(const Stereo& loop, const ReverbSettings& settings);
// A stereo echo of `delayFrames` with feedback, circular in the same way; wet only.
Stereo circularEcho(const Stereo& loop, long delayFrames, double feedback, double damp);
// The wet reverb of a one-shot sound (the input is followed by silence for its tail).
Stereo oneShotReverb(const Stereo& dry, const ReverbSettings& settings, size_t tailFrames);

// One-pole low-pass over a mono signal, cut-off in Hz.
void lowPass(std::vector<double>& x, double cutoff);
// One-pole high-pass over a mono signal, cut-off in Hz.
void highPass(std::vector<double>& x, double cutoff);

// Gentle peak limiting: scales the whole signal so its peak is `target`.
void normalise(Stereo& s, double target);

// Frequency in Hz of a MIDI note number (69 = A4 = 440 Hz).
double midiToHz(double note);

}  // namespace snd
