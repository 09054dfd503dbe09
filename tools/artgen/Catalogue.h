#pragma once
// Which picture goes into which sprite sheet under which frame name, and the
// image files that stand alone. The game looks every one of these names up.

#include "Packer.h"
#include "Style.h"

#include <functional>
#include <string>
#include <vector>

namespace art {

struct SheetPlan {
    std::string name;  // file stem: NAME.plist and NAME.png
    std::function<std::vector<Frame>(const Studio&)> frames;
};

struct ImagePlan {
    std::string file;  // e.g. "logo.png"
    std::function<Surface(const Studio&)> picture;
};

// The six sheets loaded at start-up, then the twelve monthly sheets 01 … 12.
std::vector<SheetPlan> sheetPlans();
// logoBg.png, logo.png, teamQvx.png.
std::vector<ImagePlan> imagePlans();

}  // namespace art
