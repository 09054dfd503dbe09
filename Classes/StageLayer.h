#pragma once
// Stage selection: the layout "stages.json" with a three-digit dial (each
// digit with an up and a down arrow), a go button that starts the dialled
// stage in the play scene and a back button to the title. The digits live in
// GlobalVarSingleton, so a rebuilt layer shows the last dialled number.

#include <functional>

#include "engine/scene/Layer.h"

namespace engine {
namespace ui {
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

class StageLayer : public engine::Layer {
public:
    // StageLayer::create() as a plain layer, for the menu's transition map.
    static engine::Layer* createLayer();
    // Auto-released; null when initialisation fails.
    static StageLayer* create();
    ~StageLayer() override;
    bool init() override;

private:
    void _bindCtrls(engine::ui::Widget* layout);
    // Calls digitFn once and shows its result on digitImage ("N.png").
    void _changeNum(engine::ui::ImageView* digitImage, const std::function<int()>& digitFn);
    // Stops the music, pushes the play scene on stageId, starts a new track.
    void _startGameScene(int stageId);

    // Own references besides the layout's.
    engine::ui::ImageView* _leftDigit = nullptr;
    engine::ui::ImageView* _centerDigit = nullptr;
    engine::ui::ImageView* _rightDigit = nullptr;
};
