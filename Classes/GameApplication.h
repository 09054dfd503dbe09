#pragma once
// The game's entry for the platforms: each platform's start-up (the desktop
// program's main, the Android library's entry) calls this once to make the
// game's application object and then drives it.

namespace engine {
class Application;
}

// A new application object of the game, owned by the caller, who keeps it
// until the process ends.
engine::Application* createGameApplication();
