// GIF sprites on the headless engine with the 480 x 720, 60-frame animation:
// the cost of an InstantGif frame change, and CacheGif's initialisation time
// and memory.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "GifFileWriter.h"
#include "Utils/Gif/CacheGif.h"
#include "Utils/Gif/InstantGif.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Layer.h"

namespace {

const std::string& animationPath() {
    static const std::string path = [] {
        const std::string p = "/tmp/huarong-gif-bench-" + std::to_string(getpid()) + ".gif";
        giftest::writeFile(p, giftest::encode(giftest::benchmarkAnimation()));
        return p;
    }();
    return path;
}

// Heap in use (small blocks plus mmapped ones), from the C library.
double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void drainPool() {
    engine::AutoreleasePool::getInstance()->drain();
}

// One appendTime step that reaches the next frame: composite, new image,
// new texture in the cache, set on the sprite.
void BM_InstantGifFrameChange(benchmark::State& state) {
    engine::HeadlessHarness harness;
    drainPool();
    const double before = heapMiB();
    InstantGif* gif = InstantGif::create(animationPath().c_str());
    gif->retain();
    drainPool();
    // Decoded GIF (one byte per pixel per frame), canvas, backup, one texture.
    state.counters["heap_held_MiB"] = heapMiB() - before;
    for (auto _ : state) {
        gif->updateGif(100);
        drainPool();
    }
    gif->release();
}
BENCHMARK(BM_InstantGifFrameChange)->Unit(benchmark::kMicrosecond);

// A drawn headless frame with the sprite on screen, with and without a
// frame change (the difference is the change plus the texture upload).
void BM_DrawnFrame(benchmark::State& state) {
    const bool change = state.range(0) != 0;
    engine::HeadlessHarness harness;
    engine::Scene* scene = engine::Scene::create();
    InstantGif* gif = InstantGif::create(animationPath().c_str());
    gif->setPosition(240, 360);
    scene->addChild(gif);
    harness.runScene(scene);
    gif->unscheduleUpdate();  // the benchmark decides when frames change
    for (auto _ : state) {
        if (change) {
            gif->updateGif(100);
        }
        harness.runFrames(1);
    }
    state.SetLabel(change ? "frame change" : "no change");
}
BENCHMARK(BM_DrawnFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// init(path): decode, composite all 60 frames, 60 images, textures and
// sprite frames. Destruction (which empties the caches again) is not timed.
void BM_CacheGifInit(benchmark::State& state) {
    engine::HeadlessHarness harness;
    drainPool();
    const double before = heapMiB();
    double afterInit = 0;
    double afterDrain = 0;
    double afterDestroy = 0;
    bool measured = false;
    for (auto _ : state) {
        auto* gif = new CacheGif();
        benchmark::DoNotOptimize(gif->init(animationPath().c_str()));
        state.PauseTiming();
        if (!measured) {
            afterInit = heapMiB();
        }
        // A frame ends before the sprite goes: the pool lets go of what
        // initialisation made, so destruction empties the caches again.
        drainPool();
        if (!measured) {
            afterDrain = heapMiB();
        }
        gif->release();
        drainPool();
        if (!measured) {
            afterDestroy = heapMiB();
            measured = true;
        }
        state.ResumeTiming();
    }
    state.counters["heap_init_MiB"] = afterInit - before;   // before the frame ends (pool not drained)
    state.counters["heap_held_MiB"] = afterDrain - before;  // textures only
    state.counters["heap_after_destroy_MiB"] = afterDestroy - before;
    state.counters["texture_MiB"] = 60.0 * 480 * 720 * 4 / (1024.0 * 1024.0);
}
BENCHMARK(BM_CacheGifInit)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::remove(animationPath().c_str());
    return 0;
}
