#pragma once
// Drives the running scene as a player would, on the virtual clock: frames of
// the animation interval, touches at frame pixels, and taps and drags on the
// widget a player sees under a name. Tests (through HeadlessHarness) and the
// desktop program's scripts use the same calls, so a script line and a test
// line mean the same thing.
//
//     engine::SceneDriver driver;
//     if (!driver.tapWidget("btnStart")) { fail(driver.getError()); }

#include <functional>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

class SceneDriver {
public:
    // Runs n frames of the animation interval, stopping early when the
    // program has been asked to end.
    void runFrames(int n);
    // Runs the frames that make up seconds (rounded to the nearest frame).
    void runSeconds(double seconds);
    // Waits until no HTTP request is pending (HttpClient::getPendingCount),
    // running one frame each time an answer is ready for the main thread, so
    // the callbacks run and the requests they send are waited for too. Game
    // time advances by those frames only, however long the answers take in
    // real time. False, with getError() set, when requests are still pending
    // after realSeconds of real time; true at once when the program is ending.
    bool runUntilNetworkIdle(double realSeconds);
    // Waits the same way until every HTTP request sent so far has been
    // written to its server (HttpClient::getUnsentCount), answered or not:
    // after it, a server that holds its answers has the requests. False,
    // with getError() set, when some are still unsent after realSeconds of
    // real time.
    bool runUntilRequestsSent(double realSeconds);
    // Waits the same way (a frame each time another thread hands work to the
    // main thread, such as a solver's result) until no visible node of that
    // name is left in the running scene. False, with getError() set, when it
    // is still shown after realSeconds of real time.
    bool runUntilGone(const std::string& name, double realSeconds);

    // Press and release at a frame pixel (origin top-left), one frame after each.
    void tapPixel(const Vec2& pixel);
    // Press at from, `steps` moves along the line to `to` (one frame before
    // each), release at to, one frame after.
    void dragPixels(const Vec2& from, const Vec2& to, int steps);

    // The front-most visible node of that name in the running scene (where
    // several share a name, the one drawn last, as a player sees it); null
    // when there is none, with getError() saying whether it is missing or hidden.
    Node* findVisibleWidget(const std::string& name);
    // Taps the centre of that widget. False, with getError() set, when it is
    // missing, hidden or its centre lies outside the frame.
    bool tapWidget(const std::string& name);
    // Taps that widget when one of that name is visible; nothing otherwise
    // (a pop-up that may or may not have come). False only when a visible
    // one cannot be tapped (its centre outside the frame).
    bool tapWidgetIfShown(const std::string& name);
    // Presses the centre of that widget, moves by `by` design units (y up)
    // in `steps` moves, one frame apart, and releases. False as tapWidget.
    bool dragWidget(const std::string& name, const Vec2& by, int steps);

    // Why the last failing call failed.
    const std::string& getError() const { return _error; }

private:
    // Runs a frame each time work from another thread is queued for the main
    // thread, while waiting() holds; false when it still holds after
    // realSeconds of real time.
    bool runWhileWaitingForOtherThreads(const std::function<bool()>& waiting, double realSeconds);
    // The frame pixel under the centre of the named widget.
    bool widgetCentre(const std::string& name, Vec2& pixel);
    std::string _error;
};

}  // namespace engine
