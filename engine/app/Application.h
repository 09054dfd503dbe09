#pragma once
// The application object the engine drives: exactly one per process. The
// game derives from it and fills in the three life-cycle callbacks; the
// platform's entry point creates it and calls run() (or, for scripts, launch()
// and then drives frames itself).

#include <string>

namespace engine {

// Languages, with the values the game stores and compares.
enum class LanguageType : int {
    English = 0,
    Chinese = 1,
    French = 2,
    German = 3,
    Italian = 4,
    Spanish = 5,
    Russian = 6,
    Korean = 7,
    Portuguese = 8,
    Japanese = 9,
    Dutch = 10,
    Arabic = 11,
    Polish = 12,
    Turkish = 13,
    Swedish = 14,
    Norwegian = 15,
    Hungarian = 16,
    Ukrainian = 17,
};

// The language of a code such as "ja", "ja_JP.UTF-8" or "zh-CN"; English for
// anything unknown.
LanguageType languageFromCode(const std::string& code);

class Application {
public:
    // Becomes the process's application object (the last one constructed).
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The application object, or null before one exists.
    static Application* getInstance();

    // Before the view is created: the place to call View::setGLContextAttrs.
    virtual void initGLContextAttrs() {}
    // Launching has finished: create the view if needed and run the first
    // scene. Returning false ends the program.
    virtual bool applicationDidFinishLaunching() = 0;
    // The program went to the background / came back.
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    // The user's language: the one set with setLanguageCode (the program's
    // --lang), otherwise the locale's (LC_ALL, LC_MESSAGES, LANG).
    LanguageType getCurrentLanguage() const;
    // Its two-letter code ("en", "ja", ...).
    std::string getCurrentLanguageCode() const;
    static void setLanguageCode(const std::string& code);

    // Asks the platform to open url: a window opens it with xdg-open, a
    // headless run only records it. Both write "open-url URL" to the event
    // log. Only http and https addresses are handed on. Returns false when it
    // was refused or could not be handed on.
    bool openURL(const std::string& url);

    // Calls initGLContextAttrs and applicationDidFinishLaunching once.
    // Returns the latter's result.
    bool launch();
    // Launches, then runs frames at the animation interval until the program
    // ends (window closed, last scene popped). Returns the exit status.
    int run();
    // Runs frames until the program ends, pacing a window at the animation
    // interval (headless frames follow the virtual clock and are not paced).
    static void runFrames();
};

}  // namespace engine
