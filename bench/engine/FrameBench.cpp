// One headless frame of a busy scene: updates, actions, drawing and the pool
// drain, on the software renderer.

#include <benchmark/benchmark.h>

#include "BenchScene.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/scene/SceneController.h"

namespace {

void runFrames(benchmark::State& state, engine::Size frame) {
    engine::HeadlessHarness harness(frame);
    harness.runScene(bench::buildBenchScene());
    harness.runFrames(10);
    auto* controller = engine::SceneController::getInstance();
    for (auto _ : state) {
        controller->runFrame(1.0 / 60.0);
    }
}

void BM_HeadlessFrame480x720(benchmark::State& state) {
    runFrames(state, engine::Size(480, 720));
}
BENCHMARK(BM_HeadlessFrame480x720)->Unit(benchmark::kMillisecond);

// The same scene on a phone-sized frame: every quad is scaled.
void BM_HeadlessFrame1080x1920(benchmark::State& state) {
    runFrames(state, engine::Size(1080, 1920));
}
BENCHMARK(BM_HeadlessFrame1080x1920)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
