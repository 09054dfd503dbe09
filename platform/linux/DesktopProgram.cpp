/*
 * Carries a desktop program from command line to exit status. Options and the script are parsed
 * first, then the global engine settings are applied, and only then is the application made and
 * launched, so that it starts with them in force. After launch the view decides whether the run is
 * headless, which in turn decides between the script, the tour and the plain frame loop. Bad
 * options and scripts return 2, while launch and script command failures return 1.
 */
#include "DesktopProgram.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <vector>

#include "ScriptRunner.h"
#include "engine/app/Application.h"
#include "engine/backend/View.h"
#include "engine/core/AppName.h"
#include "engine/core/EventLog.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/SceneController.h"
#include "engine/util/Random.h"

namespace desktop {
namespace {

constexpr int kExitUsage = 2;
constexpr int kExitFailure = 1;

int usageError(const std::string& program, const std::string& reason) {
    std::fprintf(stderr, "%s: %s (see --help)\n", program.c_str(), reason.c_str());
    return kExitUsage;
}

// A variable that is set but empty counts as unset, so DISPLAY="" alone means no display.
bool hasDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wayland && *wayland);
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

int runDesktopProgram(int argc, char** argv, const ProgramSpec& spec) {
    const std::string& program = spec.name;
    // Set before the file utilities are first used, since the default writable folder takes its
    // name from it.
    engine::setApplicationName(program);

    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        return usageError(program, error);
    }
    if (options.help) {
        std::fputs(usageText(program).c_str(), stdout);
        return 0;
    }

    // Read and check the script before anything starts, so a bad line costs nothing.
    std::vector<ScriptCommand> commands;
    std::string scriptName;
    if (!options.script.empty()) {
        std::string text;
        if (!readFile(options.script, text)) {
            return usageError(program, "cannot read script " + options.script);
        }
        scriptName = options.script;
        if (!parseScript(text, scriptName, commands, error)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), error.c_str());
            return kExitUsage;
        }
    }

    auto* files = engine::FileUtils::getInstance();
    if (!options.resources.empty()) {
        files->setResourceRoot(options.resources);
    }
    if (!options.dataDir.empty() && !files->setWritableDir(options.dataDir)) {
        return usageError(program, "cannot create the data directory " + options.dataDir);
    }
    if (!options.lang.empty()) {
        engine::Application::setLanguageCode(options.lang);
    }
    // An absent seed leaves the shared generator on its entropy seed; --seed 0 is a real seed and
    // does get here.
    if (options.seed) {
        engine::seedRandom(*options.seed);
    }
    if (!options.eventLog.empty() && !engine::setEventLogFile(options.eventLog)) {
        return usageError(program, "cannot write the event log " + options.eventLog);
    }

    const bool display = hasDisplay();
    if (!options.headless && !display) {
        engine::log("%s: no display (DISPLAY / WAYLAND_DISPLAY unset): running headless", program.c_str());
    }
    engine::ViewOptions view;
    // Headless is either asked for or forced by the missing display; fallBackToHeadless below also
    // covers a display variable that is set when no window can be opened.
    view.headless = options.headless || !display;
    view.frameSize = options.frame;
    view.windowScale = options.windowScale;
    view.fallBackToHeadless = true;
    engine::View::setLaunchOptions(view);

    std::unique_ptr<engine::Application> app = spec.makeApplication(options);
    if (!app || !app->launch()) {
        std::fprintf(stderr, "%s: the application did not launch\n", program.c_str());
        return kExitFailure;
    }
    engine::SceneController* controller = engine::SceneController::getInstance();
    if (!controller->getView()) {
        std::fprintf(stderr, "%s: the application created no view\n", program.c_str());
        return kExitFailure;
    }
    // Asks the view rather than the options, because the view may have fallen back to headless on
    // its own.
    const bool headless = controller->getView()->isHeadless();
    // The test is on the commands, not on --script: a script holding only comments and blank lines
    // also leads to the tour when headless, and to the frame loop in a window.
    if (commands.empty() && headless && !spec.tour.empty()) {
        // Nothing to show on: take the tour and keep its pictures.
        scriptName = "(built-in tour)";
        parseScript(spec.tour, scriptName, commands, error);
        // Filled in here already so that the log line below names the real directory.
        if (options.shots.empty()) {
            options.shots = "shots";
        }
        engine::log("%s: writing the tour's screenshots to %s", program.c_str(), options.shots.c_str());
    }
    if (options.shots.empty()) {
        options.shots = "shots";
    }

    // A failing script only sets the status, so the controller is still reset below before the
    // function returns.
    int status = 0;
    if (!commands.empty()) {
        ScriptRunner runner(scriptName, options.shots);
        if (!runner.run(commands)) {
            std::fprintf(stderr, "%s: %s\n", program.c_str(), runner.getError().c_str());
            status = kExitFailure;
        }
    } else {
        engine::Application::runFrames();
    }
    // Runs while app is still alive: the application object is destroyed only when this function
    // returns.
    controller->reset();
    engine::setEventLogFile("");
    return status;
}

}  // namespace desktop
