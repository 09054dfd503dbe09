#pragma once
// Records the device language once at start-up and puts the language folder
// "ja-jp/" in front of the resource search paths, so every resource read
// afterwards is looked for there first.

namespace myUtils {

class Localizer {
public:
    // The process-wide instance, created on first use; never destroyed.
    static Localizer* getInstance();

    // Stores the engine's current language and adds "ja-jp/" at the front of
    // the search paths (for every language alike). Always returns true.
    bool initLocalize();

    // Whether initLocalize has run.
    bool isLocalized() const { return _localized; }

    // The engine's language value as initLocalize read it (0 English,
    // 1 Chinese, 9 Japanese, ...); 0 before. The name ("Lag" for language) is
    // spelled so on purpose: the game's interface names it so.
    int getCurrentLagType() const { return _currentLang; }

private:
    Localizer() = default;

    bool _localized = false;
    int _currentLang = 0;

    static Localizer* _instptr;
};

}  // namespace myUtils
