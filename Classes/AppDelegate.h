#pragma once
// The game's application object: prepares the display, the language folder,
// the writable database and the sprite sheets when launching has finished,
// then shows the first scene; stops and restarts the frame loop when the
// application goes to the background and comes back.

#include "engine/app/Application.h"

class AppDelegate : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
