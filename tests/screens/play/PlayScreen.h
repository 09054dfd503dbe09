#pragma once
// The play scene of a stage as the stage layer starts it, pushed over a plain
// scene named "menu" on a headless harness, with what the screen's tests read
// off it: the panel, block centres, the digit rows, taps by widget name.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GamePanelLayout.h"
#include "MainScene.h"
#include "MultiTextureSprite.h"
#include "PlayWorld.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SceneController.h"
#include "engine/ui/ImageView.h"

namespace playtest {

using engine::Vec2;

// The play scene of a stage, pushed over a plain scene named "menu".
struct PlayScreen {
    engine::HeadlessHarness& harness;
    engine::Scene* menu = nullptr;
    engine::Scene* scene = nullptr;
    MainScene* layer = nullptr;

    PlayScreen(engine::HeadlessHarness& h, int stage) : harness(h) {
        menu = engine::Scene::create();
        menu->setName("menu");
        harness.runScene(menu);
        MainScene::setInitId(stage);
        scene = MainScene::createScene();
        EXPECT_NE(scene, nullptr);
        engine::SceneController::getInstance()->pushScene(scene);
        harness.runFrames(2);
        layer = findLayer();
    }
    MainScene* findLayer() const {
        MainScene* found = nullptr;
        std::vector<engine::Node*> stack{scene};
        while (!stack.empty() && found == nullptr) {
            engine::Node* node = stack.back();
            stack.pop_back();
            found = dynamic_cast<MainScene*>(node);
            for (engine::Node* child : node->getChildren()) {
                stack.push_back(child);
            }
        }
        return found;
    }
    GamePanelLayout* panel() const { return layer->getGamePanel(); }
    Vec2 centreOf(int id) const { return playtest::worldCentre(panel()->getBlockSprite(id)); }
    // The five digit pictures of a row, most significant first ("00100").
    std::string row(const char* prefix) const {
        std::string digits;
        for (int i = 1; i <= 5; ++i) {
            auto* image = dynamic_cast<engine::ui::ImageView*>(
                engine::findNodeByName(scene, std::string(prefix) + std::to_string(i)));
            if (image == nullptr) {
                return "missing";
            }
            const std::string& frame = image->getFrameName();
            digits += frame.size() == 5 && frame.substr(1) == ".png" ? frame.substr(0, 1) : "?";
        }
        return digits;
    }
    std::string clock() const { return row("ImgTimeD"); }
    std::string steps() const { return row("ImgStepD"); }
    bool tap(const char* name) {
        const bool tapped = harness.tapWidget(name);
        EXPECT_TRUE(tapped) << harness.getError();
        return tapped;
    }
};

// Stage 1 won by two swipes after about `seconds` seconds.
inline void winStageOne(PlayScreen& play, double seconds) {
    play.harness.runSeconds(seconds);
    swipe(play.harness, play.centreOf(16), Vec2(60, 0));
    swipe(play.harness, play.centreOf(29), Vec2(60, 0));
}

}  // namespace playtest
