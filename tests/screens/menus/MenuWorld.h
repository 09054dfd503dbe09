#pragma once
// What the desktop program does before the first scene, for tests that run
// the game's real start-up and menu classes on a headless harness inside a
// fresh process (testsupport::inFreshProcess): the shipped resources, a
// writable directory, the language, the random seed and an event log, then
// the application object launched on the harness's view. Plus small finders
// for the layers of the running scene.

#include <string>
#include <vector>

namespace engine {
class Node;
}  // namespace engine

class AppDelegate;

namespace menutest {

// A fresh, empty directory under the test temp folder, ending with '/'.
std::string makeDataDir(const std::string& name);

// The event log file of a test (beside its data directory).
std::string eventLogPath(const std::string& name);

// Lines of a text file (none when it is missing).
std::vector<std::string> readLines(const std::string& path);
// The whole file, "" when missing.
std::string readFile(const std::string& path);

// The music track a line "audio play-music Sound/N.mp3 loop" starts, "" for
// any other line.
std::string trackOf(const std::string& line);
// The line with the track of a play-music request written as "TRACK".
std::string maskTrack(const std::string& line);

// In the child: resources from the source tree (or resourceRoot), dataDir as
// the writable directory, English, seed 5, the event log at eventLog (none
// when empty); then a new AppDelegate launched (the harness's view is the
// one it finds). Returns it (it lives until the process ends).
AppDelegate* launchGame(const std::string& dataDir, const std::string& eventLog = "",
                        const std::string& resourceRoot = HUARONG_RESOURCES);

// The first node of type T in the running scene, depth first in drawing
// order; null when none.
engine::Node* runningScene();
template <typename T>
T* findFirst(engine::Node* root);

}  // namespace menutest

#include "engine/scene/Node.h"

template <typename T>
T* menutest::findFirst(engine::Node* root) {
    if (root == nullptr) {
        return nullptr;
    }
    if (T* found = dynamic_cast<T*>(root)) {
        return found;
    }
    for (engine::Node* child : root->getChildren()) {
        if (T* found = findFirst<T>(child)) {
            return found;
        }
    }
    return nullptr;
}
