/*
 * Gives each menu test its own files on disk, starts the game on them and turns the event log back
 * into comparable lines. The two path helpers build sibling paths from one test name, and
 * launchGame hands such paths to the engine's process-wide state before the application launches.
 */
#include "MenuWorld.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "AppDelegate.h"
#include "engine/app/Application.h"
#include "engine/core/EventLog.h"
#include "engine/files/FileUtils.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"
#include "engine/util/Random.h"

namespace menutest {

std::string makeDataDir(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::path(::testing::TempDir()) / ("huarong-menus-" + name);
    // Files left by an earlier run are removed, so two tests must not share a name.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir.string() + "/";
}

std::string eventLogPath(const std::string& name) {
    return (std::filesystem::path(::testing::TempDir()) / ("huarong-menus-" + name + "-events.txt")).string();
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string trackOf(const std::string& line) {
    const std::string prefix = "audio play-music ", suffix = " loop";
    // The length check comes first so the suffix offset cannot wrap below zero; it also rejects an
    // empty track. "audio play-music Sound/3.mp3 loop" has 33 characters: minus 17 and 5, the 11
    // of "Sound/3.mp3" remain.
    if (line.size() <= prefix.size() + suffix.size() || line.compare(0, prefix.size(), prefix) != 0 ||
        line.compare(line.size() - suffix.size(), suffix.size(), suffix) != 0) {
        return "";
    }
    return line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
}

std::string maskTrack(const std::string& line) {
    return trackOf(line).empty() ? line : "audio play-music TRACK loop";
}

AppDelegate* launchGame(const std::string& dataDir, const std::string& eventLog, const std::string& resourceRoot) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(resourceRoot);
    // EXPECT, because ASSERT needs a void function: a failure is recorded and the launch still
    // goes on.
    EXPECT_TRUE(files->setWritableDir(dataDir));
    engine::Application::setLanguageCode("en");
    engine::seedRandom(5);
    if (!eventLog.empty()) {
        EXPECT_TRUE(engine::setEventLogFile(eventLog));
    }
    auto* app = new AppDelegate();
    EXPECT_TRUE(app->launch());
    return app;
}

engine::Node* runningScene() {
    return engine::SceneController::getInstance()->getRunningScene();
}

}  // namespace menutest
