#pragma once
// The body of a desktop program over the engine: parses the command line,
// sets up files, language, random seed, event log and view, launches the
// application object, then runs a script, the program's tour (headless
// without a script) or frames until the program ends. The game's program and
// the engine's demo program differ only in what ProgramSpec holds.

#include <functional>
#include <memory>
#include <string>

#include "Options.h"

namespace engine {
class Application;
}

namespace desktop {

struct ProgramSpec {
    // The program's name: --help's usage line, the application name (the
    // writable folder's default name and the HTTP user agent).
    std::string name;
    // Makes the application object once the options are in force (resource
    // root, writable directory, language, seed); null ends the program.
    std::function<std::unique_ptr<engine::Application>(const Options&)> makeApplication;
    // The script run headless when none is given.
    std::string tour;
};

// Returns the exit status: 0 on success, 1 when the application or a script
// command failed, 2 for bad options or scripts.
int runDesktopProgram(int argc, char** argv, const ProgramSpec& spec);

}  // namespace desktop
