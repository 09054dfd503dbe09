/*
 * Turns note text, chord symbols and rhythm patterns into lists of timed notes, and mixes a song
 * made of them into a circular stereo buffer. The note builders count in beats from the start of
 * the song, and a symbol they cannot read aborts the program. Rendering converts beats to frames,
 * draws each part on a bus of its own, sets that bus to its level by RMS, and adds it to the dry
 * mix and the effect sends. Echo runs before reverb because it also feeds the reverb.
 */
#include "Score.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace snd {

namespace {

[[noreturn]] void bad(const std::string& what, const std::string& text) {
    std::fprintf(stderr, "soundgen: bad %s: '%s'\n", what.c_str(), text.c_str());
    std::abort();
}

int letterSemitone(char c) {
    switch (c) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// Parses a letter with an optional accidental; returns the semitone and how many characters it used.
int rootOf(const std::string& s, size_t& used) {
    if (s.empty())
        bad("pitch", s);
    int semi = letterSemitone(s[0]);
    if (semi < 0)
        bad("pitch", s);
    used = 1;
    if (s.size() > 1 && (s[1] == '#' || s[1] == 'b')) {
        // The result may leave 0..11: Cb gives -1 and B# gives 12, so pitch() puts Cb4 at 59, just
        // below C4, with no special case.
        semi += s[1] == '#' ? 1 : -1;
        used = 2;
    }
    return semi;
}

}  // namespace

int pitch(const std::string& name) {
    size_t used;
    int semi = rootOf(name, used);
    std::string oct = name.substr(used);
    if (oct.empty() || oct.find_first_not_of("0123456789") != std::string::npos)
        bad("pitch", name);
    return 12 * (std::stoi(oct) + 1) + semi;
}

std::vector<Note> notes(const std::string& text, double startBeat, double velocity) {
    std::vector<Note> out;
    std::istringstream in(text);
    std::string token;
    double beat = startBeat;
    while (in >> token) {
        size_t colon = token.find(':');
        if (colon == std::string::npos)
            bad("note", token);
        // atof gives 0 for text that does not start with a number, so the check below catches that
        // as well as zero and negative lengths.
        double beats = std::atof(token.substr(colon + 1).c_str());
        if (beats <= 0)
            bad("note length", token);
        std::string pitches = token.substr(0, colon);
        if (pitches != "r") {
            std::istringstream ps(pitches);
            std::string p;
            while (std::getline(ps, p, '+')) out.push_back({beat, beats, static_cast<double>(pitch(p)), velocity});
        }
        // Rests advance the time too, and a chord advances it once: from beat 0, "C4+E4:2 r:1
        // G4:1" puts two notes at 0 and one at 3.
        beat += beats;
    }
    return out;
}

double lengthInBeats(const std::string& text) {
    double total = 0;
    std::istringstream in(text);
    std::string token;
    while (in >> token) total += std::atof(token.substr(token.find(':') + 1).c_str());
    return total;
}

// The text left after the root picks a list of semitones above it: Am at octave 3 has root 12 * 4
// + 9 = 57 and gives 57, 60, 64. Each list has at least three entries, with the fifth (lowered in
// m7b5) at index 2; bassLine() relies on that.
std::vector<int> chord(const std::string& symbol, int rootOctave) {
    size_t used;
    int root = 12 * (rootOctave + 1) + rootOf(symbol, used);
    std::string q = symbol.substr(used);
    std::vector<int> iv;
    if (q.empty())
        iv = {0, 4, 7};
    else if (q == "m")
        iv = {0, 3, 7};
    else if (q == "7")
        iv = {0, 4, 7, 10};
    else if (q == "maj7")
        iv = {0, 4, 7, 11};
    else if (q == "m7")
        iv = {0, 3, 7, 10};
    else if (q == "m7b5")
        iv = {0, 3, 6, 10};
    else if (q == "sus4")
        iv = {0, 5, 7};
    else if (q == "add9")
        iv = {0, 4, 7, 14};
    else if (q == "madd9")
        iv = {0, 3, 7, 14};
    else
        bad("chord", symbol);
    std::vector<int> out;
    for (int i : iv) out.push_back(root + i);
    return out;
}

std::vector<Note> arpeggio(const std::vector<std::string>& chords, int beatsPerBar, int rootOctave,
                           const std::vector<int>& pattern, double step, double velocity) {
    std::vector<Note> out;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        std::vector<int> tones = chord(chords[bar], rootOctave);
        int k = 0;
        // The small margin keeps rounding in the summed steps from letting an extra note in at the
        // bar line. `step` must be positive for the loop to end.
        for (double b = 0; b < beatsPerBar - 1e-9; b += step, ++k) {
            int idx = pattern[static_cast<size_t>(k) % pattern.size()];
            int n = static_cast<int>(tones.size());
            // With a triad, index 3 gives octave 1 and tone 0, the root 12 semitones up; with a
            // seventh chord the same index is the seventh.
            int octave = idx / n;
            int tone = tones[static_cast<size_t>(idx % n)] + 12 * octave;
            // Accents the first note of each beat: a step of 0.5 makes two notes per beat, so even
            // k get full velocity. `step` may be at most 2, which keeps the rounded divisor at 1
            // or more.
            double accent = (k % static_cast<int>(std::round(1 / step))) == 0 ? 1.0 : 0.85;
            out.push_back(
                {bar * static_cast<double>(beatsPerBar) + b, step * 1.6, static_cast<double>(tone), velocity * accent});
        }
    }
    return out;
}

std::vector<Note> heldChords(const std::vector<std::string>& chords, int beatsPerBar, int rootOctave, double velocity) {
    std::vector<Note> out;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        for (int t : chord(chords[bar], rootOctave))
            out.push_back({bar * static_cast<double>(beatsPerBar), static_cast<double>(beatsPerBar) - 0.1,
                           static_cast<double>(t), velocity});
    }
    return out;
}

std::vector<Note> bassLine(const std::vector<std::string>& chords, int beatsPerBar, int rootOctave,
                           const std::vector<BassStep>& rhythm, double velocity) {
    std::vector<Note> out;
    for (size_t bar = 0; bar < chords.size(); ++bar) {
        std::vector<int> tones = chord(chords[bar], rootOctave);
        for (const auto& s : rhythm) {
            // The fifth is dropped an octave to lie below the root: for C at octave 2 the root is
            // 36 and the fifth 43 - 12 = 31.
            int tone = s.degree == 5 ? tones[2] - 12 : tones[0];
            out.push_back(
                {bar * static_cast<double>(beatsPerBar) + s.beat, s.beats, static_cast<double>(tone), velocity});
        }
    }
    return out;
}

size_t loopFrames(const Song& song) {
    double seconds = song.bars * song.beatsPerBar * 60.0 / song.bpm;
    return static_cast<size_t>(std::llround(seconds * kRate));
}

namespace {

double rmsOf(const Stereo& s) {
    // Averages over the whole loop, silence included, so a sparse part gets more gain than a dense
    // one with equally loud notes.
    double sum = 0;
    for (size_t i = 0; i < s.frames(); ++i) sum += s.l[i] * s.l[i] + s.r[i] * s.r[i];
    return s.frames() ? std::sqrt(sum / (2.0 * static_cast<double>(s.frames()))) : 0.0;
}

// The gain that brings a bus of the given RMS to `levelDb` on the common scale.
double gainFor(double rms, double levelDb) {
    // 0 dB stands for an RMS of 0.1 and -20 dB for 0.01. A silent bus gets gain 0 instead of a
    // division by zero.
    return rms > 0 ? 0.1 * std::pow(10.0, levelDb / 20.0) / rms : 0.0;
}

}  // namespace

Stereo renderLoop(const Song& song) {
    size_t n = loopFrames(song);
    double spb = 60.0 / song.bpm;  // seconds per beat
    Stereo mix(n), reverbBus(n), echoBus(n);
    // Each part is rendered alone and brought to its level, so the balance
    // between parts does not depend on how loud an instrument happens to be.
    for (size_t p = 0; p < song.parts.size(); ++p) {
        const Part& part = song.parts[p];
        Stereo bus(n);
        // The part's position is in the seed, so reordering `song.parts` changes the timing and
        // touch of the parts that move.
        Noise feel(song.seed * 1000 + p * 17 + part.seed);
        for (size_t i = 0; i < part.notes.size(); ++i) {
            const Note& note = part.notes[i];
            double beat = note.beat;
            double inBeat = beat - std::floor(beat);
            if (part.swing > 0 && std::fabs(inBeat - 0.5) < 1e-6)
                beat += part.swing;
            // A little human timing and touch, the same on every run.
            double jitter = feel.next() * 0.004;
            double vel = note.velocity * (0.93 + 0.07 * feel.next());
            // Jitter can make this negative for a note at beat 0; the wrapping add then starts it
            // at the end of the loop.
            long start = std::lround((beat * spb + jitter) * kRate);
            std::vector<double> sound =
                renderNote(part.instrument, midiToHz(note.midi), note.beats * spb, vel, part.seed * 7919 + i);
            bus.add(sound, start, 1.0, part.pan, true);
        }
        double g = gainFor(rmsOf(bus), part.level);
        mix.mix(bus, g);
        reverbBus.mix(bus, g * part.reverbSend);
        echoBus.mix(bus, g * part.echoSend);
    }
    Stereo drums(n);
    Noise drumFeel(song.seed * 31 + 5);
    for (size_t i = 0; i < song.drums.size(); ++i) {
        const DrumHit& h = song.drums[i];
        long start = std::lround((h.beat * spb + drumFeel.next() * 0.003) * kRate);
        std::vector<double> sound = renderDrum(h.drum, h.velocity, song.seed * 104729 + i);
        double pan = h.drum == Drum::Shaker ? 0.35 : h.drum == Drum::WoodBlock ? -0.25 : 0.0;
        drums.add(sound, start, 1.0, pan, true);
    }
    // The drums share one bus and one gain, so their velocities still set the balance among them.
    double dg = gainFor(rmsOf(drums), song.drumLevel);
    mix.mix(drums, dg);
    reverbBus.mix(drums, dg * song.drumReverb);
    if (song.echoFeedback > 0) {
        Stereo echo = circularEcho(echoBus, std::lround(song.echoBeats * spb * kRate), song.echoFeedback, 0.35);
        mix.mix(echo, 1.0);
        reverbBus.mix(echo, 0.5);
    }
    Stereo wet = circularReverb(reverbBus, song.reverb);
    mix.mix(wet, 1.0);
    return mix;
}

}  // namespace snd
