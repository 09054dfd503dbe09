// The pattern a screen test follows: the screen class written with the
// engine's shorthands (create<T>, click listeners, custom-event listeners
// tied to the layer), a headless harness, widgets tapped by name, the event
// log read back, and each launch in a process of its own.

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "FreshProcess.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/core/EventLog.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/Image.h"
#include "engine/render/SpriteFrame.h"
#include "engine/render/SpriteFrameCache.h"
#include "engine/render/Texture.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"

namespace {

using engine::Vec2;

// A screen as the game writes one: a layout with a named button, whose click
// posts a custom event, and a listener tied to the layer that counts it.
class CounterLayer : public engine::Layer {
public:
    static CounterLayer* create() { return engine::create<CounterLayer>(); }

    bool init() override {
        if (!engine::Layer::init()) {
            return false;
        }
        auto* root = engine::ui::Panel::create(engine::Size(480, 720));
        auto* button = engine::ui::Button::create("btnCount.png");
        button->setName("btnCount");
        button->setPosition(Vec2(240, 200));
        button->setClickListener(
            [](engine::ui::Widget*) { engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtCount", "up"); });
        root->addChild(button);
        addChild(root);
        engine::EventDispatcher::getInstance()->addCustomEventListener("EvtCount", this,
                                                                       [this](engine::CustomEvent*) { ++_count; });
        return true;
    }
    int count() const { return _count; }

private:
    int _count = 0;
};

void addSolidFrame(const std::string& name, int w, int h) {
    std::vector<uint8_t> pixels(size_t(w) * h * 4, 0xC0);
    engine::Image* image = engine::Image::create();
    ASSERT_TRUE(image->initWithRawData(pixels.data(), pixels.size(), w, h, 8, false));
    engine::Texture* texture = engine::Texture::createWithImage(image);
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(
        engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, float(w), float(h))), name);
}

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) {
        result.push_back(line);
    }
    return result;
}

TEST(ScreenPattern, AButtonTappedByNamePostsItsEventToTheScreen) {
    const std::string log = ::testing::TempDir() + "/screen-pattern-events.txt";
    testsupport::inFreshProcess([&] {
        engine::HeadlessHarness harness;
        addSolidFrame("btnCount.png", 120, 60);
        ASSERT_TRUE(engine::setEventLogFile(log));
        auto* scene = engine::Scene::create();
        auto* screen = CounterLayer::create();
        scene->addChild(screen);
        harness.runScene(scene);

        ASSERT_TRUE(harness.tapWidget("btnCount")) << harness.getError();
        ASSERT_TRUE(harness.tapWidget("btnCount")) << harness.getError();
        EXPECT_EQ(screen->count(), 2);
        EXPECT_FALSE(harness.tapWidget("btnMissing"));
        EXPECT_EQ(harness.getError(), "no widget named 'btnMissing' in the running scene");
        engine::setEventLogFile("");
    });
    EXPECT_EQ(readLines(log), (std::vector<std::string>{"event EvtCount up", "event EvtCount up"}));
}

}  // namespace
