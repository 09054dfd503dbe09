/*
 * Tests the application's life cycle, pointer input, link opening and language choice against a
 * back end that replays queued events. A test pushes closures into the fixture's queue and calls
 * frame(); the scene controller then polls the back end, which passes its listener to each
 * closure, and the effect shows up in the TestApp counters, a touch listener or the controller's
 * state. The view owns the back end, while the fixture keeps a plain pointer to it to read the
 * opened links. The controller is a shared instance, so it is reset before and after each test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/View.h"
#include "engine/core/EventLog.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Layer.h"
#include "engine/scene/SceneController.h"

namespace {

using namespace engine;

// A headless back end that also reports the events a test queues, the way a
// window reports mouse and window events.
class ScriptedBackend : public Backend {
public:
    using Event = std::function<void(BackendListener&)>;
    // The queue is borrowed, not owned: it has to stay alive for as long as frames can poll this
    // back end. Size, renderer and pixel reads go to an inner headless back end of 480 by 720.
    explicit ScriptedBackend(std::vector<Event>* queue)
        : _inner(HeadlessBackend::create(Size(480, 720))), _queue(queue) {}
    const char* getName() const override { return "scripted"; }
    bool isHeadless() const override { return true; }
    Size getFrameSize() const override { return _inner->getFrameSize(); }
    SDL_Renderer* getSdlRenderer() const override { return _inner->getSdlRenderer(); }
    SDL_Texture* getFrameTarget() const override { return nullptr; }
    void beginFrame() override {}
    void endFrame() override {}
    bool readFrame(std::vector<uint8_t>& rgba, int& w, int& h) override { return _inner->readFrame(rgba, w, h); }
    void pollEvents(BackendListener& listener) override {
        std::vector<Event> events;
        // Swapping empties the queue before anything is delivered, so each event runs once, and an
        // event queued by a handler waits for the next poll instead of changing the vector being
        // walked.
        events.swap(*_queue);
        for (auto& e : events) {
            e(listener);
        }
    }
    // Records the address, opens nothing and reports success, so a false result from the
    // application's openURL cannot have come from here.
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return true;
    }
    std::vector<std::string> opened;

private:
    std::unique_ptr<HeadlessBackend> _inner;
    std::vector<Event>* _queue;
};

// Counts the life cycle calls and stops or starts the controller's loop in them, which is what the
// background test observes.
class TestApp : public Application {
public:
    bool applicationDidFinishLaunching() override {
        ++launches;
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        SceneController::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        SceneController::getInstance()->startAnimation();
    }
    int launches = 0, backgrounds = 0, foregrounds = 0;
};

class ApplicationTest : public ::testing::Test {
protected:
    void SetUp() override {
        SceneController::getInstance()->reset();
        auto backend = std::make_unique<ScriptedBackend>(&queue);
        // Taken before the move below, after which the unique_ptr here is empty.
        scripted = backend.get();
        View* view = View::createWithBackend(std::move(backend), "test");
        ASSERT_NE(view, nullptr);
        // The design size equals the frame size, so pointer positions need no scaling, only a flip
        // of the y axis.
        view->setDesignResolutionSize(480, 720, ResolutionPolicy::NoBorder);
        SceneController::getInstance()->setView(view);
    }
    void TearDown() override {
        SceneController::getInstance()->reset();
        // The code is set through a static call and would outlast the fixture; the language test
        // leaves it at "ja".
        Application::setLanguageCode("");
    }
    void frame() { SceneController::getInstance()->runFrame(1.0 / 60.0); }

    std::vector<ScriptedBackend::Event> queue;
    ScriptedBackend* scripted = nullptr;
    TestApp app;
};

// The first frame after runWithScene does not tick, hence one tick after two frames. The
// background event is polled in the first of the ten frames and stops the loop before the
// scheduler runs in that same frame, so the count stays at 1. Polling has to go on while the loop
// is stopped, or the foreground event could never be received.
TEST_F(ApplicationTest, BackgroundStopsTheLoopAndForegroundResumesIt) {
    ASSERT_TRUE(app.launch());
    EXPECT_EQ(app.launches, 1);
    auto* scene = Scene::create();
    int ticks = 0;
    // An interval of zero asks for a call in every frame the loop runs.
    scene->schedule([&](float) { ++ticks; }, 0.0f, "tick");
    SceneController::getInstance()->runWithScene(scene);
    frame();
    frame();
    EXPECT_EQ(ticks, 1);
    queue.push_back([](BackendListener& l) { l.onBackground(); });
    for (int i = 0; i < 10; ++i) {
        frame();
    }
    EXPECT_EQ(app.backgrounds, 1);
    EXPECT_FALSE(SceneController::getInstance()->isAnimating());
    EXPECT_EQ(ticks, 1) << "nothing ran while in the background";
    queue.push_back([](BackendListener& l) { l.onForeground(); });
    frame();  // polls the event, starts the loop
    frame();
    EXPECT_EQ(app.foregrounds, 1);
    EXPECT_EQ(ticks, 2);
    queue.push_back([](BackendListener& l) { l.onQuit(); });
    frame();
    EXPECT_TRUE(SceneController::getInstance()->isEndRequested());
}

TEST_F(ApplicationTest, PointerEventsBecomeTouchesInDesignSpace) {
    auto* scene = Scene::create();
    SceneController::getInstance()->runWithScene(scene);
    frame();
    std::vector<Vec2> seen;
    auto* listener = TouchListener::create();
    listener->onTouchBegan = [&](Touch* t, Event*) {
        seen.push_back(t->getLocation());
        // Claims the touch, so that its end is reported to this listener too.
        return true;
    };
    listener->onTouchEnded = [&](Touch* t, Event*) { seen.push_back(t->getLocation()); };
    EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(listener, scene);
    queue.push_back([](BackendListener& l) { l.onPointer(TouchPhase::Began, 0, Vec2(10, 700)); });
    queue.push_back([](BackendListener& l) { l.onPointer(TouchPhase::Ended, 0, Vec2(20, 710)); });
    frame();
    // Pointer positions count y from the top and design space counts it from the bottom: 720 - 700
    // = 20 and 720 - 710 = 10. Both events were delivered in one poll, in the order they were
    // queued.
    EXPECT_EQ(seen, (std::vector<Vec2>{Vec2(10, 20), Vec2(20, 10)}));
}

TEST_F(ApplicationTest, OpenUrlGoesThroughTheBackEndAndIntoTheEventLog) {
    const std::string path = ::testing::TempDir() + "/open-url.log";
    // The log is set before the call so that the link lands in it; only the first line is read
    // back, so opening the link must be the first thing logged.
    ASSERT_TRUE(setEventLogFile(path));
    EXPECT_TRUE(app.openURL("http://127.0.0.1:8080/ad?x=1&y=2"));
    setEventLogFile("");
    EXPECT_EQ(scripted->opened, (std::vector<std::string>{"http://127.0.0.1:8080/ad?x=1&y=2"}));
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "open-url http://127.0.0.1:8080/ad?x=1&y=2");
}

TEST_F(ApplicationTest, OnlyWebAddressesAreHandedToThePlatform) {
    // Ad links come from a server, and so does the name of the picture file the
    // ad layer writes: a link to that file would have the desktop launch it.
    struct Case {
        const char* url;
        bool opened;
    };
    const Case cases[] = {
        {"https://example.com/app", true},
        {"HTTP://Example.com/", true},
        {"file:///home/player/.local/share/huarong/ad.desktop", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.com", false},
        {"http:/missing-slash", false},
        {"-h", false},
        {"", false},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so the size below counts that case alone. A refused link must
        // both return false and never reach the back end. The scheme is matched without regard to
        // case, and both slashes are required.
        scripted->opened.clear();
        EXPECT_EQ(app.openURL(c.url), c.opened) << c.url;
        EXPECT_EQ(scripted->opened.size(), c.opened ? 1u : 0u) << c.url;
    }
}

// Region and encoding suffixes do not matter ("zh-CN", "ja_JP.UTF-8"), nor does case ("JA"); an
// unknown code such as "xx" falls back to English.
TEST_F(ApplicationTest, LanguageComesFromTheCodeWithEnglishForAnythingElse) {
    struct Case {
        const char* code;
        LanguageType type;
    };
    const Case cases[] = {
        {"en", LanguageType::English},  {"zh-CN", LanguageType::Chinese}, {"ja_JP.UTF-8", LanguageType::Japanese},
        {"JA", LanguageType::Japanese}, {"fr", LanguageType::French},     {"xx", LanguageType::English},
        {"", LanguageType::English}};
    for (const Case& c : cases) {
        EXPECT_EQ(languageFromCode(c.code), c.type) << c.code;
    }
    // The numeric values are fixed here, so adding or reordering enumerators in a way that shifts
    // these three fails the test.
    EXPECT_EQ(static_cast<int>(LanguageType::English), 0);
    EXPECT_EQ(static_cast<int>(LanguageType::Chinese), 1);
    EXPECT_EQ(static_cast<int>(LanguageType::Japanese), 9);
    Application::setLanguageCode("ja");
    EXPECT_EQ(app.getCurrentLanguage(), LanguageType::Japanese);
    EXPECT_EQ(app.getCurrentLanguageCode(), "ja");
    // Constructing the fixture's app is enough to make it the current instance; this test never
    // launches it.
    EXPECT_EQ(Application::getInstance(), &app);
}

}  // namespace
