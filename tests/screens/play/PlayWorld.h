#pragma once
// What start-up prepares before the play screen appears, for tests that run
// the real screen classes on a headless harness inside a fresh process
// (testsupport::inFreshProcess): the shipped resources, a writable directory
// with its own copy of huarong.sqlite, the language folder, the sprite sheets
// and an event log. Plus the waits such tests need: frames pumped until a
// condition holds, failing after a generous wall-clock deadline.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class HeadlessHarness;
class Node;
}  // namespace engine

namespace playtest {

// A fresh directory under the test temp folder, ending with '/'.
std::string makeDataDir(const std::string& name);

class PlayWorld {
public:
    // Resources from the source tree, dataDir as the writable directory (the
    // shipped database copied there unless a copy exists), the sheets loaded,
    // the event log at dataDir + "events.txt", the random generator seeded.
    explicit PlayWorld(const std::string& dataDir, unsigned seed = 7);
    ~PlayWorld();

    const std::string& dataDir() const { return _dataDir; }
    // Lines of the event log so far that start with prefix.
    std::vector<std::string> events(const std::string& prefix = "") const;
    // The number of those lines.
    size_t count(const std::string& prefix) const { return events(prefix).size(); }
    // Rows of a query on the writable database as "a|b|c" lines (through a
    // connection of its own).
    std::vector<std::string> rows(const std::string& sql) const;
    // Runs statements on the writable database (through a connection of its own).
    void exec(const std::string& sql) const;
    // The writable settings file's text.
    std::string settingsText() const;

private:
    std::string _dataDir;
};

// Runs frames until done() holds; false when it still does not after
// `seconds` of wall-clock time (a worker thread that never answers).
bool pumpUntil(engine::HeadlessHarness& harness, const std::function<bool()>& done, double seconds = 30);

// Waits (without running frames) until a function has been queued for the
// main thread; false after `seconds`.
bool waitForMainThreadPost(double seconds = 30);

// The centre of a node in world coordinates.
engine::Vec2 worldCentre(const engine::Node* node);

// A swipe on the harness: began at from, moved in `steps` even steps by `by`,
// ended, then enough frames for the move animation.
void swipe(engine::HeadlessHarness& harness, const engine::Vec2& from, const engine::Vec2& by, int steps = 1);

}  // namespace playtest
