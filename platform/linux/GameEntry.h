#pragma once
// The game library (target huarong_game) defines this factory; the desktop
// program calls it once to make the game's application object. When the game
// is not built, the program runs the engine's demo application instead.

namespace engine {
class Application;
}

// A new application object of the game; the program keeps it until it exits.
engine::Application* createGameApplication();
