// The widget-layout JSON format (engine/docs/layout-format.md) read into plain
// descriptions, checked field by field. No engine objects are made here, so
// the parser can be tested and fuzzed on its own; LayoutReader builds the
// widgets from the result.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/ui/TextAlign.h"

namespace engine {
namespace ui {

enum class WidgetKind { Panel, Button, ImageView, Text };

// One widget of a layout file, with the file's values or the format's defaults.
struct WidgetSpec {
    WidgetKind kind = WidgetKind::Panel;
    std::string name;
    std::string path;  // names from the root down, "root/popup/btnOk", for messages

    Vec2 position;
    Vec2 anchor;  // Panel (0, 0), others (0.5, 0.5) unless given
    bool hasSize = false;
    Size size;
    bool visible = true;
    unsigned char opacity = 255;
    float scale = 1;
    int zOrder = 0;
    bool touchEnabled = false;  // Button true unless given
    bool swallowTouches = true;

    // Panel
    std::optional<Color4B> color;
    std::string image;  // Panel picture or ImageView frame
    // Button
    std::string normal;
    std::string pressed;
    std::string disabled;
    bool enabled = true;
    // Text
    std::string text;
    std::string font = "ipagp.ttf";
    float fontSize = 20;
    Color4B textColor{255, 255, 255, 255};
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;

    std::vector<WidgetSpec> children;
};

// Parses a whole layout file. Returns false with a one-line reason in `error`
// (naming the widget path and the field) when the text is not JSON, is not
// version 1, or a widget lacks a required field or has one of the wrong type.
bool parseLayout(const char* data, size_t size, WidgetSpec& root, std::string& error);

// Widgets may nest this deep (the root is depth 1); deeper files are refused.
constexpr int kMaxLayoutDepth = 64;

}  // namespace ui
}  // namespace engine
