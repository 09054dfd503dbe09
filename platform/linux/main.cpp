// The game's desktop program: the game in a window, or headless for scripts
// and tests. `huarong --help` lists the options and script commands.

#include <memory>

#include "DesktopProgram.h"
#include "GameApplication.h"
#include "GameTour.h"
#include "Utils/GameConfig.h"
#include "engine/app/Application.h"

int main(int argc, char** argv) {
    desktop::ProgramSpec spec;
    spec.name = "huarong";
    spec.tour = desktop::kGameTour;
    spec.makeApplication = [](const desktop::Options& options) {
        GameConfig::setAdServerUrl(options.adServer);
        return std::unique_ptr<engine::Application>(createGameApplication());
    };
    return desktop::runDesktopProgram(argc, argv, spec);
}
