// huarong-loopcheck: plays a music file looping through SDL2_mixer, exactly
// as the game does, captures the mixed output with SDL's disk audio driver
// (running faster than real time) and compares it with the loop's own
// samples: how long one turn decodes to, whether the turns follow each other
// without a gap or an overlap, and how large the error is at each join
// compared with the rest of the track.
//
//   huarong-loopcheck FILE.mp3 REFERENCE.raw [--turns N]
//
// REFERENCE.raw is the loop as 16-bit stereo at 44.1 kHz (huarong-soundgen --pcm).
// Exit status 0 when every join is seamless, 1 when not, 2 on bad input.
#include <SDL.h>
#include <SDL_mixer.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using Frames = std::vector<int16_t>;  // interleaved stereo

bool readRaw(const std::string& path, Frames& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    auto size = static_cast<size_t>(in.tellg());
    in.seekg(0);
    out.resize(size / 2);
    in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size() * 2));
    return static_cast<bool>(in);
}

// Plays the file looping and captures at least `frames` frames of output.
bool capture(const std::string& file, size_t frames, const std::string& rawOut, double& durationSec) {
    SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
    SDL_setenv("SDL_DISKAUDIOFILE", rawOut.c_str(), 1);
    SDL_setenv("SDL_DISKAUDIODELAY", "0", 1);
    if (SDL_Init(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        std::fprintf(stderr, "loopcheck: cannot open the disk audio driver: %s\n", SDL_GetError());
        return false;
    }
    Mix_Music* music = Mix_LoadMUS(file.c_str());
    if (!music) {
        std::fprintf(stderr, "loopcheck: SDL_mixer cannot load %s: %s\n", file.c_str(), Mix_GetError());
        return false;
    }
    durationSec = Mix_MusicDuration(music);
    Mix_PlayMusic(music, -1);
    const uintmax_t want = frames * 4 + 44100 * 4;  // plus the silence before the music starts
    for (int waited = 0; waited < 600000; waited += 5) {
        std::error_code ec;
        if (std::filesystem::file_size(rawOut, ec) >= want)
            break;
        SDL_Delay(5);
    }
    Mix_HaltMusic();
    Mix_FreeMusic(music);
    Mix_CloseAudio();
    SDL_Quit();
    return true;
}

double sq(double v) {
    return v * v;
}

// Mean squared difference of `n` frames of capture from `at` against the reference from `refAt`.
double mismatch(const Frames& cap, size_t at, const Frames& ref, size_t refAt, size_t n) {
    size_t loop = ref.size() / 2;
    double sum = 0;
    for (size_t i = 0; i < n; ++i) {
        size_t r = (refAt + i) % loop;
        sum += sq(cap[2 * (at + i)] - ref[2 * r]) + sq(cap[2 * (at + i) + 1] - ref[2 * r + 1]);
    }
    return sum / (2.0 * n);
}

// The capture position that best matches reference frame `refAt`, searched around `guess`.
size_t align(const Frames& cap, const Frames& ref, size_t refAt, size_t guess, long radius, size_t window) {
    size_t best = guess;
    double bestErr = 1e300;
    for (long d = -radius; d <= radius; ++d) {
        long at = static_cast<long>(guess) + d;
        if (at < 0 || static_cast<size_t>(at) + window >= cap.size() / 2)
            continue;
        double e = mismatch(cap, static_cast<size_t>(at), ref, refAt, window);
        if (e < bestErr) {
            bestErr = e;
            best = static_cast<size_t>(at);
        }
    }
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: huarong-loopcheck FILE.mp3 REFERENCE.raw [--turns N]\n");
        return 2;
    }
    std::string file = argv[1];
    Frames ref;
    if (!readRaw(argv[2], ref) || ref.empty()) {
        std::fprintf(stderr, "loopcheck: cannot read %s\n", argv[2]);
        return 2;
    }
    int turns = 2;
    if (argc >= 5 && std::string(argv[3]) == "--turns")
        turns = std::max(1, std::atoi(argv[4]));
    const size_t loop = ref.size() / 2;

    std::string rawOut =
        (std::filesystem::temp_directory_path() / ("loopcheck-" + std::to_string(getpid()) + ".raw")).string();
    double duration = 0;
    if (!capture(file, loop * static_cast<size_t>(turns) + loop / 4, rawOut, duration))
        return 2;
    Frames cap;
    bool ok = readRaw(rawOut, cap);
    std::filesystem::remove(rawOut);
    if (!ok) {
        std::fprintf(stderr, "loopcheck: no capture was written\n");
        return 2;
    }

    // Where the music starts: the first frame that is not silent, refined by matching.
    size_t first = 0;
    while (first < cap.size() / 2 && cap[2 * first] == 0 && cap[2 * first + 1] == 0) ++first;
    size_t start = align(cap, ref, 0, first, 2048, 4096);
    size_t needed = start + loop * static_cast<size_t>(turns) + 8192;
    if (needed > cap.size() / 2) {
        std::fprintf(stderr, "loopcheck: capture too short (%zu frames, need %zu)\n", cap.size() / 2, needed);
        return 2;
    }

    std::printf("%s: loop %zu frames (%.3f s); SDL_mixer reports %.3f s (%+.0f frames)\n", file.c_str(), loop,
                loop / 44100.0, duration, duration * 44100.0 - static_cast<double>(loop));
    // Codec error over the first turn, in windows as long as the one examined at
    // each join: a join is seamless when it is no worse than an ordinary window.
    const long half = 1024;
    auto windowError = [&](size_t centre, size_t refCentre, double& peak) {
        double sum = 0;
        peak = 0;
        for (long i = -half; i < half; ++i) {
            size_t c = static_cast<size_t>(static_cast<long>(centre) + i);
            size_t r = static_cast<size_t>((static_cast<long>(refCentre + loop) + i) % static_cast<long>(loop));
            double e = std::max(std::fabs(cap[2 * c] - ref[2 * r]), std::fabs(cap[2 * c + 1] - ref[2 * r + 1]));
            sum += e * e;
            peak = std::max(peak, e);
        }
        return std::sqrt(sum / (2.0 * half));
    };
    std::vector<double> rmsList, peakList;
    double worst = 0, worstAt = 0;
    for (size_t c = start + 2 * half; c + 2 * half < start + loop; c += 2 * half) {
        double p;
        rmsList.push_back(windowError(c, c - start, p));
        peakList.push_back(p);
        if (rmsList.back() > worst) {
            worst = rmsList.back();
            worstAt = static_cast<double>(c - start) / 44100.0;
        }
    }
    std::sort(rmsList.begin(), rmsList.end());
    std::sort(peakList.begin(), peakList.end());
    auto at = [](const std::vector<double>& v, double q) { return v[static_cast<size_t>(q * (v.size() - 1))]; };
    double rmsMax = rmsList.back(), peak95 = at(peakList, 0.95);
    std::printf(
        "  ordinary windows of %ld frames: rms error median %.1f, max %.1f; peak error median %.0f, 95%% %.0f "
        "(of 32767)\n",
        2 * half, at(rmsList, 0.5), rmsMax, at(peakList, 0.5), peak95);
    std::printf("  largest error around %.2f s into the loop\n", worstAt);

    bool seamless = true;
    for (int k = 1; k <= turns; ++k) {
        size_t join = start + loop * static_cast<size_t>(k);
        // A gap or an overlap at the join shifts everything after it.
        size_t after = align(cap, ref, 4096, join + 4096, 4096, 4096);
        long shift = static_cast<long>(after) - static_cast<long>(join + 4096);
        double peak;
        double rms = windowError(join, 0, peak);
        // A click is a spike right at the join; codec noise spreads over whole granules.
        double spike = 0;
        for (long i = -64; i < 64; ++i) {
            size_t c = static_cast<size_t>(static_cast<long>(join) + i);
            size_t r = static_cast<size_t>((static_cast<long>(loop) + i) % static_cast<long>(loop));
            spike = std::max({spike, std::fabs(cap[2 * c] - ref[2 * r]), std::fabs(cap[2 * c + 1] - ref[2 * r + 1])});
        }
        bool good = shift == 0 && rms <= rmsMax && spike <= peak95;
        seamless = seamless && good;
        std::printf(
            "  join %d: shift %+ld frames, rms error %.1f, peak error %.0f, within 64 frames of the join %.0f"
            " -> %s\n",
            k, shift, rms, peak, spike, good ? "seamless" : "NOT seamless");
    }
    return seamless ? 0 : 1;
}
