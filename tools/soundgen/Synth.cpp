/*
 * Supplies repeatable noise, a stereo buffer that mono sounds are placed in, reverb, echo and
 * simple filters. The reverb sends a mono sum through parallel combs and then through all-passes
 * in series, with one set for each side. The circular effects run over the loop several times
 * without clearing their delay lines and keep the last pass, so the tail from the end is already
 * sounding at the start. Filters and gain changes work in place.
 */
#include "Synth.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace snd {

double Noise::next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    uint64_t v = s_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fit a double exactly; dividing by 2^52 gives [0, 2), and subtracting 1
    // centres it.
    return static_cast<double>(v >> 11) / static_cast<double>(1ull << 52) - 1.0;
}

void Stereo::add(const std::vector<double>& mono, long start, double gain, double pan, bool wrap) {
    // Maps pan -1..1 to an angle of 0..90 degrees. In the centre both sides get 0.707 of the gain,
    // so the summed power is the same at any pan.
    double a = (pan + 1.0) * M_PI / 4.0;
    double gl = gain * std::cos(a), gr = gain * std::sin(a);
    long n = static_cast<long>(frames());
    if (n == 0)
        return;
    for (size_t i = 0; i < mono.size(); ++i) {
        long p = start + static_cast<long>(i);
        if (wrap) {
            // The remainder keeps the sign of p, hence the correction: with n = 100, frame -3
            // becomes 97 and frame 250 becomes 50. A sound longer than the loop overlaps itself.
            p %= n;
            if (p < 0)
                p += n;
        } else if (p < 0 || p >= n) {
            continue;
        }
        l[static_cast<size_t>(p)] += mono[i] * gl;
        r[static_cast<size_t>(p)] += mono[i] * gr;
    }
}

void Stereo::mix(const Stereo& other, double gain) {
    size_t n = std::min(frames(), other.frames());
    for (size_t i = 0; i < n; ++i) {
        l[i] += other.l[i] * gain;
        r[i] += other.r[i] * gain;
    }
}

double Stereo::peak() const {
    double p = 0;
    for (size_t i = 0; i < frames(); ++i) p = std::max({p, std::fabs(l[i]), std::fabs(r[i])});
    return p;
}

void Stereo::scale(double gain) {
    for (size_t i = 0; i < frames(); ++i) {
        l[i] *= gain;
        r[i] *= gain;
    }
}

namespace {

class Comb {
public:
    explicit Comb(size_t size) : buf_(size, 0.0) {}
    double process(double in, double feedback, double damp) {
        double out = buf_[pos_];
        // A low-pass inside the feedback path: the higher `damp` is, the faster high frequencies
        // die away with each trip round the buffer.
        store_ = out * (1 - damp) + store_ * damp;
        buf_[pos_] = in + store_ * feedback;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

private:
    std::vector<double> buf_;
    size_t pos_ = 0;
    double store_ = 0;
};

class AllPass {
public:
    explicit AllPass(size_t size) : buf_(size, 0.0) {}
    double process(double in) {
        double b = buf_[pos_];
        double out = -in + b;
        buf_[pos_] = in + b * 0.5;
        pos_ = (pos_ + 1) % buf_.size();
        return out;
    }

private:
    std::vector<double> buf_;
    size_t pos_ = 0;
};

// Delay lengths of the classic design at 44.1 kHz; the right side is spread by 23.
constexpr std::array<size_t, 8> kCombs = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPasses = {556, 441, 341, 225};

class Reverb {
public:
    explicit Reverb(const ReverbSettings& s) : s_(s) {
        for (int side = 0; side < 2; ++side) {
            size_t spread = side == 0 ? 0 : 23;
            for (size_t c : kCombs) combs_[side].emplace_back(c + spread);
            for (size_t a : kAllPasses) allpasses_[side].emplace_back(a + spread);
        }
    }
    void process(double inL, double inR, double& outL, double& outR) {
        // Both inputs are summed, so the stereo image comes only from the longer delays on the
        // right side. The small factor offsets the build-up in eight summed combs.
        double in = (inL + inR) * 0.015;
        // Reaches 0.98 at room 1 and stays below 1, so the tail decays; room 0.8 gives 0.924.
        double feedback = 0.7 + s_.room * 0.28;
        double o[2] = {0, 0};
        for (int side = 0; side < 2; ++side) {
            for (auto& c : combs_[side]) o[side] += c.process(in, feedback, s_.damp * 0.4);
            for (auto& a : allpasses_[side]) o[side] = a.process(o[side]);
        }
        // Width 1 keeps the sides apart (w2 = 0); width 0 gives both the same half-and-half blend.
        double w1 = s_.wet * (s_.width / 2 + 0.5), w2 = s_.wet * ((1 - s_.width) / 2);
        outL = o[0] * w1 + o[1] * w2;
        outR = o[1] * w1 + o[0] * w2;
    }

private:
    ReverbSettings s_;
    std::vector<Comb> combs_[2];
    std::vector<AllPass> allpasses_[2];
};

}  // namespace

Stereo circularReverb(const Stereo& loop, const ReverbSettings& settings) {
    Reverb rv(settings);
    Stereo out(loop.frames());
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < loop.frames(); ++i) {
            double l, r;
            rv.process(loop.l[i], loop.r[i], l, r);
            if (pass == 1) {
                out.l[i] = l;
                out.r[i] = r;
            }
        }
    }
    return out;
}

Stereo oneShotReverb(const Stereo& dry, const ReverbSettings& settings, size_t tailFrames) {
    Reverb rv(settings);
    Stereo out(dry.frames() + tailFrames);
    for (size_t i = 0; i < out.frames(); ++i) {
        double inL = i < dry.frames() ? dry.l[i] : 0, inR = i < dry.frames() ? dry.r[i] : 0;
        rv.process(inL, inR, out.l[i], out.r[i]);
    }
    return out;
}

Stereo circularEcho(const Stereo& loop, long delayFrames, double feedback, double damp) {
    size_t n = loop.frames();
    Stereo out(n);
    // `delayFrames` must be at least 1, as the buffer size is the divisor that wraps `pos`.
    // Neither buffers nor `pos` are reset between passes.
    std::vector<double> bl(static_cast<size_t>(delayFrames), 0.0), br(bl);
    size_t pos = 0;
    double sl = 0, sr = 0;
    for (int pass = 0; pass < 4; ++pass) {  // long feedback tails need a few turns to settle
        for (size_t i = 0; i < n; ++i) {
            // Read before the slot is overwritten, so the output holds only delayed sound. A hit
            // on the left returns on the left after one delay and on the right after two, quieter
            // by `feedback`.
            double dl = bl[pos], dr = br[pos];
            sl = dl * (1 - damp) + sl * damp;
            sr = dr * (1 - damp) + sr * damp;
            // Ping-pong: each side feeds the other.
            bl[pos] = loop.l[i] + sr * feedback;
            br[pos] = loop.r[i] + sl * feedback;
            pos = (pos + 1) % bl.size();
            if (pass == 3) {
                out.l[i] = dl;
                out.r[i] = dr;
            }
        }
    }
    return out;
}

void lowPass(std::vector<double>& x, double cutoff) {
    double a = 1.0 - std::exp(-2.0 * M_PI * cutoff / kRate);
    double y = 0;
    for (double& v : x) {
        y += a * (v - y);
        v = y;
    }
}

void highPass(std::vector<double>& x, double cutoff) {
    double a = std::exp(-2.0 * M_PI * cutoff / kRate);
    double prevIn = 0, prevOut = 0;
    for (double& v : x) {
        // Passes on changes and lets a constant input die away. `prevIn` has to take the raw
        // sample before `v` is overwritten.
        double out = a * (prevOut + v - prevIn);
        prevIn = v;
        prevOut = out;
        v = out;
    }
}

void normalise(Stereo& s, double target) {
    // Raises quiet signals as well as lowering loud ones: a peak of 0.5 with target 0.9 is scaled
    // by 1.8. Silence is left alone.
    double p = s.peak();
    if (p > 0)
        s.scale(target / p);
}

double midiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69.0) / 12.0);
}

}  // namespace snd
