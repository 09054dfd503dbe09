/*
 * Checks the two text outputs of the engine: log lines passed to a replaceable sink, and the event
 * log, which appends entries to a file only while one is set. Both are global state, so each test
 * puts back the sink or switches the file off before it ends.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/EventLog.h"
#include "engine/core/Log.h"

namespace {

TEST(Log, LinesAreFormattedAndTaggedIntoTheSink) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    engine::log("win width:%f.", 480.0);
    engine::logTag("main", "start %d", 7);
    // Restored before the assertions, because a failing ASSERT leaves the test at once and the
    // sink refers to the local vector.
    engine::setLogSink(previous);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "win width:480.000000.");
    EXPECT_EQ(lines[1], "main: start 7");
}

TEST(EventLog, WritesOneLinePerEntryOnlyWhileAFileIsSet) {
    const std::string path = ::testing::TempDir() + "/event-log-test.txt";
    engine::writeEventLog("event", "before");  // off: dropped
    ASSERT_TRUE(engine::setEventLogFile(path));
    EXPECT_TRUE(engine::isEventLogEnabled());
    engine::writeEventLog("event", "EvtGameVictory none");
    engine::writeEventLog("open-url", "http://127.0.0.1/x");
    // An entry without details is written as the bare word, with no trailing space.
    engine::writeEventLog("quit", "");
    // An empty path switches the log off and counts as success, unlike a path that cannot be
    // opened.
    ASSERT_TRUE(engine::setEventLogFile(""));
    engine::writeEventLog("event", "after");  // off again: dropped

    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    EXPECT_EQ(lines, (std::vector<std::string>{"event EvtGameVictory none", "open-url http://127.0.0.1/x", "quit"}));
    std::remove(path.c_str());
}

TEST(EventLog, AnUnwritablePathIsRefusedWithALogLine) {
    std::vector<std::string> lines;
    engine::LogSink previous = engine::setLogSink([&](const std::string& l) { lines.push_back(l); });
    EXPECT_FALSE(engine::setEventLogFile("/nonexistent-dir/x/log.txt"));
    engine::setLogSink(previous);
    EXPECT_FALSE(engine::isEventLogEnabled());
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("/nonexistent-dir/x/log.txt"), std::string::npos);
}

}  // namespace
