// The script runner in-process, on a headless harness: which node a name
// command picks when a scene holds that name more than once (a pop-up's
// "btnHelp" over the screen's own, a help layer's "btnClose" over a
// settings pop-up's).

#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/backend/HeadlessHarness.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/NodeDump.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Widget.h"
#include "platform/linux/ScriptRunner.h"

namespace {

using engine::Size;
using engine::Vec2;
using engine::ui::TouchEventType;
using engine::ui::Widget;

// A touchable box of 40 x 40 centred at `at` that records "label" on a tap.
Widget* box(const std::string& name, const Vec2& at, const std::string& label, std::vector<std::string>& taps) {
    Widget* w = Widget::create();
    w->setName(name);
    w->setContentSize(Size(40, 40));
    w->setPosition(at);
    w->setTouchEnabled(true);
    w->setTouchEventListener([label, &taps](Widget*, TouchEventType type) {
        if (type == TouchEventType::Ended) {
            taps.push_back(label);
        }
    });
    return w;
}

// A full-screen pop-up root that swallows every touch, as the layouts' veils do.
engine::ui::Panel* popUp() {
    auto* root = engine::ui::Panel::create(Size(480, 720));
    root->setName("root");
    root->setTouchEnabled(true);
    root->setSwallowTouches(true);
    return root;
}

bool runScript(const std::string& text, std::string& error) {
    std::vector<desktop::ScriptCommand> commands;
    if (!desktop::parseScript(text, "test", commands, error)) {
        return false;
    }
    desktop::ScriptRunner runner("test", testing::TempDir());
    const bool ok = runner.run(commands);
    error = runner.getError();
    return ok;
}

class ScriptRunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = engine::Scene::create();
        screen = engine::Layer::create();
        screen->addChild(box("btnHelp", Vec2(100, 100), "screen", taps));
        scene->addChild(screen);
        harness.runScene(scene);
    }
    engine::HeadlessHarness harness;
    engine::Scene* scene = nullptr;
    engine::Layer* screen = nullptr;
    std::vector<std::string> taps;
};

TEST_F(ScriptRunnerTest, TapWidgetTapsTheFrontMostVisibleNodeOfThatName) {
    std::string error;
    ASSERT_TRUE(runScript("tap-widget btnHelp\n", error)) << error;
    EXPECT_EQ(taps, (std::vector<std::string>{"screen"}));

    // A pop-up in front holds a widget of the same name: that one is what the
    // player sees and can tap; the screen's own lies under the veil.
    auto* settings = popUp();
    settings->addChild(box("btnHelp", Vec2(300, 500), "settings", taps));
    screen->addChild(settings, 1000);
    taps.clear();
    ASSERT_TRUE(runScript("tap-widget btnHelp\n", error)) << error;
    EXPECT_EQ(taps, (std::vector<std::string>{"settings"}));

    // Hidden nodes are passed over, in front or not.
    settings->setVisible(false);
    taps.clear();
    ASSERT_TRUE(runScript("tap-widget btnHelp\n", error)) << error;
    EXPECT_EQ(taps, (std::vector<std::string>{"screen"}));
}

TEST_F(ScriptRunnerTest, ExpectWidgetFailsOnlyWhenNoNodeOfThatNameIsVisible) {
    auto* help = popUp();
    help->addChild(box("btnClose", Vec2(400, 650), "help", taps));
    Widget* closeBehind = box("btnClose", Vec2(200, 650), "settings", taps);
    closeBehind->setVisible(false);
    screen->addChild(closeBehind);
    screen->addChild(help, 10000);
    std::string error;
    EXPECT_TRUE(runScript("expect-widget btnClose\n", error)) << error;

    help->setVisible(false);
    EXPECT_FALSE(runScript("expect-widget btnClose\n", error));
    EXPECT_NE(error.find("widget 'btnClose' is hidden"), std::string::npos) << error;
    EXPECT_FALSE(runScript("expect-widget btnNowhere\n", error));
    EXPECT_NE(error.find("no widget named 'btnNowhere'"), std::string::npos) << error;
}

TEST_F(ScriptRunnerTest, TapIfShownTapsAVisibleWidgetAndPassesOverAMissingOne) {
    std::string error;
    ASSERT_TRUE(runScript("tap-if-shown btnNowhere\ntap-if-shown btnHelp\n", error)) << error;
    EXPECT_EQ(taps, (std::vector<std::string>{"screen"}));
}

TEST_F(ScriptRunnerTest, WaitGoneRunsFramesAsAnotherThreadHandsOverWork) {
    Widget* busy = box("loading", Vec2(240, 360), "busy", taps);
    screen->addChild(busy);
    // Another thread, as the solver's worker does, asks the main thread to
    // take the indicator away; the script waits for it whatever it takes.
    std::thread worker([busy] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        engine::MainThreadQueue::getInstance()->post([busy] { busy->removeFromParent(); });
    });
    std::string error;
    const bool done = runScript("wait-gone loading 60\n", error);
    worker.join();
    ASSERT_TRUE(done) << error;
    EXPECT_EQ(engine::findVisibleNodeByName(scene, "loading"), nullptr);

    // Still shown when the real-time limit is up: a failure naming it.
    EXPECT_FALSE(runScript("wait-gone btnHelp 0.05\n", error));
    EXPECT_NE(error.find("'btnHelp' still shown after 0.05 s"), std::string::npos) << error;
}

TEST_F(ScriptRunnerTest, DumpWritesTheSceneTreeToStdoutOrAPlainFileOfTheShotsDirectory) {
    std::string error;
    for (const char* line : {"dump\n", "dump -\n"}) {
        SCOPED_TRACE(line);
        testing::internal::CaptureStdout();
        const bool ok = runScript(line, error);
        const std::string out = testing::internal::GetCapturedStdout();
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(out, engine::dumpNodeTree(scene));
        EXPECT_NE(out.find("name=\"btnHelp\""), std::string::npos) << out;
    }
    const std::string file = "script-runner-dump-" + std::to_string(::getpid()) + ".txt";
    ASSERT_TRUE(runScript("dump " + file + "\n", error)) << error;
    std::ifstream in(testing::TempDir() + "/" + file);
    std::ostringstream written;
    written << in.rdbuf();
    EXPECT_EQ(written.str(), engine::dumpNodeTree(scene));
    std::remove((testing::TempDir() + "/" + file).c_str());

    EXPECT_FALSE(runScript("dump ../tree.txt\n", error));
    EXPECT_NE(error.find("'../tree.txt' is not a plain file name"), std::string::npos) << error;
}

// A screen layer that records where the touches it claims begin and end.
class TouchRecorder : public engine::Layer {
public:
    static TouchRecorder* create() { return engine::create<TouchRecorder>(); }
    bool onTouchBegan(engine::Touch* touch, engine::Event*) override {
        began.push_back(touch->getLocation());
        return true;
    }
    void onTouchMoved(engine::Touch*, engine::Event*) override { ++moves; }
    void onTouchEnded(engine::Touch* touch, engine::Event*) override { ended.push_back(touch->getLocation()); }
    std::vector<Vec2> began, ended;
    int moves = 0;
};

TEST_F(ScriptRunnerTest, DragWidgetSwipesFromTheWidgetsCentreByDesignUnits) {
    auto* board = TouchRecorder::create();
    board->setTouchEnabled(true);
    screen->addChild(board, -1);       // behind the buttons
    Widget* block = Widget::create();  // a named picture that does not take touches itself
    block->setName("imgBlock");
    block->setContentSize(Size(100, 100));
    block->setPosition(Vec2(300, 400));  // widgets are anchored at their centre
    screen->addChild(block);

    std::string error;
    ASSERT_TRUE(runScript("drag-widget imgBlock 60 -45 0.1\n", error)) << error;
    ASSERT_EQ(board->began.size(), 1u);
    EXPECT_FLOAT_EQ(board->began[0].x, 300);
    EXPECT_FLOAT_EQ(board->began[0].y, 400);
    ASSERT_EQ(board->ended.size(), 1u);
    EXPECT_FLOAT_EQ(board->ended[0].x, 360);
    EXPECT_FLOAT_EQ(board->ended[0].y, 355);
    EXPECT_EQ(board->moves, 6) << "0.1 s: six moves, one frame apart";

    EXPECT_FALSE(runScript("drag-widget imgNowhere 10 0\n", error));
    EXPECT_NE(error.find("no widget named 'imgNowhere'"), std::string::npos) << error;
}

}  // namespace
