/*
 * Checks custom events, which are sent by name through the shared dispatcher and reach their
 * listeners before the dispatch call returns. A listener can be tied to a node, and then hears
 * only while that node is in the running scene and disappears along with it, or stand alone and
 * hear regardless of scenes. A headless harness runs the scenes, and the event log shows how each
 * kind of user data is written.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "engine/backend/HeadlessHarness.h"
#include "engine/core/EventLog.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"

namespace {

using namespace engine;

std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string l; std::getline(in, l);) {
        lines.push_back(l);
    }
    return lines;
}

TEST(CustomEvents, AreDeliveredSynchronouslyWithTheirUserDataAndLogged) {
    HeadlessHarness harness;
    auto* scene = Scene::create();
    // The listeners below are tied to this scene, and they would hear nothing if it were not
    // running.
    harness.runScene(scene);
    const std::string logPath = ::testing::TempDir() + "/custom-events.log";
    ASSERT_TRUE(setEventLogFile(logPath));

    std::vector<std::string> received;
    // User data arrives as an untyped pointer, so the handler must know what the sender of this
    // event passes. Here it is a C string.
    auto* onAuto = CustomEventListener::create(
        "EvtGameAuto", [&](CustomEvent* e) { received.push_back(static_cast<const char*>(e->getUserData())); });
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(onAuto, scene);
    int victories = 0;
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(
        CustomEventListener::create("EvtGameVictory",
                                    [&](CustomEvent* e) {
                                        // Leaving the data out and passing nullptr look the same
                                        // to the handler, and both are logged as none.
                                        EXPECT_EQ(e->getUserData(), nullptr);
                                        ++victories;
                                    }),
        scene);

    EventDispatcher::getInstance()->dispatchCustomEvent("EvtGameAuto", "EvtGameAutoSuccess");
    EXPECT_EQ(received, (std::vector<std::string>{"EvtGameAutoSuccess"})) << "before dispatch returns";
    EventDispatcher::getInstance()->dispatchCustomEvent("EvtGameVictory");
    EventDispatcher::getInstance()->dispatchCustomEvent("EvtGameVictory", nullptr);
    // A pointer that is not a string cannot be printed, so the log only notes that there was data,
    // while string data is written out as text.
    static int payload = 7;
    EventDispatcher::getInstance()->dispatchCustomEvent("EvtAdLoaded", &payload);
    EXPECT_EQ(victories, 2);
    setEventLogFile("");
    EXPECT_EQ(readLines(logPath),
              (std::vector<std::string>{"event EvtGameAuto EvtGameAutoSuccess", "event EvtGameVictory none",
                                        "event EvtGameVictory none", "event EvtAdLoaded (data)"}));
}

TEST(CustomEvents, SceneGraphListenersHearOnlyWhileTheirNodeRuns) {
    HeadlessHarness harness;
    auto* menu = Scene::create();
    harness.runScene(menu);
    auto* layer = Layer::create();
    menu->addChild(layer);
    int heard = 0;
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(
        CustomEventListener::create("EvtMenuLayerTransition", [&](CustomEvent*) { ++heard; }), layer);
    // The shorthand ties its listener to the node the same way.
    int heardByShorthand = 0;
    EventDispatcher::getInstance()->addCustomEventListener("EvtMenuLayerTransition", layer,
                                                           [&](CustomEvent*) { ++heardByShorthand; });
    int always = 0;
    // Tied to no node, so this one also hears the event sent while another scene covers the menu.
    EventDispatcher::getInstance()->addCustomEventListener("EvtMenuLayerTransition", [&](CustomEvent*) { ++always; });
    EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", "TransToStages");
    SceneController::getInstance()->pushScene(Scene::create());
    // The frame lets the scene change take effect before the next event is sent. The same goes for
    // the pop below.
    harness.runFrames(1);
    EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", "TransToTitle");
    SceneController::getInstance()->popScene();
    harness.runFrames(1);
    EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", "TransToTitle");
    EventDispatcher::getInstance()->dispatchCustomEvent("OtherEvent");
    // Of the three transition events only the first and the last arrive, and the event with
    // another name counts for nobody.
    EXPECT_EQ(heard, 2) << "silent while the pushed scene covered the menu";
    EXPECT_EQ(heardByShorthand, 2);
    EXPECT_EQ(always, 3);

    // Removed with their node: nothing is left to hear, nothing to clean up.
    const size_t before = EventDispatcher::getInstance()->getListenerCount();
    layer->removeFromParent();
    harness.runFrames(1);  // the pool lets the layer go
    EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", "TransToTitle");
    // Still two each from before, so the event sent after the removal reached neither.
    EXPECT_EQ(heard + heardByShorthand, 4);
    // Both listeners of the layer are gone, the one added directly and the one added by the
    // shorthand, while the one without a node remains.
    EXPECT_EQ(EventDispatcher::getInstance()->getListenerCount(), before - 2);
}

TEST(CustomEvents, AHandlerMayRemoveTheNodeThatListens) {
    HeadlessHarness harness;
    auto* scene = Scene::create();
    harness.runScene(scene);
    auto* layer = Layer::create();
    scene->addChild(layer);
    int second = 0;
    // Both listeners sit on the same layer, and this one takes the layer out of the scene in the
    // middle of the dispatch. The dispatcher must then pass over the second listener in the same
    // round, although it was registered when the round began.
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(
        CustomEventListener::create("X", [&](CustomEvent*) { layer->removeFromParent(); }), layer);
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(
        CustomEventListener::create("X", [&](CustomEvent*) { ++second; }), layer);
    EventDispatcher::getInstance()->dispatchCustomEvent("X");
    EventDispatcher::getInstance()->dispatchCustomEvent("X");
    EXPECT_EQ(second, 0) << "the second listener went away with the node";
}

}  // namespace
