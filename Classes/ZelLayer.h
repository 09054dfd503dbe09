#pragma once
// The tips pop-up: the layout "zelLayer.json" over the screen that opened it,
// its label "lblTips" filled with the text of the tips page ("/ZelTips.php"
// on the ad server) when that arrives; until then, or when it cannot be
// fetched, the label keeps the layout's text. "btnClose" removes the pop-up.

#include <memory>

#include "engine/scene/Layer.h"

namespace engine {
class HttpResponse;
namespace ui {
class Text;
}
}  // namespace engine

class ZelLayer : public engine::Layer {
public:
    // Auto-released; null when the layout cannot be built or lacks one of
    // its two named widgets.
    static ZelLayer* create();
    // ZelLayer::create() as a plain layer, for the openers.
    static engine::Layer* createLayer();

    ~ZelLayer() override;
    // Builds the pop-up and sends the tips request (none without a server).
    bool init() override;

    // The path of the tips page after the server's base address.
    static constexpr const char* kTipsPath = "/ZelTips.php";

private:
    void _onTips(const engine::HttpResponse& response);

    engine::ui::Text* _lblTips = nullptr;  // retained
    // Expires with the layer: a page that arrives after the pop-up was
    // closed is dropped without touching it.
    std::shared_ptr<char> _life = std::make_shared<char>();
};
