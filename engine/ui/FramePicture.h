// A sprite frame drawn inside a widget: a sprite of the widget's own that is
// not a child node, so scene dumps and name searches see only the widget.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/Transform.h"

namespace engine {

class Renderer;
class Sprite;
class SpriteFrame;

namespace ui {

class FramePicture {
public:
    FramePicture() = default;
    ~FramePicture();
    FramePicture(const FramePicture&) = delete;
    FramePicture& operator=(const FramePicture&) = delete;

    // Shows the cached frame of that name; "" clears the picture. A name not in
    // the sprite-frame cache clears it too and logs one line naming the frame.
    // Returns whether a frame is shown.
    bool show(const std::string& frameName);
    // Shows frame (null clears); name is what dumps print.
    void show(SpriteFrame* frame, const std::string& frameName);
    void clear();
    bool isEmpty() const { return _sprite == nullptr; }
    const std::string& getFrameName() const { return _frameName; }
    // The frame's original size; zero when empty.
    Size getSize() const;
    // Draws the picture centred on `centre` (node space of the widget).
    void draw(Renderer& renderer, const Transform& world, uint8_t opacity, const Vec2& centre);

private:
    Sprite* _sprite = nullptr;  // retained, never attached to the tree
    std::string _frameName;
};

}  // namespace ui
}  // namespace engine
