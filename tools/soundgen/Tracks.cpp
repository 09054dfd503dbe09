// The music: four calm loops in different keys, tempos and colours, written
// bar by bar. Every melody leads back into its own first bar, so the loop
// point sits inside the phrase like any other bar line.
#include "Tracks.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace snd {

namespace {

std::string join(const std::vector<std::string>& bars) {
    std::string s;
    // The space after each bar keeps its last token apart from the first of the next; without it
    // "E5:1" and "C5:1.5" would fuse into one token.
    for (const auto& b : bars) s += b + " ";
    return s;
}

// Checks that the melody fills the song exactly; a miscounted bar is a composing fault.
std::vector<Note> melody(const Song& song, const std::vector<std::string>& bars, double velocity) {
    for (size_t i = 0; i < bars.size(); ++i) {
        // The exact comparison works because the lengths used here are multiples of a half beat,
        // which doubles add without error. Lengths such as a third of a beat could miss the total
        // by a rounding error and abort.
        if (lengthInBeats(bars[i]) != song.beatsPerBar) {
            std::fprintf(stderr, "soundgen: bar %zu of a melody holds %g beats: %s\n", i + 1, lengthInBeats(bars[i]),
                         bars[i].c_str());
            std::abort();
        }
    }
    return notes(join(bars), 0, velocity);
}

// Reads `bars` and `beatsPerBar`, so a song must set both before calling this. Each hit is {beat
// within the bar, velocity}. Hits are appended, and renderLoop() seeds each drum sound by its
// index in the list, so changing the order of these calls changes the sounds slightly.
void everyBar(Song& song, Drum drum, std::vector<std::pair<double, double>> hits, int everyNthBar = 1) {
    for (int bar = 0; bar < song.bars; bar += everyNthBar)
        for (const auto& h : hits) song.drums.push_back({drum, bar * song.beatsPerBar + h.first, h.second});
}

// In C major, 64 beats at 92 BPM or about 41.7 s. `chords` and `tune` hold one entry per bar and
// have to stay at `bars` entries. The closing G chord and the rising notes of the last bar lead
// back to the C of the first.
Song morningTea() {
    Song s;
    s.bpm = 92;
    s.beatsPerBar = 4;
    s.bars = 16;
    s.seed = 11;
    // In the order room, damp, wet, width.
    s.reverb = {0.78, 0.35, 0.22, 1.0};
    s.echoBeats = 0.75;
    s.echoFeedback = 0.28;
    std::vector<std::string> chords = {"C", "Am", "F",  "G",  "C", "Am", "Dm", "G",
                                       "F", "G",  "Em", "Am", "F", "G",  "C",  "G"};
    std::vector<std::string> tune = {
        "E5:1 G5:1 A5:0.5 G5:0.5 E5:1", "C5:1.5 D5:0.5 E5:1 r:1",
        "A5:1 G5:0.5 A5:0.5 C6:1 A5:1", "G5:2 D5:1 r:1",
        "E5:1 G5:1 A5:0.5 C6:0.5 A5:1", "G5:1 E5:1 D5:0.5 C5:0.5 A4:1",
        "D5:1 E5:0.5 D5:0.5 C5:1 A4:1", "G4:2 r:2",
        "C5:0.5 D5:0.5 E5:1 A5:1 G5:1", "D5:1 G5:1 D5:2",
        "E5:1 G5:1 E5:0.5 D5:0.5 E5:1", "A5:1.5 G5:0.5 E5:2",
        "C6:1 A5:1 G5:1 A5:1",          "G5:1 E5:0.5 D5:0.5 D5:2",
        "E5:1 D5:0.5 C5:0.5 C5:2",      "r:2 D5:0.5 E5:0.5 G5:1",
    };
    // The values after the notes are level, pan, reverb send, echo send, swing and seed. melody()
    // checks bars against `s.beatsPerBar`, so the metre has to be set by now.
    Part lead{Instrument::Pluck, melody(s, tune, 0.85), 0, -0.12, 0.35, 0.28, 0.0, 3};
    // Eight steps of half a beat fill the bar. The chords here are all triads, so index 3 is the
    // root an octave up: over C the bar runs 60, 67, 64, 67, 72, 67, 64, 67.
    Part arp{
        Instrument::Marimba, arpeggio(chords, 4, 4, {0, 2, 1, 2, 3, 2, 1, 2}, 0.5, 0.42), -7, 0.3, 0.3, 0, 0.04, 5};
    Part pad{Instrument::Pad, heldChords(chords, 4, 3, 0.5), -11, 0.0, 0.5, 0, 0, 7};
    // Each rhythm entry is {beat, length, degree}. The lengths stop just short of the next entry,
    // so the bass notes do not run into each other. Over Am this plays A2 (45) twice and then the
    // E below it (40).
    Part bass{Instrument::Bass,
              bassLine(chords, 4, 2, {{0, 1.4, 1}, {1.5, 0.45, 1}, {2, 1.9, 5}}, 0.8),
              -6,
              0.0,
              0.1,
              0,
              0,
              9};
    s.parts = {lead, arp, pad, bass};
    // The shaker fills the off-beats between kick and rim, which share the four main beats.
    everyBar(s, Drum::Shaker, {{0.5, 0.35}, {1.5, 0.3}, {2.5, 0.35}, {3.5, 0.3}});
    everyBar(s, Drum::Kick, {{0, 0.45}, {2, 0.35}});
    everyBar(s, Drum::Rim, {{1, 0.3}, {3, 0.3}});
    s.drumLevel = -11;
    return s;
}

// In A minor, 48 beats at 72 BPM or exactly 40 s. The closing E7 is the dominant that pulls back
// to the opening Am7.
Song lanternWalk() {
    Song s;
    s.bpm = 72;
    s.beatsPerBar = 4;
    s.bars = 12;
    s.seed = 23;
    s.reverb = {0.86, 0.3, 0.3, 1.0};
    // One and a half beats are 1.25 s at this tempo, or 55,125 frames of delay.
    s.echoBeats = 1.5;
    s.echoFeedback = 0.32;
    std::vector<std::string> chords = {"Am7", "Fmaj7", "G", "Em7", "Am7", "Dm7", "G", "E7", "Fmaj7", "G", "Am7", "E7"};
    std::vector<std::string> tune = {
        "E5:2 G5:1 A5:1",      "C6:1.5 A5:0.5 G5:2",      "D5:2 E5:1 G5:1",      "E5:3 r:1",
        "A5:1 C6:1 D6:1 C6:1", "A5:2 G5:1 F5:1",          "G5:1.5 E5:0.5 D5:2",  "E5:2 B4:2",
        "C5:1 E5:1 A5:2",      "G5:1 A5:0.5 G5:0.5 D5:2", "E5:1 D5:1 C5:1 A4:1", "B4:2 D5:1 r:1",
    };
    Part lead{Instrument::Flute, melody(s, tune, 0.8), 0, -0.1, 0.45, 0.2, 0, 13};
    // Chords of three and four tones are mixed here, so the pattern bends with them: index 4 is
    // the upper root over Am7 (81) but the upper third over G (83).
    Part arp{
        Instrument::Celesta, arpeggio(chords, 4, 4, {0, 2, 3, 1, 2, 4, 3, 2}, 0.5, 0.32), -7, 0.35, 0.4, 0.3, 0, 15};
    Part pad{Instrument::Pad, heldChords(chords, 4, 3, 0.55), -9, 0.0, 0.6, 0, 0, 17};
    Part bass{Instrument::Bass, bassLine(chords, 4, 2, {{0, 2.8, 1}, {3, 0.9, 5}}, 0.7), -7, 0.0, 0.15, 0, 0, 19};
    s.parts = {lead, arp, pad, bass};
    everyBar(s, Drum::Shaker, {{0.5, 0.18}, {1.5, 0.15}, {2.5, 0.18}, {3.5, 0.15}});
    everyBar(s, Drum::Kick, {{0, 0.3}});
    s.drumLevel = -17;
    s.drumReverb = 0.2;
    return s;
}

// In F major, 64 beats at 104 BPM or about 36.9 s. The two closing bars of C7 lead back to F.
Song gardenSteps() {
    Song s;
    s.bpm = 104;
    s.beatsPerBar = 4;
    s.bars = 16;
    s.seed = 37;
    s.reverb = {0.7, 0.4, 0.18, 1.0};
    s.echoBeats = 0.5;
    s.echoFeedback = 0.22;
    std::vector<std::string> chords = {"F",  "Bb", "C",  "F",  "Dm", "Gm", "C",  "F",
                                       "Bb", "C",  "Am", "Dm", "Gm", "Bb", "C7", "C7"};
    std::vector<std::string> tune = {
        "A5:0.5 C6:0.5 A5:0.5 G5:0.5 F5:1 C5:1",
        "D5:0.5 F5:0.5 G5:0.5 F5:0.5 D5:1 r:1",
        "E5:0.5 G5:0.5 C6:1 G5:0.5 E5:0.5 C5:1",
        "F5:1.5 G5:0.5 A5:1 r:1",
        "D5:0.5 F5:0.5 A5:0.5 D6:0.5 C6:1 A5:1",
        "Bb5:0.5 A5:0.5 G5:0.5 F5:0.5 D5:2",
        "E5:0.5 F5:0.5 G5:1 C6:1 G5:1",
        "A5:2 r:2",
        "F5:0.5 G5:0.5 A5:0.5 Bb5:0.5 D6:1 Bb5:1",
        "C6:0.5 Bb5:0.5 A5:0.5 G5:0.5 E5:2",
        "A5:1 E5:0.5 A5:0.5 C6:1 A5:1",
        "D6:1.5 C6:0.5 A5:1 F5:1",
        "G5:0.5 A5:0.5 Bb5:1 D6:1 Bb5:1",
        "A5:0.5 G5:0.5 F5:1 D5:1 F5:1",
        "E5:1 G5:1 Bb5:1 G5:1",
        "C6:2 Bb5:0.5 G5:0.5 E5:0.5 G5:0.5",
    };
    // A swing of 0.05 beat delays the half-beat notes of the melody by about 29 ms at this tempo.
    // The other parts have no swing.
    Part lead{Instrument::Marimba, melody(s, tune, 0.9), 0, -0.15, 0.25, 0.22, 0.05, 21};
    std::vector<Note> stabs;
    // Short chords on the off-beats 1.5 and 3.5 of each bar. The 4.0 repeats `beatsPerBar`, so the
    // two have to change together. Triads add three notes per stab and C7 four.
    for (int bar = 0; bar < s.bars; ++bar)
        for (double beat : {1.5, 3.5})
            for (int t : chord(chords[static_cast<size_t>(bar)], 4))
                stabs.push_back({bar * 4.0 + beat, 0.35, static_cast<double>(t), 0.35});
    Part keys{Instrument::EPiano, stabs, -8, 0.3, 0.3, 0, 0, 23};
    Part bass{Instrument::Bass,
              bassLine(chords, 4, 2, {{0, 0.9, 1}, {1.5, 0.4, 1}, {2, 0.9, 5}, {3, 0.45, 1}, {3.5, 0.4, 5}}, 0.8),
              -6,
              0.0,
              0.08,
              0,
              0,
              25};
    Part pad{Instrument::Pad, heldChords(chords, 4, 3, 0.35), -14, 0.0, 0.4, 0, 0, 27};
    s.parts = {lead, keys, bass, pad};
    // The off-beats are louder than the beats, the reverse of the accents arpeggio() gives.
    everyBar(s, Drum::Shaker,
             {{0, 0.25}, {0.5, 0.4}, {1, 0.25}, {1.5, 0.4}, {2, 0.25}, {2.5, 0.4}, {3, 0.25}, {3.5, 0.4}});
    everyBar(s, Drum::Kick, {{0, 0.55}, {2, 0.45}});
    everyBar(s, Drum::Rim, {{1, 0.4}, {3, 0.4}});
    // Sounds a quarter beat before the bar line in every second bar, starting with the first:
    // beats 3.75, 11.75, 19.75 and so on.
    everyBar(s, Drum::WoodBlock, {{3.75, 0.35}}, 2);
    s.drumLevel = -9;
    return s;
}

// In D minor and three beats to the bar: 72 beats at 96 BPM or exactly 45 s. The C# in the melody
// falls on the A and A7 chords, whose third it is, and the last A7 resolves to the Dm of the first
// bar.
Song nightPuzzle() {
    Song s;
    s.bpm = 96;
    s.beatsPerBar = 3;
    s.bars = 24;
    s.seed = 41;
    s.reverb = {0.84, 0.35, 0.26, 1.0};
    s.echoBeats = 1.0;
    s.echoFeedback = 0.25;
    std::vector<std::string> chords = {"Dm", "Bb", "F", "C", "Dm", "Gm", "A",  "A7", "Bb", "C",  "F", "Dm",
                                       "Gm", "C",  "F", "A", "Dm", "Bb", "Gm", "A",  "Dm", "Gm", "A", "A7"};
    std::vector<std::string> tune = {
        "A5:2 F5:1",           "D5:2 F5:1",       "C6:1.5 A5:0.5 F5:1", "G5:3",
        "A5:1 D6:1 C6:1",      "Bb5:2 G5:1",      "E5:1 A5:1 C#6:1",    "A5:3",
        "F5:1 G5:1 F5:1",      "E5:1 G5:1 C6:1",  "A5:2 C6:1",          "D6:2 A5:1",
        "Bb5:1.5 A5:0.5 G5:1", "E5:1 F5:1 G5:1",  "A5:1 F5:1 C5:1",     "E5:2 C#5:1",
        "D5:1 F5:1 A5:1",      "D6:2 Bb5:1",      "G5:1 Bb5:1 D6:1",    "C#6:2 A5:1",
        "D6:1.5 C6:0.5 A5:1",  "Bb5:1 G5:1 D5:1", "E5:1 G5:1 C#6:1",    "A5:2 E5:1",
    };
    Part lead{Instrument::EPiano, melody(s, tune, 0.8), 0, -0.1, 0.35, 0.25, 0, 31};
    // Six half-beat steps fill the three-beat bar, going up and back: over Dm 50, 53, 57, 62, 57,
    // 53. Over A7 the top note is the seventh instead of the upper root.
    Part harp{Instrument::Pluck, arpeggio(chords, 3, 3, {0, 1, 2, 3, 2, 1}, 0.5, 0.45), -6, 0.3, 0.35, 0, 0, 33};
    Part pad{Instrument::Pad, heldChords(chords, 3, 3, 0.4), -10, 0.0, 0.55, 0, 0, 35};
    Part bass{Instrument::Bass, bassLine(chords, 3, 2, {{0, 2.6, 1}}, 0.75), -7, 0.0, 0.12, 0, 0, 37};
    s.parts = {lead, harp, pad, bass};
    // The first beat is left to the bass, whose single note per bar starts there.
    everyBar(s, Drum::Shaker, {{1, 0.15}, {2, 0.15}});
    // Sets the drum bus to a tenth of the lead's RMS.
    s.drumLevel = -20;
    return s;
}

}  // namespace

Song track(int number) {
    switch (number) {
        case 1:
            return morningTea();
        case 2:
            return lanternWalk();
        case 3:
            return gardenSteps();
        case 4:
            return nightPuzzle();
        default:
            std::fprintf(stderr, "soundgen: no track %d\n", number);
            std::abort();
    }
}

// The titles follow the order of the cases in track(). An unknown number yields "?" here, while
// track() aborts.
std::string trackTitle(int number) {
    const char* titles[] = {"morning tea", "lantern walk", "garden steps", "night puzzle"};
    return number >= 1 && number <= 4 ? titles[number - 1] : "?";
}

namespace {

// Fades the last `seconds` of the sound to exactly zero with a raised cosine.
void fadeOut(Stereo& s, double seconds) {
    size_t fade = std::min(s.frames(), static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < fade; ++i) {
        // Using i + 1 makes the last sample reach cos(pi) and so gain 0. With four samples the
        // gains are about 0.85, 0.5, 0.15 and 0.
        double g = 0.5 + 0.5 * std::cos(M_PI * (static_cast<double>(i + 1) / fade));
        s.l[s.frames() - fade + i] *= g;
        s.r[s.frames() - fade + i] *= g;
    }
}

}  // namespace

Stereo buttonTouch() {
    // A light wooden tock: a small hollow block and a short, high marimba ping.
    Stereo s(static_cast<size_t>(0.12 * kRate));
    std::vector<double> tok = renderDrum(Drum::WoodBlock, 1.0, 101);
    // 1318.5 Hz is E6, given directly instead of through midiToHz().
    std::vector<double> ping = renderNote(Instrument::Marimba, 1318.5, 0.02, 0.5, 103);
    s.add(tok, 0, 0.9, 0.0, false);
    s.add(ping, 0, 0.3, 0.0, false);
    // Whatever runs past the 0.12 s buffer is cut by the non-wrapping add, so this fade over its
    // second half is what prevents a click at the end.
    fadeOut(s, 0.06);
    return s;
}

Stereo blockMove() {
    // A wooden piece arriving in its cell: a brief slide, then a dry knock with
    // a low body and hollow upper modes, over in a tenth of a second.
    Stereo s(static_cast<size_t>(0.13 * kRate));
    Noise n(211);
    std::vector<double> swish(static_cast<size_t>(0.03 * kRate));
    for (double& v : swish) v = n.next();
    // The two filters leave a band of roughly 1400 to 5000 Hz. They run before the envelope is
    // applied, so that the finished swish still starts and ends near zero.
    highPass(swish, 1400);
    lowPass(swish, 5000);
    for (size_t i = 0; i < swish.size(); ++i) {
        double t = static_cast<double>(i) / swish.size();
        swish[i] *= 0.2 * std::sin(M_PI * t);  // rises and falls back to zero
    }
    std::vector<double> knock(static_cast<size_t>(0.11 * kRate), 0.0);
    // Each row is frequency in Hz, amplitude and decay time in seconds. Higher modes die sooner:
    // 190 Hz falls to 1/e in 35 ms, 1310 Hz in 8 ms.
    const double modes[4][3] = {{190, 1.0, 0.035}, {437, 0.55, 0.022}, {741, 0.35, 0.014}, {1310, 0.2, 0.008}};
    for (const auto& m : modes) {
        for (size_t i = 0; i < knock.size(); ++i) {
            double t = static_cast<double>(i) / kRate;
            // The last factor ramps the knock in over 1.5 ms to soften its onset.
            knock[i] += m[1] * std::exp(-t / m[2]) * std::sin(2 * M_PI * m[0] * t) * std::min(1.0, t / 0.0015);
        }
    }
    std::vector<double> click = renderDrum(Drum::Rim, 0.6, 217);
    s.add(swish, 0, 1.0, 0.0, false);
    // The knock lands 18 ms in, while the 30 ms swish is still fading. Its 0.11 s then end at
    // 0.128 s, just inside the 0.13 s buffer.
    long at = static_cast<long>(0.018 * kRate);
    s.add(knock, at, 0.8, 0.0, false);
    s.add(click, at, 0.35, 0.0, false);
    fadeOut(s, 0.04);
    return s;
}

Stereo victory() {
    // A quick rising run on celesta and marimba, then a bell chord that rings out.
    const double step = 0.09;
    const char* run[] = {"C5", "E5", "G5", "C6", "E6"};
    Stereo dry(static_cast<size_t>(2.4 * kRate));
    for (int i = 0; i < 5; ++i) {
        std::vector<double> n = renderNote(Instrument::Celesta, midiToHz(pitch(run[i])), 0.15, 0.85, 301 + i);
        // The celesta run moves from pan -0.4 to 0.4 in steps of 0.2, while the marimba doubles it
        // an octave lower in the centre.
        dry.add(n, static_cast<long>(i * step * kRate), 0.6, -0.4 + 0.2 * i, false);
        std::vector<double> m = renderNote(Instrument::Marimba, midiToHz(pitch(run[i]) - 12), 0.1, 0.6, 311 + i);
        dry.add(m, static_cast<long>(i * step * kRate), 0.35, 0.0, false);
    }
    // One step after the last note of the run, at 0.45 s, so the chord falls on the same pulse.
    long chordAt = static_cast<long>(5 * step * kRate);
    const char* chordTones[] = {"C5", "E5", "G5", "C6"};
    for (int i = 0; i < 4; ++i) {
        std::vector<double> b = renderNote(Instrument::Bell, midiToHz(pitch(chordTones[i])), 0.8, 0.7, 321 + i);
        dry.add(b, chordAt, 0.35, -0.3 + 0.2 * i, false);
        std::vector<double> p = renderNote(Instrument::Pad, midiToHz(pitch(chordTones[i]) - 12), 0.6, 0.8, 331 + i);
        dry.add(p, chordAt, 0.5, 0.0, false);
    }
    // No extra tail is asked for, since the 2.4 s buffer already leaves room after the chord. The
    // result is wet only, so the dry sound is added next, and the fade comes last to cover both.
    Stereo out = oneShotReverb(dry, {0.8, 0.3, 0.3, 1.0}, 0);
    out.mix(dry, 1.0);
    fadeOut(out, 0.9);
    return out;
}

}  // namespace snd
