#pragma once
// The menu: shows one menu layer at a time, the title layer first. The menu
// layers ask for a change by posting "EvtMenuLayerTransition" with a key
// ("TransToStages", "TransToTitle"); the menu builds the layer of that key
// afresh. It also starts the ad banner and the house ad, which it puts on top
// when "EvtAdLoaded" says it is ready.

#include <functional>
#include <string>
#include <unordered_map>

#include "engine/scene/Layer.h"

class DomesticAdLayer;

namespace engine {
class Scene;
}  // namespace engine

class MenuScene : public engine::Layer {
public:
    // The menu layer inside a base scene over "title.png".
    static engine::Scene* createScene();
    // Auto-released; null when initialisation fails.
    static MenuScene* create();
    ~MenuScene() override;
    bool init() override;

    // Layer factories by transition key.
    using LayerFactory = std::function<engine::Layer*()>;

    // Scale of the menu background over its frame: the larger of the
    // frame-to-picture ratios over the smaller, never below 1.
    static float backgroundScaleFor(const engine::Size& frame, const engine::Size& picture);

private:
    void _initTransitionMap();
    // "EvtMenuLayerTransition": replaces what the menu shows by the key's layer.
    void _onTransition(const char* key);
    // "EvtAdLoaded": shows the house ad above everything.
    void _onAdLoaded();

    std::unordered_map<std::string, LayerFactory> _transitionMap;
    DomesticAdLayer* _adLayer = nullptr;  // own reference; shown only once loaded
};
