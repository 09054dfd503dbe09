#pragma once
// The scene every screen lives in. The display covers the screen with the
// 480 x 720 design area and cuts off what overflows (no-border policy); this
// scene shows a background picture behind everything and scales a content
// layer back down until the whole design area is visible and centred. Screens
// add their layer with the one-argument addChild, which puts it into the
// content layer; the forms with a z-order add straight to the scene.

#include <string>

#include "engine/scene/Layer.h"

class BaseScene : public engine::Scene {
public:
    // A scene over the sprite frame "title.png", auto-released; null when
    // initialisation fails.
    static BaseScene* create();
    // The same over the sprite frame bgFrameName (it must be registered).
    static BaseScene* create(const std::string& bgFrameName);
    ~BaseScene() override;

    // Adds child to the content layer, with the layer's default z-order.
    void addChild(engine::Node* child) override;
    using engine::Scene::addChild;  // the forms with z-order, tag or name add to the scene

    // init("title.png").
    bool init() override;
    bool init(const std::string& bgFrameName);

    // Scale of the content layer for a frame: min(rx, ry) / max(rx, ry) of
    // the frame-to-design ratios, never above 1.
    static float contentScaleFor(const engine::Size& frame, const engine::Size& design);

    engine::Layer* getContentLayer() const { return _contentLayer; }

private:
    engine::Layer* _contentLayer = nullptr;  // own reference besides the child link
};
