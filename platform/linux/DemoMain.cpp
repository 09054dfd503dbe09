// The engine's demo program: a small scene of sprites, actions, a button and
// a label that the engine's end-to-end tests drive. Same options and script
// commands as the game's program (--ad-server has no use here).

#include <memory>

#include "DemoTour.h"
#include "DesktopProgram.h"
#include "engine/demo/DemoApplication.h"

int main(int argc, char** argv) {
    desktop::ProgramSpec spec;
    spec.name = "huarong-demo";
    spec.tour = desktop::kDemoTour;
    spec.makeApplication = [](const desktop::Options&) {
        return std::unique_ptr<engine::Application>(new engine::DemoApplication());
    };
    return desktop::runDesktopProgram(argc, argv, spec);
}
