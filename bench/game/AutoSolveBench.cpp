// Time from pressing "btnAuto" to the search result on every stage, through
// the real play scene on a headless engine: for each of the 900 stages
// (1 to 999, ones digit 1 to 9) of the shipped database, copied into a
// temporary writable directory, the play scene is built, btnAuto pressed
// (the finger lifted: the press acts then) and the clock stopped when
// "EvtGameAuto" is dispatched on the main thread. While the worker searches
// no frame runs; the first frame after it has handed over its result
// delivers it, as the game's next frame would. Prints the median, the 90th
// percentile and the worst with its stage, and the stages whose search
// failed.
//
//   build/bench/game/game_auto_bench [--resources DIR] [--stages FIRST-LAST]

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "MainScene.h"
#include "Utils/Localizer.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"
#include "engine/util/Random.h"

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

struct Sample {
    int stage;
    double milliseconds;
    bool success;
};

int usage(const char* program) {
    std::fprintf(stderr, "usage: %s [--resources DIR] [--stages FIRST-LAST]\n", program);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string resources = HUARONG_RESOURCES;
    int first = 1;
    int last = 999;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (hasValue && std::strcmp(argv[i], "--resources") == 0) {
            resources = argv[++i];
            continue;
        }
        if (!hasValue || std::strcmp(argv[i], "--stages") != 0 || std::sscanf(argv[++i], "%d-%d", &first, &last) != 2) {
            return usage(argv[0]);
        }
    }

    // A writable copy of the shipped database, as start-up makes one.
    std::string pattern = (fs::temp_directory_path() / "huarong-auto-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path dataDir = pattern;
    fs::copy_file(fs::path(resources) / "huarong.sqlite", dataDir / "huarong.sqlite");

    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resources);
    files->setWritableDir(dataDir.string() + "/");
    myUtils::Localizer::getInstance()->initLocalize();
    engine::seedRandom(1);
    engine::HeadlessHarness harness;
    for (const char* sheet : {"cellcommon", "titlesheet", "main", "stages", "loading", "digits"}) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(std::string(sheet) + ".plist",
                                                                         std::string(sheet) + ".png");
    }

    Clock::time_point answered;
    bool answeredNow = false;
    bool success = false;
    engine::EventDispatcher::getInstance()->addCustomEventListener("EvtGameAuto", [&](engine::CustomEvent* event) {
        answered = Clock::now();
        answeredNow = true;
        success = std::strcmp(static_cast<const char*>(event->getUserData()), "EvtGameAutoSuccess") == 0;
    });

    engine::Scene* menu = engine::Scene::create();
    harness.runScene(menu);
    engine::SceneController* controller = engine::SceneController::getInstance();
    std::vector<Sample> samples;
    for (int stage = first; stage <= last; ++stage) {
        if (stage % 10 == 0) {
            continue;
        }
        MainScene::setInitId(stage);
        controller->pushScene(MainScene::createScene());
        harness.runFrames(2);
        engine::Node* button = harness.findVisibleWidget("btnAuto");
        if (button == nullptr) {
            std::fprintf(stderr, "stage %d: %s\n", stage, harness.getError().c_str());
            return 1;
        }
        const engine::Size& size = button->getContentSize();
        const engine::Vec2 centre = button->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
        harness.touchBegan(centre);
        harness.runFrames(1);
        answeredNow = false;
        const Clock::time_point pressed = Clock::now();
        harness.touchEnded(centre);
        const Clock::time_point deadline = pressed + std::chrono::seconds(60);
        while (!answeredNow) {
            if (engine::MainThreadQueue::getInstance()->pendingCount() > 0) {
                harness.runFrames(1);
            } else if (Clock::now() > deadline) {
                std::fprintf(stderr, "stage %d: no search result after 60 s\n", stage);
                return 1;
            } else {
                std::this_thread::yield();
            }
        }
        samples.push_back({stage, std::chrono::duration<double, std::milli>(answered - pressed).count(), success});
        controller->popScene();
        harness.runFrames(2);
    }

    std::error_code ignored;
    fs::remove_all(dataDir, ignored);
    if (samples.empty()) {
        return usage(argv[0]);
    }

    std::vector<Sample> sorted = samples;
    std::sort(sorted.begin(), sorted.end(),
              [](const Sample& a, const Sample& b) { return a.milliseconds < b.milliseconds; });
    auto at = [&](double fraction) { return sorted[static_cast<size_t>(fraction * double(sorted.size() - 1))]; };
    const Sample& worst = sorted.back();
    std::printf("stages: %zu\n", samples.size());
    std::printf("press to result, median: %.2f ms\n", at(0.5).milliseconds);
    std::printf("press to result, 90th percentile: %.2f ms\n", at(0.9).milliseconds);
    std::printf("press to result, worst: %.2f ms (stage %d)\n", worst.milliseconds, worst.stage);
    std::printf("slowest five:");
    for (size_t i = 0; i < 5 && i < sorted.size(); ++i) {
        const Sample& s = sorted[sorted.size() - 1 - i];
        std::printf(" %d (%.2f ms)", s.stage, s.milliseconds);
    }
    std::printf("\n");
    int failed = 0;
    for (const Sample& s : samples) {
        if (!s.success) {
            std::printf("search failed: stage %d\n", s.stage);
            ++failed;
        }
    }
    std::printf("failed searches: %d\n", failed);
    return 0;
}
