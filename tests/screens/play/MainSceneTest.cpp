// The play scene on a headless harness, pushed over a stand-in for the menu
// as the stage layer pushes it: the stage loaded from the writable database,
// the controls, the clock and step rows, the pop-ups and the victory
// handler's record rules. Each launch runs in a fresh process.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FreshProcess.h"
#include "GamePanelLayout.h"
#include "MainScene.h"
#include "MultiTextureSprite.h"
#include "PlayWorld.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/scene/SceneController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::Vec2;
using playtest::PlayWorld;
using playtest::pumpUntil;
using playtest::swipe;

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
void winStageOne(PlayScreen& play, double seconds) {
    play.harness.runSeconds(seconds);
    swipe(play.harness, play.centreOf(16), Vec2(60, 0));
    swipe(play.harness, play.centreOf(29), Vec2(60, 0));
}

TEST(PlayScene, LoadsTheDialledStageIntoTheLayout) {
    const std::string dir = playtest::makeDataDir("load");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 613);
        ASSERT_NE(play.layer, nullptr);
        GamePanelLayout* panel = play.panel();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->getPosition(), Vec2(40, 35));
        EXPECT_EQ(panel->getChildrenCount(), 10u);
        const char classic[] = {15, 29, 29, 16, 15, 29, 29, 16, 17, 22, 22, 18, 17, 1, 2, 18, 3, 0, 0, 4};
        for (int i = 0; i < 20; ++i) {
            EXPECT_EQ(panel->getGameCore().cellAt(i), classic[i]) << i;
        }
        EXPECT_EQ(panel->getGameCore().getGoalCell(), 13);
        EXPECT_EQ(play.clock(), "00000");
        EXPECT_EQ(play.steps(), "00000");
    });
}

TEST(PlayScene, SmokeWin) {
    const std::string dir = playtest::makeDataDir("smoke");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PlayScreen play(harness, 1);
        winStageOne(play, 2.05);
        harness.runFrames(10);
        EXPECT_EQ(world.rows("select * from tbl_records where id in (0,1) order by id"),
                  (std::vector<std::string>{"0|0|0|1", "1|2|2|1"}));
        EXPECT_TRUE(play.tap("btnVicQuit"));
        harness.runFrames(3);
        EXPECT_EQ(engine::SceneController::getInstance()->getRunningScene(), play.menu);
    });
}

}  // namespace
