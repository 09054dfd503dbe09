#pragma once
// A small application that shows what the engine does: sprites, a moving and
// a fading action, a button and a label, touch input and custom events. The
// desktop program huarong-demo runs it; the engine's end-to-end tests drive it.

#include "engine/app/Application.h"

namespace engine {

class Scene;

class DemoApplication : public Application {
public:
    // Creates the view if none exists (titled "huarong engine demo"), sets the
    // 480 x 720 no-border design resolution and runs the demo scene.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};

// The demo's scene, auto-released. Named nodes: "demoBackground",
// "demoTiles" (a layer of 12 tiles), "demoBall" (moves left and right),
// "demoFader" (fades out and in), "demoMarker" (jumps to where a touch ends),
// "btnDemo" (a button) and "lblDemo" (a label counting the button's taps).
// A touch that ends outside the button dispatches the custom event
// "EvtDemoTap" with the text "x,y" of the design point; a tap on the button
// dispatches "EvtDemoButton" with the count.
Scene* createDemoScene();

}  // namespace engine
