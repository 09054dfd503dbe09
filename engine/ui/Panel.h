// A rectangle that holds other widgets, optionally filled with a colour and
// showing a sprite frame, unscaled and centred. Anchor at its bottom-left.
#pragma once

#include <optional>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/FramePicture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class Panel : public Widget {
public:
    // An empty, transparent panel of that size; auto-released.
    static Panel* create(const Size& size = Size::ZERO);
    bool init() override;

    // Fills the panel with colour (its alpha included); clearBackgroundColor removes the fill.
    void setBackgroundColor(const Color4B& colour) { _colour = colour; }
    void clearBackgroundColor() { _colour.reset(); }
    const std::optional<Color4B>& getBackgroundColor() const { return _colour; }
    // Shows the cached sprite frame of that name centred in the panel ("" none).
    // A missing frame logs one line naming it and shows no picture; returns false then.
    bool setBackgroundImage(const std::string& frameName);
    const std::string& getBackgroundImage() const { return _picture.getFrameName(); }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string getTypeName() const override { return "Panel"; }
    std::string getDumpDetails() const override;

protected:
    Panel() = default;

private:
    std::optional<Color4B> _colour;
    FramePicture _picture;
};

}  // namespace ui
}  // namespace engine
