// The menu screens on the headless harness, each launch in a fresh process:
// the title's switch buttons and their sounds, the menu's layer transitions
// and house ad, the stage dial and its go button, the help layer.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "BaseScene.h"
#include "DomesticAdLayer.h"
#include "FreshProcess.h"
#include "HelpLayer.h"
#include "MainScene.h"
#include "MenuScene.h"
#include "MenuWorld.h"
#include "StageLayer.h"
#include "TitleLayer.h"
#include "ZelLayer.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/SceneController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"

namespace {

using engine::Vec2;
using menutest::findFirst;

const char* const kEffect = "audio play-effect Sound/seBtnTouchAnd.ogg pitch=1.00 pan=0.00 gain=1.00";
const char* const kPlay = "audio play-music TRACK loop";

// A launched game showing the menu scene, with its event log.
class Menu {
public:
    explicit Menu(const std::string& name) : data(menutest::makeDataDir(name)), log(menutest::eventLogPath(name)) {}

    // In the child: launch and show the menu.
    void open(engine::HeadlessHarness& harness) {
        menutest::launchGame(data, log);
        harness.runScene(MenuScene::createScene());
        menu = findFirst<MenuScene>(menutest::runningScene());
        ASSERT_NE(menu, nullptr);
    }

    // The event-log lines since the last call, track names as "TRACK".
    std::vector<std::string> newEvents() {
        const std::vector<std::string> all = menutest::readLines(log);
        std::vector<std::string> fresh;
        for (size_t i = seen; i < all.size(); ++i) {
            fresh.push_back(menutest::maskTrack(all[i]));
        }
        seen = all.size();
        return fresh;
    }

    // The menu layer shown now (the menu's child of that type).
    template <typename T>
    T* shown() const {
        for (engine::Node* child : menu->getChildren()) {
            if (auto* layer = dynamic_cast<T*>(child)) {
                return layer;
            }
        }
        return nullptr;
    }

    std::string data;
    std::string log;
    MenuScene* menu = nullptr;
    size_t seen = 0;
};

std::string looks(engine::HeadlessHarness& harness, const char* name) {
    auto* button = dynamic_cast<engine::ui::Button*>(harness.findVisibleWidget(name));
    if (button == nullptr) {
        return "(none)";
    }
    return button->getNormalFrameName() + "|" + button->getPressedFrameName() + "|" + button->getDisabledFrameName();
}

void post(const char* key) {
    engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", key);
}

TEST(TitleLayer, SwitchButtonsFlipStoreAndShowTheSwitchesWithTheirSounds) {
    Menu m("title-switches");
    testsupport::inFreshProcess([&] {
        engine::HeadlessHarness harness;
        m.open(harness);
        // The first title starts a track; the menu pauses it right away.
        EXPECT_EQ(m.newEvents(), (std::vector<std::string>{kPlay, "audio pause-music"}));
        EXPECT_EQ(looks(harness, "btnBgm"), "btnBgm.png|btnBgmOn.png|");
        EXPECT_EQ(looks(harness, "btnSe"), "btnSe.png|btnSeOn.png|");

        struct Step {
            const char* tap;
            const char* bgmLooks;
            const char* seLooks;
            std::vector<std::string> requests;
        };
        const Step steps[] = {
            // Off: the paused track is not playing, so there is nothing to stop.
            {"btnBgm", "btnBgmOff.png|btnBgmOffOn.png|", "btnSe.png|btnSeOn.png|", {kEffect}},
            // On: a fresh track, then the button sound.
            {"btnBgm", "btnBgm.png|btnBgmOn.png|", "btnSe.png|btnSeOn.png|", {kPlay, kEffect}},
            // Effects off, silently.
            {"btnSe", "btnBgm.png|btnBgmOn.png|", "btnSeOff.png|btnSeOffOn.png|", {}},
            // Music off stops the playing track; no button sound now.
            {"btnBgm", "btnBgmOff.png|btnBgmOffOn.png|", "btnSeOff.png|btnSeOffOn.png|", {"audio stop-music keep"}},
        };
        for (const Step& step : steps) {
            ASSERT_TRUE(harness.tapWidget(step.tap)) << harness.getError();
            EXPECT_EQ(looks(harness, "btnBgm"), step.bgmLooks) << step.tap;
            EXPECT_EQ(looks(harness, "btnSe"), step.seLooks) << step.tap;
            EXPECT_EQ(m.newEvents(), step.requests) << step.tap;
        }
        EXPECT_EQ(menutest::readFile(m.data + "stringRes.json"), R"({"seSwitch":"1","bgmSwitch":"1"})");

        // Start (silent now) and back: the rebuilt title shows both switches
        // off and, the music being off, asks for nothing.
        ASSERT_TRUE(harness.tapWidget("btnStart"));
        ASSERT_TRUE(harness.tapWidget("btnBack"));
        EXPECT_EQ(m.newEvents(), (std::vector<std::string>{"event EvtMenuLayerTransition TransToStages",
                                                           "event EvtMenuLayerTransition TransToTitle"}));
        EXPECT_EQ(looks(harness, "btnBgm"), "btnBgmOff.png|btnBgmOffOn.png|");
        EXPECT_EQ(looks(harness, "btnSe"), "btnSeOff.png|btnSeOffOn.png|");
        ASSERT_TRUE(harness.tapWidget("btnSe"));
        EXPECT_EQ(looks(harness, "btnSe"), "btnSe.png|btnSeOn.png|");
        EXPECT_TRUE(m.newEvents().empty()) << "the effect button plays no sound of its own";
    });
}

TEST(TitleLayer, HelpAndTipsOpenAboveTheLayout) {
    Menu m("title-popups");
    testsupport::inFreshProcess([&] {
        engine::HeadlessHarness harness;
        m.open(harness);
        auto* title = m.shown<TitleLayer>();
        ASSERT_NE(title, nullptr);
        ASSERT_TRUE(harness.tapWidget("btnHelp"));
        auto* help = dynamic_cast<HelpLayer*>(title->getChildren().back());
        ASSERT_NE(help, nullptr) << "a child of the title, above its layout";
        ASSERT_TRUE(harness.tapWidget("btnClose"));
        EXPECT_EQ(findFirst<HelpLayer>(title), nullptr);
        ASSERT_TRUE(harness.tapWidget("btnZel"));
        EXPECT_NE(dynamic_cast<ZelLayer*>(title->getChildren().back()), nullptr);
        EXPECT_NE(harness.findVisibleWidget("lblTips"), nullptr);
        ASSERT_TRUE(harness.tapWidget("btnClose"));
        EXPECT_EQ(findFirst<ZelLayer>(title), nullptr);
    });
}

TEST(MenuScene, TransitionsBuildTheKeysLayerAfreshAndIgnoreOtherKeys) {
    Menu m("menu-transitions");
    testsupport::inFreshProcess([&] {
        engine::HeadlessHarness harness;
        m.open(harness);
        TitleLayer* title = m.shown<TitleLayer>();
        ASSERT_NE(title, nullptr);
        ASSERT_EQ(m.menu->getChildrenCount(), 2u) << "the menu background and the title";
        title->retain();

        // Unknown keys and an event without a key change nothing.
        post("TransToNowhere");
        post("");
        engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", nullptr);
        EXPECT_EQ(m.shown<TitleLayer>(), title);
        EXPECT_EQ(m.menu->getChildrenCount(), 2u);

        post("TransToStages");
        EXPECT_NE(m.shown<StageLayer>(), nullptr);
        EXPECT_EQ(m.menu->getChildrenCount(), 1u) << "the old layer and the menu background are gone";
        EXPECT_EQ(title->getReferenceCount(), 1u) << "nothing holds the old title but this test";
        title->release();

        // The house ad shows above the stage layer; the next transition takes
        // it away for good.
        engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtAdLoaded");
        ASSERT_EQ(m.menu->getChildrenCount(), 2u);
        auto* ad = dynamic_cast<DomesticAdLayer*>(m.menu->getChildren().back());
        ASSERT_NE(ad, nullptr);
        EXPECT_EQ(ad->getLocalZOrder(), 100000);
        EXPECT_EQ(ad->getPosition().x, 0);
        EXPECT_EQ(ad->getPosition().y, 0);
        post("TransToTitle");
        EXPECT_NE(m.shown<TitleLayer>(), nullptr);
        EXPECT_EQ(m.shown<DomesticAdLayer>(), nullptr);
        EXPECT_EQ(m.menu->getChildrenCount(), 1u);

        // Under another scene the menu hears nothing; back on top it does.
        engine::SceneController::getInstance()->pushScene(BaseScene::create());
        harness.runFrames(2);
        post("TransToStages");
        EXPECT_NE(m.shown<TitleLayer>(), nullptr);
        engine::SceneController::getInstance()->popScene();
        harness.runFrames(2);
        post("TransToStages");
        EXPECT_NE(m.shown<StageLayer>(), nullptr);
    });
}

std::string dial(engine::HeadlessHarness& harness) {
    std::string digits;
    for (const char* name : {"imgLeftDigit", "imgCenterDigit", "imgRightDigit"}) {
        auto* image = dynamic_cast<engine::ui::ImageView*>(harness.findVisibleWidget(name));
        digits += image ? image->getFrameName().substr(0, image->getFrameName().find('.')) : "?";
    }
    return digits;
}

TEST(StageLayer, ArrowsStepEachDigitWithinItsBoundsAndGoStartsTheStage) {
    Menu m("stage-dial");
    testsupport::inFreshProcess([&] {
        engine::HeadlessHarness harness;
        m.open(harness);
        ASSERT_TRUE(harness.tapWidget("btnStart"));
        EXPECT_EQ(dial(harness), "001");
        const struct {
            const char* tap;
            int times;
            const char* shows;
        } turns[] = {
            {"btnRightDown", 1, "001"},  // the ones digit stops at 1
            {"btnCenterDown", 1, "001"}, {"btnLeftDown", 1, "001"},   {"btnRightUp", 3, "004"},
            {"btnCenterUp", 12, "094"},  // tens stop at 9, no carry into the hundreds
            {"btnLeftUp", 12, "994"},    {"btnRightUp", 9, "999"},    {"btnRightDown", 7, "992"},
            {"btnLeftDown", 9, "092"},   {"btnCenterDown", 5, "042"},
        };
        for (const auto& turn : turns) {
            for (int i = 0; i < turn.times; ++i) {
                ASSERT_TRUE(harness.tapWidget(turn.tap)) << harness.getError();
            }
            EXPECT_EQ(dial(harness), turn.shows) << turn.tap << " x" << turn.times;
        }
        // Back and start again: the dial keeps its number.
        ASSERT_TRUE(harness.tapWidget("btnBack"));
        ASSERT_TRUE(harness.tapWidget("btnStart"));
        EXPECT_EQ(dial(harness), "042");
        // The rebuilt title found the paused track not playing and started one.
        EXPECT_EQ(m.newEvents().back(), "event EvtMenuLayerTransition TransToStages");

        // Go: that track stops, stage 42 is pushed over the menu, a new track starts.
        ASSERT_TRUE(harness.tapWidget("btnGo"));
        harness.runFrames(2);
        EXPECT_EQ(MainScene::getInitId(), 42);
        EXPECT_EQ(engine::SceneController::getInstance()->getSceneStackSize(), 2u);
        EXPECT_NE(findFirst<MainScene>(menutest::runningScene()), nullptr);
        EXPECT_EQ(m.newEvents(), (std::vector<std::string>{"audio stop-music keep", kPlay}));

        // Back from the play scene: the stage layer as it was.
        engine::SceneController::getInstance()->popScene();
        harness.runFrames(2);
        EXPECT_NE(m.shown<StageLayer>(), nullptr);
        EXPECT_EQ(dial(harness), "042");
    });
}

// The centre of a widget in world coordinates.
Vec2 centreOf(engine::Node* node) {
    return node->convertToWorldSpace(Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
}

TEST(HelpLayer, SwallowsTouchesBelowAndClosesOnlyOnATapOfItsButton) {
    Menu m("help");
    testsupport::inFreshProcess([&] {
        engine::HeadlessHarness harness;
        m.open(harness);
        engine::Node* start = harness.findVisibleWidget("btnStart");
        ASSERT_NE(start, nullptr);
        const Vec2 startAt = centreOf(start);
        ASSERT_TRUE(harness.tapWidget("btnHelp"));
        m.newEvents();

        // START lies under the help card: the tap reaches nothing below.
        harness.tap(startAt);
        EXPECT_TRUE(m.newEvents().empty());
        EXPECT_NE(m.shown<TitleLayer>(), nullptr);

        // Pressed on the close button, slid off and lifted: cancelled, still open.
        engine::Node* close = harness.findVisibleWidget("btnClose");
        ASSERT_NE(close, nullptr);
        harness.touchBegan(centreOf(close));
        harness.runFrames(1);
        harness.touchMoved(Vec2(240, 360));
        harness.runFrames(1);
        harness.touchEnded(Vec2(240, 360));
        harness.runFrames(1);
        EXPECT_NE(findFirst<HelpLayer>(m.menu), nullptr);

        // A real tap closes it, and the title's buttons work again.
        ASSERT_TRUE(harness.tapWidget("btnClose"));
        EXPECT_EQ(findFirst<HelpLayer>(m.menu), nullptr);
        harness.tap(startAt);
        harness.runFrames(1);
        EXPECT_EQ(m.newEvents(), (std::vector<std::string>{kEffect, "event EvtMenuLayerTransition TransToStages"}));
    });
}

// A writable directory that takes no file (a folder stands where each
// temporary file would go, as a read-only or full one would refuse it): the
// game starts on the shipped settings and the title works, but a switch that
// cannot be stored ends the program with the title layer's assertion.
TEST(TitleLayerDeath, ASwitchThatCannotBeStoredEndsTheProgram) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const struct {
        const char* tap;
        const char* assertion;
    } switches[] = {
        {"btnBgm",
         "Classes/TitleLayer, void TitleLayer::_toggleBgm\\(engine::ui::Widget\\*\\): "
         "gInst->setBgmSwitch\\(!gInst->getBgmSwitch\\(\\)\\)"},
        {"btnSe",
         "Classes/TitleLayer, void TitleLayer::_toggleSe\\(engine::ui::Widget\\*\\): "
         "gInst->setSeSwitch\\(!gInst->getSeSwitch\\(\\)\\)"},
    };
    for (const auto& s : switches) {
        Menu m(std::string("title-death-") + s.tap);
        std::filesystem::create_directory(m.data + "stringRes.json.tmp");
        std::filesystem::create_directory(m.data + "huarong.sqlite.tmp");
        EXPECT_DEATH(
            {
                engine::HeadlessHarness harness;
                m.open(harness);
                if (!harness.tapWidget("btnStart") || !harness.tapWidget("btnBack")) {
                    std::exit(0);  // the menus did not work: no death, the test fails
                }
                harness.tapWidget(s.tap);
                std::exit(0);
            },
            s.assertion);
        EXPECT_FALSE(std::filesystem::exists(m.data + "stringRes.json")) << s.tap;
    }
}

}  // namespace
