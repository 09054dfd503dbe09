// Memory of a steady scene: runs the demo scene headless for 10 000 frames
// and prints the peak resident set size after 1 000 and after 10 000 frames.
// A steady scene must not grow between the two.
//     engine_memory_bench [frames]

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>

#include "engine/backend/HeadlessHarness.h"
#include "engine/demo/DemoApplication.h"
#include "engine/events/Touch.h"
#include "engine/events/TouchInput.h"

namespace {

long peakRssKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 10000;
    engine::HeadlessHarness harness;
    harness.runScene(engine::createDemoScene());
    long warm = 0;
    for (int i = 1; i <= frames; ++i) {
        harness.runFrames(1);
        if (i % 120 == 0) {
            // A tap now and then: touches, actions and custom events churn objects.
            harness.tap(engine::Vec2(float(40 + i % 400), float(100 + i % 500)));
        }
        if (i == 1000) {
            warm = peakRssKiB();
        }
    }
    const long end = peakRssKiB();
    std::printf("frames=%d peak_rss_kib_after_1000=%ld peak_rss_kib_after_%d=%ld growth_kib=%ld\n", frames, warm,
                frames, end, end - warm);
    return 0;
}
