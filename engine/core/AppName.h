#pragma once
// The name of the program the engine runs in. The program sets it once at
// start-up, before the writable directory or the HTTP client are first used:
// the writable directory defaults to a folder of that name and HTTP requests
// carry it as their user agent.

#include <string>

namespace engine {

// Sets the name; an empty name or one that is not a plain folder name
// (letters, digits, '.', '-', '_', not starting with '.') is refused and
// leaves the name as it was. Returns whether it was taken.
bool setApplicationName(const std::string& name);
// The name set, or "engine-app" when none was.
std::string getApplicationName();

}  // namespace engine
