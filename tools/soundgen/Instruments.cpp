/*
 * Synthesises single notes and drum hits as mono buffers. The two render functions at the end pick
 * a voice; the voice sizes its buffer for the held time plus a tail, fills it with oscillators or
 * noise, shapes it with an envelope and fades the edges last, so that no later step can lift the
 * ends off zero. Struck sounds, including two of the drums, share one routine that sums decaying
 * partials. No state outlives a call.
 */
#include "Instruments.h"

#include <algorithm>
#include <cmath>

namespace snd {

namespace {

size_t framesOf(double seconds) {
    return static_cast<size_t>(std::ceil(seconds * kRate));
}

// Raised-cosine fades at both ends, so the signal starts and ends at zero.
void fadeEdges(std::vector<double>& x, double attackSec, double releaseSec) {
    // Fades are capped at the signal's length; in a very short sound they overlap and multiply. An
    // empty signal skips both loops, so nothing is divided by zero.
    size_t a = std::min(x.size(), framesOf(attackSec));
    size_t r = std::min(x.size(), framesOf(releaseSec));
    for (size_t i = 0; i < a; ++i) x[i] *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / a);
    for (size_t i = 0; i < r; ++i) x[x.size() - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * static_cast<double>(i) / r);
}

// Adds amp · decay^i · sin(w·i + phase) for every frame, by rotating a phasor
// (far cheaper than calling sin per frame, and exact enough over seconds).
void addSine(std::vector<double>& out, double w, double amp, double decayPerFrame, double phase) {
    double re = std::cos(phase), im = std::sin(phase);
    const double cw = std::cos(w), sw = std::sin(w);
    for (size_t i = 0; i < out.size(); ++i) {
        out[i] += amp * im;
        // The new cosine part waits in nre because the sine part still needs the old one.
        double nre = re * cw - im * sw;
        im = re * sw + im * cw;
        re = nre;
        amp *= decayPerFrame;
        // Rounding slowly changes the phasor's length, so every 1024 frames it is scaled back to
        // 1. The angle is kept, and loudness stays in amp alone.
        if ((i & 1023) == 1023) {
            double k = 1.0 / std::sqrt(re * re + im * im);
            re *= k;
            im *= k;
        }
    }
}

// Held-then-released envelope: 1 while held, then an exponential fall with time constant `release`.
double heldEnv(double t, double held, double release) {
    // Both branches give 1 at t = held, so the release starts without a step; one time constant
    // later the level is about 0.37.
    return t < held ? 1.0 : std::exp(-(t - held) / release);
}

// Noise circulates in a delay line about one period long, and the repetition is heard as pitch.
// The tail shortens as notes rise: 2 seconds beyond the held time at 400 Hz, 1 second from 1200
// Hz, with 4 seconds as the total limit. The pitch must leave n at least 1, since n is a divisor
// below.
std::vector<double> pluck(double hz, double seconds, double vel, uint64_t seed) {
    double ring = std::min(4.0, seconds + 2.5 - std::min(1.5, hz / 800.0));
    std::vector<double> out(framesOf(ring), 0.0);
    // Delay line with a fractional part handled by a first-order all-pass.
    double period = kRate / hz - 0.5;
    // The averaging in the loop adds half a frame of delay, hence the 0.5 taken off above. A
    // period of 100.8 frames becomes 100.3: 100 line cells, and 0.3 left to the all-pass with c
    // about 0.54.
    size_t n = static_cast<size_t>(period);
    double frac = period - n;
    double c = (1 - frac) / (1 + frac);
    std::vector<double> line(n, 0.0);
    Noise noise(seed);
    // Excitation: noise, softened for a warm pluck rather than a bright pick.
    double prev = 0;
    for (size_t i = 0; i < n; ++i) {
        double v = noise.next();
        prev = prev + 0.3 * (v - prev);
        line[i] = prev;
    }
    // A constant offset would pass the averaging filter almost undamped and linger under the note,
    // so it is removed first.
    double mean = 0;
    for (double v : line) mean += v;
    mean /= n;
    for (double& v : line) v -= mean;
    // Loss per trip round the line: 0.9938 at 440 Hz, and 0.986 from 2000 Hz up.
    double decay = 0.996 - std::min(0.01, hz / 200000.0);
    size_t pos = 0;
    double apState = 0, last = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double cur = line[pos];
        // Averaging neighbours damps high harmonics more on every trip, so the tone darkens as it
        // rings.
        double avg = 0.5 * (cur + last) * decay;
        last = cur;
        // The all-pass delays by the fraction without changing the level; its result goes back
        // into the cell just read and returns n frames later.
        double ap = c * avg + apState;
        apState = avg - c * ap;
        line[pos] = ap;
        pos = (pos + 1) % n;
        double t = static_cast<double>(i) / kRate;
        out[i] = cur * heldEnv(t, seconds + 0.3, 0.35);
    }
    // Two passes give a steeper slope than one. The cutoff follows the pitch until it reaches 7000
    // at 1400 Hz.
    lowPass(out, std::min(7000.0, hz * 5));
    lowPass(out, std::min(7000.0, hz * 5));
    for (double& v : out) v *= vel * 0.9;
    fadeEdges(out, 0.002, 0.05);
    return out;
}

// A sum of decaying sine partials: {ratio, amplitude, decay seconds}.
struct Partial {
    double ratio, amp, decay;
};

// The length is the smaller of two limits: five release constants after the hold, or six times the
// slowest decay. A half-second marimba note gets 1.25 seconds from the first, against 3.35 from
// the second.
std::vector<double> modal(double hz, double seconds, double vel, const std::vector<Partial>& partials, double release,
                          double attack) {
    double maxDecay = 0;
    for (const auto& p : partials) maxDecay = std::max(maxDecay, p.decay);
    double len = std::min(seconds + release * 5, maxDecay * 6 + 0.05);
    std::vector<double> out(framesOf(len), 0.0);
    for (const auto& p : partials) {
        double f = hz * p.ratio;
        // Partials this near half the sample rate, or above it, could fold back as false lower
        // tones.
        if (f > kRate * 0.45)
            continue;
        // Converts a time constant into a factor per frame: after p.decay seconds the factors
        // multiply to about 0.37. A decay must therefore be above zero.
        addSine(out, 2 * M_PI * f / kRate, p.amp, std::exp(-1.0 / (p.decay * kRate)), 0.0);
    }
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        out[i] *= vel * heldEnv(t, seconds, release);
    }
    fadeEdges(out, attack, 0.03);
    return out;
}

// The modulator runs at the note's own frequency, so the added overtones stay harmonic. At full
// velocity the index falls from 1.85 towards 0.25, a bright strike that mellows; softer notes
// start duller. Velocity enters the tine twice, so it fades faster than the body in soft playing.
std::vector<double> epiano(double hz, double seconds, double vel) {
    double len = seconds + 1.2;
    std::vector<double> out(framesOf(len), 0.0);
    double wc = 2 * M_PI * hz / kRate, wm = wc, wt = wc * 14.0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double index = 0.25 + 1.6 * vel * std::exp(-t / 0.25);
        double env = std::exp(-t / 1.6) * heldEnv(t, seconds, 0.25);
        double tine = 0.12 * vel * std::exp(-t / 0.03) * std::sin(wt * i);
        out[i] = (std::sin(wc * i + index * std::sin(wm * i)) + tine) * env * vel * 0.6;
    }
    fadeEdges(out, 0.003, 0.04);
    return out;
}

// Band-limited saw: harmonics up to a ceiling well below the Nyquist frequency.
std::vector<double> pad(double hz, double seconds, double vel) {
    // Three release constants leave about 5% of the level, and the closing fade takes that to
    // zero.
    double attack = 0.6, release = 1.2;
    std::vector<double> out(framesOf(seconds + release * 3), 0.0);
    const double detune[3] = {-0.06, 0.0, 0.07};  // in semitones
    // Gives 9 harmonics at 200 Hz, 5 at 1000 Hz, and still 1 above 5000 Hz.
    int harmonics = std::max(1, std::min(9, static_cast<int>(5000.0 / hz)));
    for (double d : detune) {
        double f = hz * std::pow(2.0, d / 12.0);
        double w = 2 * M_PI * f / kRate;
        for (int h = 1; h <= harmonics; ++h) {
            double amp = 1.0 / (h * (1 + 0.35 * h));  // softer than a plain saw
            // The sines keep a constant level here, as the envelope follows below. The phase
            // differs by voice and harmonic, so the three voices do not all peak together at the
            // start.
            addSine(out, w * h, amp, 1.0, d * 10 * h);
        }
    }
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double a = std::min(1.0, t / attack);
        // This varies loudness by 8%, not pitch. Squaring the attack ramp makes the entry gentler:
        // halfway through, at 0.3 seconds, the level is a quarter.
        double vib = 1.0 + 0.08 * std::sin(2 * M_PI * 0.7 * t);
        out[i] *= vel * 0.16 * a * a * vib * heldEnv(t, seconds, release);
    }
    lowPass(out, 2400);
    fadeEdges(out, 0.01, 0.2);
    return out;
}

std::vector<double> bass(double hz, double seconds, double vel) {
    std::vector<double> out(framesOf(seconds + 0.6), 0.0);
    double w = 2 * M_PI * hz / kRate;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // While held, the level sinks from 1 towards 0.35 rather than to silence; the octave above
        // fades sooner, leaving a plain low tone.
        double env = (0.35 + 0.65 * std::exp(-t / 0.35)) * heldEnv(t, seconds, 0.12);
        out[i] = (std::sin(w * i) + 0.25 * std::sin(2 * w * i) * std::exp(-t / 0.1)) * env * vel * 0.75;
    }
    fadeEdges(out, 0.006, 0.05);
    return out;
}

std::vector<double> flute(double hz, double seconds, double vel, uint64_t seed) {
    std::vector<double> out(framesOf(seconds + 0.5), 0.0);
    Noise noise(seed);
    // Noise has its own buffer so that the filters shape the breath without touching the tone.
    std::vector<double> breath(out.size());
    for (double& b : breath) b = noise.next();
    // Breath: a faint band of noise around the note, not a hiss over everything.
    lowPass(breath, std::min(6000.0, hz * 2.5));
    lowPass(breath, std::min(6000.0, hz * 2.5));
    // Together with the low-pass this leaves a band around the note, roughly 396 to 1100 Hz for a
    // 440 Hz note.
    highPass(breath, hz * 0.9);
    double phase = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        // Vibrato waits a quarter of a second, then deepens to 0.4% of the pitch over 0.4 seconds:
        // at 0.45 seconds it is 0.2%.
        double vibDepth = t < 0.25 ? 0 : std::min(1.0, (t - 0.25) / 0.4) * 0.004;
        double f = hz * (1 + vibDepth * std::sin(2 * M_PI * 5.2 * t));
        // Phase is summed frame by frame because the frequency changes; multiplying the current
        // frequency by time would bend the pitch wrongly as the note goes on.
        phase += 2 * M_PI * f / kRate;
        double a = std::min(1.0, t / 0.07);
        double env = a * heldEnv(t, seconds, 0.09);
        out[i] = (std::sin(phase) + 0.18 * std::sin(2 * phase) + 0.05 * std::sin(3 * phase) + 0.05 * breath[i]) * env *
                 vel * 0.5;
    }
    fadeEdges(out, 0.01, 0.06);
    return out;
}

// The modulator ratio of 3.5 puts overtones at 2.5 and 4.5 times the pitch, between the harmonics.
// The held time affects only the buffer length: the bell rings down at its own rate, whenever the
// note is released.
std::vector<double> bell(double hz, double seconds, double vel) {
    std::vector<double> out(framesOf(std::max(seconds, 0.2) + 2.5), 0.0);
    double wc = 2 * M_PI * hz / kRate, wm = wc * 3.5;
    for (size_t i = 0; i < out.size(); ++i) {
        double t = static_cast<double>(i) / kRate;
        double index = 1.8 * std::exp(-t / 0.6);
        out[i] = std::sin(wc * i + index * std::sin(wm * i)) * std::exp(-t / 0.9) * vel * 0.45;
    }
    fadeEdges(out, 0.002, 0.1);
    return out;
}

}  // namespace

// Only the plucked string and the flute use the seed. A value outside the enumeration yields an
// empty signal.
std::vector<double> renderNote(Instrument inst, double hz, double seconds, double velocity, uint64_t seed) {
    switch (inst) {
        case Instrument::Pluck:
            return pluck(hz, seconds, velocity, seed);
        case Instrument::Marimba:
            // Each triple is frequency ratio, level and decay. Higher partials die sooner, so a
            // bright knock gives way to the fundamental.
            return modal(hz, seconds, velocity, {{1.0, 1.0, 0.55}, {3.93, 0.28, 0.12}, {9.2, 0.08, 0.04}}, 0.15,
                         0.0015);
        case Instrument::Celesta:
            return modal(hz, seconds, velocity, {{1.0, 0.8, 0.9}, {2.0, 0.3, 0.35}, {3.0, 0.1, 0.2}, {4.2, 0.06, 0.08}},
                         0.4, 0.001);
        case Instrument::EPiano:
            return epiano(hz, seconds, velocity);
        case Instrument::Pad:
            return pad(hz, seconds, velocity);
        case Instrument::Bass:
            return bass(hz, seconds, velocity);
        case Instrument::Flute:
            return flute(hz, seconds, velocity, seed);
        case Instrument::Bell:
            return bell(hz, seconds, velocity);
    }
    return {};
}

std::vector<double> renderDrum(Drum drum, double velocity, uint64_t seed) {
    Noise noise(seed);
    switch (drum) {
        case Drum::Shaker: {
            std::vector<double> out(framesOf(0.07));
            for (double& v : out) v = noise.next();
            highPass(out, 5000);
            for (size_t i = 0; i < out.size(); ++i) {
                double t = static_cast<double>(i) / kRate;
                // The rise over 8 ms outweighs the decay at first, so the peak, about two thirds
                // of full level, comes at 8 ms.
                out[i] *= velocity * 0.35 * std::min(1.0, t / 0.008) * std::exp(-t / 0.02);
            }
            fadeEdges(out, 0.001, 0.01);
            return out;
        }
        case Drum::WoodBlock:
            return modal(1250, 0.01, velocity * 0.7, {{1.0, 1.0, 0.045}, {1.72, 0.5, 0.025}, {2.9, 0.2, 0.012}}, 0.03,
                         0.0008);
        case Drum::Kick: {
            std::vector<double> out(framesOf(0.3));
            double phase = 0;
            for (size_t i = 0; i < out.size(); ++i) {
                double t = static_cast<double>(i) / kRate;
                // The pitch drops from 118 Hz towards 48 Hz, passing about 74 Hz after 40 ms,
                // which makes the thump.
                double f = 48 + 70 * std::exp(-t / 0.04);
                phase += 2 * M_PI * f / kRate;
                out[i] = std::sin(phase) * std::exp(-t / 0.12) * velocity * 0.9;
            }
            fadeEdges(out, 0.002, 0.03);
            return out;
        }
        case Drum::Rim: {
            // Lasts about 55 ms, of which the final 30 are fade, so it stays a click.
            std::vector<double> out =
                modal(1900, 0.005, velocity * 0.5, {{1.0, 1.0, 0.018}, {2.4, 0.4, 0.01}}, 0.01, 0.0005);
            return out;
        }
    }
    return {};
}

}  // namespace snd
