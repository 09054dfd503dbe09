// Decoding and compositing cost of a 480 x 720, 60-frame animation (the size
// of the house advertisement), written once with giflib's encoder.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "GifFileWriter.h"
#include "Utils/Gif/GIFMovie.h"

namespace {

const std::vector<uint8_t>& animationBytes() {
    static const std::vector<uint8_t> bytes = giftest::encode(giftest::benchmarkAnimation());
    return bytes;
}

std::unique_ptr<GIFMovie> openAnimation() {
    return std::unique_ptr<GIFMovie>(GIFMovie::create(giftest::openBytes(animationBytes())));
}

void BM_DecodeWholeFile(benchmark::State& state) {
    for (auto _ : state) {
        auto movie = openAnimation();
        benchmark::DoNotOptimize(movie.get());
    }
    state.counters["file_kb"] = static_cast<double>(animationBytes().size()) / 1024.0;
}
BENCHMARK(BM_DecodeWholeFile)->Unit(benchmark::kMillisecond);

// One appendTime step of 100 ms (one frame) and the new picture, as an
// animated sprite does on each frame change; wraps around the movie.
void BM_StepOneFrame(benchmark::State& state) {
    auto movie = openAnimation();
    movie->bitmap();
    for (auto _ : state) {
        movie->appendTime(100);
        benchmark::DoNotOptimize(movie->bitmap());
    }
}
BENCHMARK(BM_StepOneFrame)->Unit(benchmark::kMicrosecond);

// Going back to frame 0 and then forward to frame 59: 60 frames drawn, the
// cost a non-incremental compositor would pay on every step.
void BM_BackToStartThenToLastFrame(benchmark::State& state) {
    auto movie = openAnimation();
    for (auto _ : state) {
        movie->setTime(50);
        benchmark::DoNotOptimize(movie->bitmap());
        movie->setTime(5950);
        benchmark::DoNotOptimize(movie->bitmap());
    }
}
BENCHMARK(BM_BackToStartThenToLastFrame)->Unit(benchmark::kMillisecond);

// Every frame in turn through getGifFrameByIndex, as a cache of all frames
// is filled (decoding excluded).
void BM_AllFramesByIndex(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto movie = openAnimation();
        state.ResumeTiming();
        for (int i = 0; i < movie->getGifCount(); ++i) {
            benchmark::DoNotOptimize(movie->getGifFrameByIndex(static_cast<unsigned int>(i)).m_bm);
        }
    }
}
BENCHMARK(BM_AllFramesByIndex)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
