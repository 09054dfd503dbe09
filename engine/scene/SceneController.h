#pragma once
// The scene controller: owns the view, the scene stack and the frame loop.
// A frame runs the main-thread queue, delivers input, advances per-frame
// updates, timers and actions by dt, switches scene if one was asked for,
// draws, and drains the auto-release pool. While the loop is stopped nothing
// is drawn and nothing advances; on start it resumes where it stopped.
// Scene changes asked for during a frame take effect at the next switch point.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class ActionManager;
class CrossFade;
class EventDispatcher;
class Image;
class Scene;
class Scheduler;
class View;

class SceneController {
public:
    // The single controller, created on first use.
    static SceneController* getInstance();

    // The view drawn into (retained); the design size comes from it.
    void setView(View* view);
    View* getView() const { return _view; }
    // The design size (480 x 720 once the view's design resolution is set).
    Size getWinSize() const;
    // The part of the design area that the frame shows, in design units.
    Rect getVisibleRect() const;
    // Frame pixel (top-left origin) -> world point, and back.
    Vec2 convertToGL(const Vec2& pixel) const;
    Vec2 convertToUI(const Vec2& world) const;

    // The process-wide services, for short calls such as
    // SceneController::getInstance()->getEventDispatcher()->dispatchCustomEvent(...).
    EventDispatcher* getEventDispatcher() const;
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;

    // Seconds per frame; the headless clock advances exactly this much.
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return _animationInterval; }
    // The statistics overlay; kept off (nothing is drawn for it).
    void setDisplayStats(bool show) { _displayStats = show; }
    bool isDisplayStats() const { return _displayStats; }

    // Scene stack. runWithScene starts the first scene (or replaces the
    // current one); replaceScene drops the current scene (cleaned up) for
    // another, which may be a CrossFade; pushScene keeps the current scene
    // below; popScene drops the top scene and resumes the one below (with a
    // single scene it ends the program). Null scenes are ignored.
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    // The scene being shown (a CrossFade while one runs); null before the first.
    Scene* getRunningScene() const { return _running; }
    size_t getSceneStackSize() const { return _stack.size(); }
    bool isSendCleanupToScene() const { return _sendCleanupToRunning; }

    // Stops and starts the frame loop.
    void stopAnimation();
    void startAnimation();
    bool isAnimating() const { return _animating; }

    // Asks the program to end after the current frame.
    void end() { _endRequested = true; }
    bool isEndRequested() const { return _endRequested; }

    // Runs one frame: dt is the virtual interval for a headless view, the time
    // since the previous frame for a window (the interval right after a start).
    void mainLoop();
    // Runs one frame with an explicit dt.
    void runFrame(double dt);
    // Frames run (not counting those skipped while stopped).
    uint64_t getTotalFrames() const { return _totalFrames; }
    // Game time in seconds: the sum of the dt of all frames run.
    double getGameTime() const { return _gameTime; }

    // Grabs the frame drawn last (auto-released); null without a view.
    Image* captureFrame() const;

    // Tears everything down: scenes (cleaned up), listeners, timers, actions,
    // queued functions, pending touches, the view. Tests and the program's
    // exit use it; caches are left alone.
    void reset();

private:
    friend class CrossFade;
    SceneController() = default;
    void setNextScene();
    void finishTransition(CrossFade* transition, Scene* incoming);
    void drawScene();

    View* _view = nullptr;
    std::vector<Scene*> _stack;
    Scene* _running = nullptr;
    Scene* _next = nullptr;
    bool _nextAlreadyEntered = false;
    std::vector<Scene*> _leaving;  // scenes dropped from the stack, exited at the switch point
    bool _sendCleanupToRunning = false;
    double _animationInterval = 1.0 / 60.0;
    bool _displayStats = false;
    bool _animating = true;
    bool _endRequested = false;
    bool _restarted = true;
    uint64_t _lastFrameTicks = 0;
    uint64_t _totalFrames = 0;
    double _gameTime = 0;
};

}  // namespace engine
