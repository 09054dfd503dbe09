#pragma once
// The first screen: two logos fade in and out one after the other (2 s
// each), then the menu scene cross-fades in. It takes no input and cannot be
// skipped. Its initialisation registers the sprite frame "logoBg.png", which
// the scene around it uses as background.

#include "engine/scene/Layer.h"

namespace engine {
class Scene;
class Sprite;
}  // namespace engine

class LogoScene : public engine::Layer {
public:
    // The logo layer inside a base scene over "logoBg.png".
    static engine::Scene* createScene();
    // Auto-released; null when initialisation fails.
    static LogoScene* create();
    ~LogoScene() override;
    bool init() override;

private:
    // End of the first logo's sequence: the second logo's.
    void _showSecondLogo();
    // End of the second logo's sequence: cross-fade to the menu.
    void _transToMenu();

    engine::Sprite* _secondLogo = nullptr;  // own reference besides the child link
};
