// One sprite frame as a widget; its content size is the frame's size.
#pragma once

#include <string>

#include "engine/ui/FramePicture.h"
#include "engine/ui/Widget.h"

namespace engine {
namespace ui {

class ImageView : public Widget {
public:
    // An image view showing the cached frame of that name ("" for none yet);
    // auto-released. A missing frame logs one line and leaves it empty.
    static ImageView* create(const std::string& frameName = "");

    // Shows the cached sprite frame of that name and takes its size. A missing
    // frame logs one line naming it; the view is then empty (its size stays).
    // Returns whether the frame was found.
    bool loadTexture(const std::string& frameName);
    // The frame shown, "" when empty.
    const std::string& getFrameName() const { return _picture.getFrameName(); }

    void draw(Renderer& renderer, const Transform& world, uint8_t opacity) override;
    std::string getTypeName() const override { return "ImageView"; }
    std::string getDumpDetails() const override;

protected:
    ImageView() = default;

private:
    FramePicture _picture;
};

}  // namespace ui
}  // namespace engine
