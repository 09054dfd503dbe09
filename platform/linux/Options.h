#pragma once
// The desktop program's command line.

#include <cstdint>
#include <optional>
#include <string>

#include "engine/core/Geometry.h"

namespace desktop {

struct Options {
    bool headless = false;
    engine::Size frame{480, 720};
    std::string dataDir;
    std::string resources;
    std::string lang;
    std::optional<uint32_t> seed;
    std::string adServer;
    std::string eventLog;
    std::string script;
    std::string shots;
    float windowScale = 1;
    bool help = false;
};

// Parses the arguments after the program name ("--opt value" or
// "--opt=value"). Returns false with a one-line reason in error.
bool parseOptions(int argc, char** argv, Options& options, std::string& error);

// The --help text of the program of that name.
std::string usageText(const std::string& program);

}  // namespace desktop
