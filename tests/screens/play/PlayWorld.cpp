/*
 * Prepares the files and shared engine state that a play-screen test runs against, then lets the
 * test read the results back. A test makes a directory first and builds the world on it; the
 * constructor points process-wide singletons at that directory, so the object itself holds just
 * the path. The reading methods go back to the files on disk at each call and cache nothing. The
 * free functions drive a harness or wait on another thread, and the two waits give up at a
 * wall-clock deadline.
 */
#include "PlayWorld.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Utils/Localizer.h"
#include "Utils/SqliteWrapper.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/core/EventLog.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/files/FileUtils.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "engine/util/Random.h"

namespace playtest {

std::string makeDataDir(const std::string& name) {
    std::string pattern = ::testing::TempDir() + "/play-" + name + "-XXXXXX";
    // mkdtemp overwrites the six X's in place, so the string holds the real path afterwards and
    // two calls with one name get different directories.
    if (mkdtemp(pattern.data()) == nullptr) {
        ADD_FAILURE() << "cannot make " << pattern;
        return "";
    }
    // The slash matters: the code below builds file paths by plain concatenation.
    return pattern + "/";
}

PlayWorld::PlayWorld(const std::string& dataDir, unsigned seed) : _dataDir(dataDir) {
    namespace fs = std::filesystem;
    const fs::path database = fs::path(dataDir) / "huarong.sqlite";
    // An existing copy is kept, so a second world on the same directory sees the records written
    // under the first.
    if (!fs::exists(database)) {
        fs::copy_file(fs::path(HUARONG_RESOURCES) / "huarong.sqlite", database);
    }
    engine::FileUtils* files = engine::FileUtils::getInstance();
    files->setResourceRoot(HUARONG_RESOURCES);
    EXPECT_TRUE(files->setWritableDir(dataDir));
    myUtils::Localizer::getInstance()->initLocalize();
    engine::seedRandom(seed);
    EXPECT_TRUE(engine::setEventLogFile(dataDir + "events.txt"));
    auto* frames = engine::SpriteFrameCache::getInstance();
    // The sheets are named without a folder, so the resource root has to be set before this loop.
    for (const char* sheet : {"cellcommon", "titlesheet", "main", "stages", "loading", "digits"}) {
        EXPECT_TRUE(frames->addSpriteFramesWithFile(std::string(sheet) + ".plist", std::string(sheet) + ".png"))
            << sheet;
    }
}

PlayWorld::~PlayWorld() {
    engine::setEventLogFile("");
}

std::vector<std::string> PlayWorld::events(const std::string& prefix) const {
    std::ifstream in(_dataDir + "events.txt");
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) {
        // An empty prefix compares zero characters and so matches each line; a line shorter than
        // the prefix never matches.
        if (line.compare(0, prefix.size(), prefix) == 0) {
            result.push_back(line);
        }
    }
    return result;
}

std::vector<std::string> PlayWorld::rows(const std::string& sql) const {
    SqliteWrapper db((_dataDir + "huarong.sqlite").c_str());
    char** table = nullptr;
    int rowCount = 0;
    int colCount = 0;
    std::vector<std::string> lines;
    if (!db.execSelectSQL(sql.c_str(), &table, &rowCount, &colCount)) {
        // A failed query yields one telltale line, so it can't pass for a query that found no
        // rows.
        lines.push_back("query failed");
        return lines;
    }
    // The table is one flat array whose row 0 holds the column names. With two columns the first
    // data row starts at index 2.
    for (int r = 1; r <= rowCount; ++r) {
        std::string line;
        for (int c = 0; c < colCount; ++c) {
            const char* value = table[r * colCount + c];
            line += (c > 0 ? "|" : "") + std::string(value != nullptr ? value : "NULL");
        }
        lines.push_back(line);
    }
    db.freeDBResult(&table);
    return lines;
}

void PlayWorld::exec(const std::string& sql) const {
    SqliteWrapper db((_dataDir + "huarong.sqlite").c_str());
    EXPECT_TRUE(db.execUpdateSql(sql.c_str())) << sql;
}

std::string PlayWorld::settingsText() const {
    return engine::FileUtils::getInstance()->readText(_dataDir + "stringRes.json").value_or("");
}

bool pumpUntil(engine::HeadlessHarness& harness, const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    // The condition is tested before the deadline, so one that already holds returns true without
    // running a frame.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        harness.runFrames(1);
    }
    return true;
}

bool waitForMainThreadPost(double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (engine::MainThreadQueue::getInstance()->pendingCount() == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

engine::Vec2 worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // Half the size is the centre in the node's own coordinates, which the conversion then carries
    // through its parents.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

void swipe(engine::HeadlessHarness& harness, const engine::Vec2& from, const engine::Vec2& by, int steps) {
    harness.touchBegan(from);
    for (int i = 1; i <= steps; ++i) {
        // Each point is measured from the start, so rounding doesn't add up: by (60, 0) in 3 steps
        // gives x offsets 20, 40 and 60. The casts avoid integer division, which would give 0
        // until the last step.
        harness.touchMoved(from + by * (float(i) / float(steps)));
    }
    harness.touchEnded(from + by);
    harness.runFrames(6);
}

}  // namespace playtest
