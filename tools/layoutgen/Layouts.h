#pragma once
// The widget layouts of the game: file name and root widget of each.

#include "FrameSizes.h"
#include "Widget.h"

#include <string>
#include <utility>
#include <vector>

namespace layout {

// title.json, stages.json, helpLayer.json, main.json, victory.json, quit.json,
// configLayer.json and zelLayer.json, built against the frame sizes given.
std::vector<std::pair<std::string, Widget>> allLayouts(const FrameSizes& frames);

}  // namespace layout
