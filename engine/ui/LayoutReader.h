// Builds widget trees from layout files (format: engine/docs/layout-format.md).
//     ui::Widget* root = ui::LayoutReader::createFromFile("main.json");
//     auto* retry = root->findWidget<ui::Button>("btnRetry");
// Sprite frames are looked up while reading, so load their sheets first.
#pragma once

#include <cstddef>
#include <string>

#include "engine/ui/LayoutSpec.h"

namespace engine {
namespace ui {

class Widget;

class LayoutReader {
public:
    // Reads the layout file `name` through the search paths and builds its
    // widgets. Returns the root widget auto-released, or null with one log line
    // naming the file and the reason (missing file, not JSON, a required field
    // missing or of the wrong type). A sprite frame that is not in the cache
    // gets one log line naming it; its widget is built without that picture.
    static Widget* createFromFile(const std::string& name);
    // The same from JSON text in memory; `sourceName` names it in log lines.
    static Widget* createFromText(const char* data, size_t size, const std::string& sourceName);
    // Builds the widgets of a parsed description; the root is auto-released.
    static Widget* build(const WidgetSpec& spec);
};

}  // namespace ui
}  // namespace engine
