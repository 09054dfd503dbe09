// The desktop program: the game (or the engine demo) in a window, or headless
// for scripts and tests. See usageText() for the options and ScriptRunner.h
// for the script language.

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "DefaultScript.h"
#include "Options.h"
#include "ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/backend/View.h"
#include "engine/core/Config.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/SceneController.h"
#include "engine/util/Random.h"

#ifdef HUARONG_WITH_GAME
#include "GameEntry.h"
#else
#include "engine/demo/DemoApplication.h"
#endif

namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

int usageError(const std::string& reason) {
    std::fprintf(stderr, "huarong: %s (see --help)\n", reason.c_str());
    return kExitUsage;
}

bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
}

std::unique_ptr<engine::Application> makeApplication() {
#ifdef HUARONG_WITH_GAME
    return std::unique_ptr<engine::Application>(createGameApplication());
#else
    return std::make_unique<engine::DemoApplication>();
#endif
}

bool readFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream buffer;
    buffer << in.rdbuf();
    text = buffer.str();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    desktop::Options options;
    std::string error;
    if (!desktop::parseOptions(argc, argv, options, error)) {
        return usageError(error);
    }
    if (options.help) {
        std::fputs(desktop::usageText().c_str(), stdout);
        return 0;
    }

    // Read and check the script before anything starts, so a bad line costs nothing.
    std::vector<desktop::ScriptCommand> commands;
    std::string scriptName;
    if (!options.script.empty()) {
        std::string text;
        if (!readFile(options.script, text)) {
            return usageError("cannot read script " + options.script);
        }
        scriptName = options.script;
        if (!desktop::parseScript(text, scriptName, commands, error)) {
            std::fprintf(stderr, "huarong: %s\n", error.c_str());
            return kExitUsage;
        }
    }

    auto* files = engine::FileUtils::getInstance();
    if (!options.resources.empty()) {
        files->setResourceRoot(options.resources);
    }
    if (!options.dataDir.empty() && !files->setWritableDir(options.dataDir)) {
        return usageError("cannot create the data directory " + options.dataDir);
    }
    if (!options.lang.empty()) {
        engine::Application::setLanguageCode(options.lang);
    }
    if (options.seed) {
        engine::seedRandom(*options.seed);
    }
    engine::Config::setAdServerUrl(options.adServer);
    if (!options.eventLog.empty() && !engine::setEventLogFile(options.eventLog)) {
        return usageError("cannot write the event log " + options.eventLog);
    }

    const bool display = hasDisplay();
    if (!options.headless && !display) {
        engine::log("huarong: no display (DISPLAY / WAYLAND_DISPLAY unset): running headless");
    }
    engine::ViewOptions view;
    view.headless = options.headless || !display;
    view.frameSize = options.frame;
    view.windowScale = options.windowScale;
    view.fallBackToHeadless = true;
    engine::View::setLaunchOptions(view);

    std::unique_ptr<engine::Application> app = makeApplication();
    if (!app || !app->launch()) {
        std::fprintf(stderr, "huarong: the application did not launch\n");
        return kExitFailure;
    }
    engine::SceneController* controller = engine::SceneController::getInstance();
    if (!controller->getView()) {
        std::fprintf(stderr, "huarong: the application created no view\n");
        return kExitFailure;
    }
    const bool headless = controller->getView()->isHeadless();
    if (commands.empty() && headless) {
        // Nothing to show on: take the built-in tour and keep its pictures.
        scriptName = "(built-in tour)";
        desktop::parseScript(desktop::kDefaultScript, scriptName, commands, error);
        if (options.shots.empty()) {
            options.shots = "shots";
        }
        engine::log("huarong: writing the tour's screenshots to %s", options.shots.c_str());
    }
    if (options.shots.empty()) {
        options.shots = "shots";
    }

    int status = 0;
    if (!commands.empty()) {
        desktop::ScriptRunner runner(scriptName, options.shots);
        if (!runner.run(commands)) {
            std::fprintf(stderr, "huarong: %s\n", runner.getError().c_str());
            status = kExitFailure;
        }
    } else {
        engine::Application::runFrames();
    }
    controller->reset();
    engine::setEventLogFile("");
    return status;
}
