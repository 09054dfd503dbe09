#pragma once
// The title menu: the layout "title.json" with six buttons given their
// behaviour (start, music switch, effect switch, help, tips, leaderboard).
// Each time it is built it makes the music follow the music switch.

#include "engine/scene/Layer.h"

namespace engine {
namespace ui {
class Button;
class Widget;
}  // namespace ui
}  // namespace engine

class TitleLayer : public engine::Layer {
public:
    // TitleLayer::create() as a plain layer, for the menu's transition map.
    static engine::Layer* createLayer();
    // Auto-released; null when initialisation fails.
    static TitleLayer* create();
    ~TitleLayer() override;
    bool init() override;

private:
    void _bindCtrls(engine::ui::Widget* layout);
    // Flip a switch, store it and show it on the touched button.
    void _toggleBgm(engine::ui::Widget* sender);
    void _toggleSe(engine::ui::Widget* sender);

    void _bgmBtnImageOn(engine::ui::Widget* button);
    void _bgmBtnImageOff(engine::ui::Widget* button);
    void _seBtnImageOn(engine::ui::Widget* button);
    void _seBtnImageOff(engine::ui::Widget* button);
};
