// The bridges in the desktop game: no JVM is registered, so every call into
// Java does nothing and logs nothing; the callbacks, should anything call
// them, still post their events.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "BridgeCalls.h"
#include "LogCapture.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/JavaHelper.h"

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

TEST(BridgeNoVm, EveryCallIsASilentNoOp) {
    // Stops the test at once if a JVM is registered, because the silence checked below would then
    // say nothing about the desktop case.
    ASSERT_EQ(engine::JavaHelper::getJavaVM(), nullptr);
    bridgetest::LogCapture log;
    // One capture spans the whole list, so a single line logged by any of the calls fails the
    // check after the loop.
    for (const bridgetest::BridgeCall& c : bridgetest::allBridgeCalls()) {
        c.call();
    }
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST(BridgeNoVm, CallbacksPostTheirEventsWithNoData) {
    using Fn = void (*)(JNIEnv*, jobject);
    using FailFn = void (*)(JNIEnv*, jobject, jint);
    // Each row sets exactly one of the two pointers: failed for the callbacks that take an error
    // code, plain for the rest. The loop below tells them apart by a null plain.
    struct Case {
        Fn plain;
        FailFn failed;
        const char* event;
    };
    const Case cases[] = {
        {Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdOpened, nullptr, "AdMobBridgeBannerEvtOpened"},
        {Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdLoaded, nullptr, "AdMobBridgeBannerEvtLoaded"},
        {Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdLeftApplication, nullptr, "AdMobBridgeBannerEvtClicked"},
        {nullptr, Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdFailedToLoad, "AdMobBridgeBannerEvtFailedToLoad"},
        {Java_org_vantor_AdMobBridge_AdMobBannerModule_onAdClosed, nullptr, "AdMobBridgeBannerEvtClosed"},
        {Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdOpened, nullptr, "AdMobBridgeInterstitialEvtAdOpened"},
        {Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdLoaded, nullptr, "AdMobBridgeInterstitialEvtAdLoaded"},
        {Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdLeftApplication, nullptr,
         "AdMobBridgeInterstitialEvtAdClicked"},
        {nullptr, Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdFailedToLoad,
         "AdMobBridgeInterstitialEvtAdFailedToLoad"},
        {Java_org_vantor_AdMobBridge_AdMobInterstitialModule_onAdClosed, nullptr, "AdMobBridgeInterstitialEvtAdClosed"},
    };
    std::vector<std::string> heard;
    // Keeps the registered listeners so that they can be removed at the end.
    std::vector<engine::EventListener*> listeners;
    for (const Case& c : cases) {
        // Every name gets its listener before the first callback runs, so an event posted under
        // another row's name is heard too and fails the match.
        listeners.push_back(
            engine::EventDispatcher::getInstance()->addCustomEventListener(c.event, [&heard](engine::CustomEvent* e) {
                // Records the name and whether user data came along, for example
                // "AdMobBridgeBannerEvtOpened none".
                heard.push_back(e->getEventName() + (e->getUserData() == nullptr ? " none" : " data"));
            }));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        if (c.plain != nullptr) {
            c.plain(nullptr, nullptr);
        } else {
            // The expected text still ends in " none" here, so the 404 must not travel as the
            // event's user data.
            c.failed(nullptr, nullptr, 404);
        }
        // Checked straight after the call, so the event has to arrive before the callback returns,
        // and exactly once.
        EXPECT_THAT(heard, ElementsAre(std::string(c.event) + " none"));
        heard.clear();
    }
    // The listeners write to the local heard, so they must leave the shared dispatcher before this
    // test returns.
    for (engine::EventListener* l : listeners) {
        engine::EventDispatcher::getInstance()->removeEventListener(l);
    }
}

}  // namespace
