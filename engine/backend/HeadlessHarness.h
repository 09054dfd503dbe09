#pragma once
// A headless engine for GoogleTests: creates a headless view of a given frame
// size with the design resolution set (no-border), installs it in the scene
// controller, runs frames on the virtual clock and injects touches. The
// destructor tears the scene controller down again (scenes, listeners,
// timers, actions, queued functions); the caches are left alone.
//
//     engine::HeadlessHarness harness;                 // 480 x 720
//     harness.runScene(MyScene::create());
//     harness.tap({240, 360});
//     ASSERT_TRUE(harness.tapWidget("btnStart")) << harness.getError();
//     harness.runSeconds(0.5);
//     EXPECT_EQ(harness.pixelAt(240, 360), 0xFF0000FFu);

#include <cstdint>
#include <string>

#include "engine/backend/SceneDriver.h"
#include "engine/core/Geometry.h"

namespace engine {

class Image;
class Node;
class Scene;
class View;

class HeadlessHarness {
public:
    explicit HeadlessHarness(const Size& frameSize = Size(480, 720), const Size& designSize = Size(480, 720));
    ~HeadlessHarness();
    HeadlessHarness(const HeadlessHarness&) = delete;
    HeadlessHarness& operator=(const HeadlessHarness&) = delete;

    View* getView() const { return _view; }

    // Runs scene (as the first scene or replacing the current one) and one
    // frame, so it is running when this returns.
    void runScene(Scene* scene);
    // Runs n frames of exactly the animation interval (1/60 s) each.
    void runFrames(int n);
    // Runs as many frames as make up seconds (rounded to the nearest frame).
    void runSeconds(double seconds);

    // Touch phases at a world point (design units), delivered at once.
    void touchBegan(const Vec2& point, int id = 0);
    void touchMoved(const Vec2& point, int id = 0);
    void touchEnded(const Vec2& point, int id = 0);
    void touchCancelled(const Vec2& point, int id = 0);
    // Began and ended at the same point.
    void tap(const Vec2& point);
    // Began at from, `steps` moves along the line (one frame between each),
    // ended at to.
    void drag(const Vec2& from, const Vec2& to, int steps = 6);
    // Began and ended at a frame pixel (origin top-left).
    void tapPixel(const Vec2& pixel);

    // By widget name, as a player sees the screen and as the script commands
    // tap-widget and drag-widget do (engine/backend/SceneDriver.h): the
    // front-most visible node of that name in the running scene, null when
    // none (getError() says why).
    Node* findVisibleWidget(const std::string& name);
    // Taps its centre: began, one frame, ended, one frame. False when it is
    // missing, hidden or outside the frame (getError() says which).
    bool tapWidget(const std::string& name);
    // Presses its centre, moves by `by` design units (y up) in `steps` moves
    // one frame apart, releases, one frame. False as tapWidget.
    bool dragWidget(const std::string& name, const Vec2& by, int steps = 6);
    // Waits on the virtual clock for work of other threads, running a frame
    // each time some is handed to the main thread (SceneDriver.h): until no
    // HTTP request is pending, or until no visible node of that name is left.
    // False after realSeconds of real time (getError() says why).
    bool runUntilNetworkIdle(double realSeconds = 60) { return _driver.runUntilNetworkIdle(realSeconds); }
    bool runUntilGone(const std::string& name, double realSeconds = 60) {
        return _driver.runUntilGone(name, realSeconds);
    }
    // Why the last failing widget call failed.
    const std::string& getError() const { return _driver.getError(); }

    // The last frame drawn (auto-released).
    Image* capture() const;
    // Writes the last frame as PNG; false on failure.
    bool saveScreenshot(const std::string& path) const;
    // The RGBA value (0xRRGGBBAA) of a frame pixel of the last frame.
    uint32_t pixelAt(int x, int y) const;

private:
    View* _view = nullptr;
    SceneDriver _driver;
};

}  // namespace engine
