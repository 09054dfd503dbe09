#pragma once
// Runs a script against the running program: one command per line ('#'
// starts a comment), driving frames on the virtual clock (1/60 s each,
// whatever the back end): waits, taps and drags at pixels or on widgets by
// name, waits for HTTP answers and for other threads, screenshots, scene
// dumps, checks. The commands, their arguments and what they do are one
// table in ScriptRunner.cpp; scriptHelpText() (`huarong --help`) lists them.
// A failing command ends the run with a one-line reason.

#include <string>
#include <vector>

#include "engine/backend/SceneDriver.h"

namespace desktop {

struct ScriptCommand {
    std::string name;
    std::vector<std::string> args;  // the words after the name
    std::vector<float> numbers;     // the numeric arguments, in order
    int line = 0;
};

// Parses a whole script. Returns false with "SOURCE:LINE: reason" in error.
bool parseScript(const std::string& text, const std::string& source, std::vector<ScriptCommand>& commands,
                 std::string& error);

// The command lines of the script language, for --help.
std::string scriptHelpText();

class ScriptRunner {
public:
    ScriptRunner(std::string source, std::string shotsDir);
    // Runs the commands in order; returns true when all succeeded or quit
    // was reached, false with getError() set otherwise.
    bool run(const std::vector<ScriptCommand>& commands);
    const std::string& getError() const { return _error; }

    // Used by the command handlers.
    engine::SceneDriver& driver() { return _driver; }
    // Where a shot or dump named name goes; false with the reason in error.
    bool outputPath(const std::string& name, std::string& path, std::string& error) const;
    void requestQuit() { _quit = true; }

private:
    std::string _source;
    std::string _shotsDir;
    std::string _error;
    bool _quit = false;
    engine::SceneDriver _driver;
};

}  // namespace desktop
