#pragma once
// The game's application object: prepares the display, the language folder,
// the writable database and the sprite sheets when launching has finished,
// then shows the logo scene; stops and restarts the frame loop when the
// application goes to the background and comes back.

#include "engine/app/Application.h"

class AppDelegate : public engine::Application {
public:
    void initGLContextAttrs() override;
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;

    // Copies the shipped huarong.sqlite into the writable directory unless a
    // file is already there (an existing copy is never checked or replaced).
    // The copy appears only once every byte is written and synced; when the
    // resource cannot be read or the file cannot be written, nothing is left
    // at the writable path and one log line says why. True when a copy is
    // there afterwards.
    static bool ensureWritableDatabase();
};
