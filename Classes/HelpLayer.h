#pragma once
// The instructions pop-up: the layout "helpLayer.json" over whatever screen
// opened it. The layout swallows the touches that land on it; its "btnClose"
// removes the layer from its parent.

#include "engine/scene/Layer.h"

class HelpLayer : public engine::Layer {
public:
    // HelpLayer::create() as a plain layer, for the openers.
    static engine::Layer* createLayer();
    // Auto-released; null when initialisation fails.
    static HelpLayer* create();
    bool init() override;
};
