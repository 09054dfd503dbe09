// huarong-soundgen: synthesises the game's sounds into DIR/Sound/:
// seBtnTouchAnd.ogg, seBlockMoveAnd.ogg, seVictoryAnd.ogg and the music loops
// 1.mp3 … 4.mp3.
//
//   huarong-soundgen --out DIR [--pcm DIR] [--loop-context BEFORE,AFTER]
//
// --pcm also writes every sound as raw 16-bit stereo (N.raw for the loops, the
// exact samples the MP3 encodes, and FILE.raw for the effects), for checking
// how players decode and join them.
// --loop-context sets how many frames of wrap-around context the encoder sees
// on each side of a loop (default 2304,1728; 0,0 encodes the bare loop).
#include "Encoders.h"
#include "Tracks.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double rmsOf(const snd::Stereo& s) {
    double sum = 0;
    for (size_t i = 0; i < s.frames(); ++i) sum += s.l[i] * s.l[i] + s.r[i] * s.r[i];
    return std::sqrt(sum / (2.0 * static_cast<double>(s.frames())));
}

// Effects: an RMS level, kept below a peak ceiling.
void level(snd::Stereo& s, double rmsTarget, double peakCeiling) {
    double gain = rmsTarget / rmsOf(s);
    double peak = s.peak() * gain;
    if (peak > peakCeiling)
        gain *= peakCeiling / peak;
    s.scale(gain);
}

// Music: an RMS level; the rare peaks above the knee are bent smoothly towards
// the ceiling instead of turning the whole track down. Sample by sample, so a
// circular loop stays circular.
void levelMusic(snd::Stereo& s, double rmsTarget, double ceiling) {
    s.scale(rmsTarget / rmsOf(s));
    const double knee = 0.6 * ceiling;
    auto bend = [&](double x) {
        double a = std::fabs(x);
        if (a <= knee)
            return x;
        double y = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
        return x < 0 ? -y : y;
    };
    for (size_t i = 0; i < s.frames(); ++i) {
        s.l[i] = bend(s.l[i]);
        s.r[i] = bend(s.r[i]);
    }
}

bool writeRaw(const std::string& path, const snd::Stereo& s) {
    std::vector<int16_t> pcm = snd::toPcm16(s, 2);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(pcm.data()), static_cast<std::streamsize>(pcm.size() * 2));
    return static_cast<bool>(out);
}

// Context coded around the loop's join: two MP3 frames before, one and a half after.
constexpr int kContextBefore = 2304;
constexpr int kContextAfter = 1728;

const char* kUsage = "usage: huarong-soundgen --out DIR [--pcm DIR] [--loop-context BEFORE,AFTER]\n";

}  // namespace

int main(int argc, char** argv) {
    std::string out, pcmDir;
    int before = kContextBefore, after = kContextAfter;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 < argc && a == "--out") {
            out = argv[++i];
        } else if (i + 1 < argc && a == "--pcm") {
            pcmDir = argv[++i];
        } else if (i + 1 < argc && a == "--loop-context" && std::sscanf(argv[i + 1], "%d,%d", &before, &after) == 2) {
            ++i;
        } else {
            std::fprintf(stderr, "%s", kUsage);
            return 2;
        }
    }
    if (out.empty()) {
        std::fprintf(stderr, "%s", kUsage);
        return 2;
    }
    std::string dir = out + "/Sound";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!pcmDir.empty())
        std::filesystem::create_directories(pcmDir, ec);
    if (ec) {
        std::fprintf(stderr, "huarong-soundgen: cannot create %s: %s\n", dir.c_str(), ec.message().c_str());
        return 1;
    }

    struct Effect {
        const char* file;
        snd::Stereo (*make)();
        int channels;
    };
    const Effect effects[] = {{"seBtnTouchAnd.ogg", snd::buttonTouch, 1},
                              {"seBlockMoveAnd.ogg", snd::blockMove, 1},
                              {"seVictoryAnd.ogg", snd::victory, 2}};
    int serial = 0x7a656c00;
    for (const auto& e : effects) {
        snd::Stereo s = e.make();
        level(s, 0.16, 0.7);
        if (!snd::writeOgg(dir + "/" + e.file, s, e.channels, 0.5f, serial++))
            return 1;
        if (!pcmDir.empty() && !writeRaw(pcmDir + "/" + std::string(e.file) + ".raw", s)) {
            std::fprintf(stderr, "huarong-soundgen: cannot write the raw effect into %s\n", pcmDir.c_str());
            return 1;
        }
        std::printf("soundgen: %-20s %.3f s\n", e.file, static_cast<double>(s.frames()) / snd::kRate);
        std::fflush(stdout);
    }
    for (int n = 1; n <= 4; ++n) {
        snd::Song song = snd::track(n);
        snd::Stereo loop = snd::renderLoop(song);
        levelMusic(loop, 0.13, 0.89);
        std::string name = std::to_string(n) + ".mp3";
        if (!snd::writeLoopMp3(dir + "/" + name, loop, 4, before, after))
            return 1;
        if (!pcmDir.empty() && !writeRaw(pcmDir + "/" + std::to_string(n) + ".raw", loop)) {
            std::fprintf(stderr, "huarong-soundgen: cannot write the raw loop into %s\n", pcmDir.c_str());
            return 1;
        }
        std::printf("soundgen: %-20s %zu frames (%.3f s), %s\n", name.c_str(), loop.frames(),
                    static_cast<double>(loop.frames()) / snd::kRate, snd::trackTitle(n).c_str());
        std::fflush(stdout);
    }
    return 0;
}
