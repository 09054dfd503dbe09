// The bridges against a real JVM whose classes are the full host: every call
// arrives with its method, argument types and values in order; references
// are not kept; a throwing host is survived; the callbacks post their events
// on the calling thread.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "BridgeCalls.h"
#include "LogCapture.h"
#include "TestJvm.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/java/JavaHelper.h"

using bridgetest::allBridgeCalls;
using bridgetest::allCallbacks;
using bridgetest::BridgeCall;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

namespace {

class BridgeJvm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(testjvm::startJvm(testjvm::JavaHost::Full), nullptr);
        testjvm::takeCalls();
        _outputMark = testjvm::jvmOutput().size();
    }
    void TearDown() override {
        // Checked JNI saw no misuse (calls with an exception pending, local
        // references beyond what was reserved) during the test.
        if (_checkJni) {
            EXPECT_THAT(testjvm::jvmWarningsSince(_outputMark), IsEmpty());
        }
        EXPECT_FALSE(testjvm::exceptionPending());
        engine::JavaHelper::setJavaVM(testjvm::startedJvm());
    }
    size_t _outputMark = 0;
    bool _checkJni = true;
};

TEST_F(BridgeJvm, EachCallReachesItsMethodWithItsArgumentsInOrder) {
    for (const BridgeCall& c : allBridgeCalls()) {
        SCOPED_TRACE(c.label);
        c.call();
        EXPECT_FALSE(testjvm::exceptionPending());
        EXPECT_THAT(testjvm::takeCalls(), ElementsAre(c.recorded));
    }
}

TEST_F(BridgeJvm, MenuBannerAndTwoVictoriesArriveInTheOrderMade) {
    bridgetest::LogCapture log;
    AdstirBannerModule::createAdView(HUARONG_ADSTIR_MEDIA_ID, 1);
    AdstirBannerModule::showAdView();
    LeaderBoardHelper::updateLeaderborad(0, 4);
    LeaderBoardHelper::updateLeaderborad(0, 5);
    EXPECT_THAT(testjvm::takeCalls(),
                ElementsAre(std::string("AdstirBannerModule.createAdView(\"") + HUARONG_ADSTIR_MEDIA_ID + "\",1,0,60)",
                            "AdstirBannerModule.showAdView()", "AppActivity.submitScoreToLeaderboard(0,4)",
                            "AppActivity.submitScoreToLeaderboard(0,5)"));
    // Only the banner's creation is logged, once it has been made.
    EXPECT_THAT(log.take(), ElementsAre("adstir new"));
}

TEST_F(BridgeJvm, AnExceptionOfTheHostIsClearedAndTheNextCallWorks) {
    bridgetest::LogCapture log;
    testjvm::throwOnNextCall();
    LeaderBoardHelper::updateLeaderborad(0, 9);
    EXPECT_FALSE(testjvm::exceptionPending());
    LeaderBoardHelper::showLeaderboard(0);
    EXPECT_THAT(testjvm::takeCalls(),
                ElementsAre("AppActivity.submitScoreToLeaderboard(0,9)", "AppActivity.openLeaderboardUI(0)"));
    EXPECT_THAT(log.take(),
                ElementsAre("java com/tarnix/zelzelhop/AppActivity.submitScoreToLeaderboard threw; exception cleared"));

    // A banner whose creation failed in Java is not reported as made.
    testjvm::throwOnNextCall();
    AdstirBannerModule::createAdView("MEDIA-00000001", 1);
    EXPECT_FALSE(testjvm::exceptionPending());
    EXPECT_EQ(testjvm::takeCalls().size(), 1u);
    EXPECT_THAT(log.take(), ElementsAre(::testing::HasSubstr("createAdView threw")));
}

TEST_F(BridgeJvm, WithoutARegisteredVmEveryCallDoesNothing) {
    bridgetest::LogCapture log;
    engine::JavaHelper::setJavaVM(nullptr);
    for (const BridgeCall& c : allBridgeCalls()) {
        c.call();
    }
    engine::JavaHelper::setJavaVM(testjvm::startedJvm());
    EXPECT_THAT(testjvm::takeCalls(), IsEmpty());
    EXPECT_THAT(log.take(), IsEmpty());
}

// Local references are counted by the JVM itself: under -Xcheck:jni it warns
// as soon as the live local references of the current frame outgrow the
// frame's reserved capacity (plus a slack of 32). 10 000 calls inside a
// frame of 16 references therefore stay silent only if every call deletes
// what it made; one reference kept per call would be reported after about
// 50 calls.
TEST_F(BridgeJvm, TenThousandCallsKeepNoLocalReference) {
    constexpr int kCalls = 10000;
    bridgetest::LogCapture log;  // 30 000 times "adstir new"
    for (const BridgeCall& c : allBridgeCalls()) {
        SCOPED_TRACE(c.label);
        EXPECT_THAT(testjvm::localReferenceOverflow(16,
                                                    [&] {
                                                        for (int i = 0; i < kCalls; ++i) {
                                                            c.call();
                                                        }
                                                    }),
                    IsEmpty());
        // The calls were made, not skipped.
        Lines calls = testjvm::takeCalls();
        ASSERT_EQ(calls.size(), static_cast<size_t>(kCalls));
        EXPECT_EQ(calls.back(), c.recorded);
    }
}

TEST_F(BridgeJvm, TheLocalReferenceMeasureSeesAKeptReference) {
    _checkJni = false;  // this test makes the warning on purpose
    JNIEnv* env = testjvm::env();
    ASSERT_NE(env, nullptr);
    // The bridge pattern with the text's reference forgotten: 100 calls.
    Lines overflow = testjvm::localReferenceOverflow(16, [&] {
        for (int i = 0; i < 100; ++i) {
            engine::JavaMethod m;
            ASSERT_TRUE(engine::JavaHelper::findStaticMethod(m, AdstirBannerModule::_JavaClassName, "createAdView",
                                                             "(Ljava/lang/String;III)V"));
            jstring id = engine::JavaHelper::newString(m.env, "MEDIA-00000002");
            m.env->CallStaticVoidMethod(m.classRef, m.id, id, 1, 0, 60);
            ASSERT_FALSE(m.env->ExceptionCheck());
            m.env->DeleteLocalRef(m.classRef);
        }
    });
    EXPECT_THAT(overflow, ::testing::Not(IsEmpty()));
    EXPECT_EQ(testjvm::takeCalls().size(), 100u);
}

// Records the ad-network events heard, with the thread each was heard on.
class EventRecorder {
public:
    EventRecorder() {
        std::set<std::string> names;
        for (const bridgetest::Callback& c : allCallbacks()) {
            names.insert(c.event);
        }
        for (const std::string& name : names) {
            _listeners.push_back(engine::EventDispatcher::getInstance()->addCustomEventListener(
                name, [this](engine::CustomEvent* event) {
                    _heard.push_back({event->getEventName(), event->getUserData(), std::this_thread::get_id()});
                }));
        }
    }
    ~EventRecorder() {
        for (engine::EventListener* l : _listeners) {
            engine::EventDispatcher::getInstance()->removeEventListener(l);
        }
    }
    EventRecorder(const EventRecorder&) = delete;
    EventRecorder& operator=(const EventRecorder&) = delete;

    struct Heard {
        std::string name;
        void* userData;
        std::thread::id thread;
    };
    std::vector<Heard> take() {
        std::vector<Heard> heard;
        heard.swap(_heard);
        return heard;
    }

private:
    std::vector<engine::EventListener*> _listeners;
    std::vector<Heard> _heard;
};

TEST_F(BridgeJvm, EachJavaCallbackPostsItsEventWithoutDataOnTheCallingThread) {
    EventRecorder events;
    for (const bridgetest::Callback& c : allCallbacks()) {
        SCOPED_TRACE(std::string(c.javaClass) + "." + c.method + " " + std::to_string(c.errorCode));
        // From the test's main thread, then from another thread attached to
        // the JVM: either way the event is dispatched on the caller's thread
        // before the Java call returns, not handed to another thread.
        std::thread::id mainThread = std::this_thread::get_id();
        EXPECT_EQ(testjvm::fireCallback(c.javaClass, c.method, c.errorCode), "");
        std::vector<EventRecorder::Heard> onMain = events.take();

        std::string error = "not run";
        std::thread::id workerThread;
        std::vector<EventRecorder::Heard> onWorker;
        std::thread worker([&] {
            workerThread = std::this_thread::get_id();
            error = testjvm::fireCallback(c.javaClass, c.method, c.errorCode);
            onWorker = events.take();
        });
        worker.join();
        EXPECT_EQ(error, "");

        for (auto [heard, thread] : {std::pair{onMain, mainThread}, std::pair{onWorker, workerThread}}) {
            ASSERT_EQ(heard.size(), 1u);
            EXPECT_EQ(heard[0].name, c.event);
            EXPECT_EQ(heard[0].userData, nullptr);
            EXPECT_EQ(heard[0].thread, thread);
        }
    }
}

}  // namespace
