#pragma once
// Application-wide values: the music and sound-effect switches (kept in the
// settings file), the three digits of the stage dial (memory only) and the
// current month, which names the sprite sheet of the month's block pictures.

#include <string>

class GlobalVarSingleton {
public:
    // AdMob ad-unit identifiers of this build (Utils/AdConfig.h).
    static const char* const AdBannerID;
    static const char* const AdInterstitialID;

    // The process-wide instance. The first call reads both switches from the
    // settings file (the program ends when either cannot be read), sets the
    // dial to 001, takes the local month and registers its sprite sheet
    // ("MM.plist" with "MM.png"). Never destroyed.
    static GlobalVarSingleton* getInstance();

    // True when the switch is on ("0").
    bool getBgmSwitch() const;
    bool getSeSwitch() const;
    // Sets the switch ("0" on, "1" off) and stores it in the settings file;
    // returns whether storing succeeded (the switch has changed either way).
    bool setBgmSwitch(bool on);
    bool setSeSwitch(bool on);

    int getLeftDigit() const { return _leftDigit; }
    int getCenterDigit() const { return _centerDigit; }
    int getRightDigit() const { return _rightDigit; }
    // Turn a digit up (to 9 at most) or down (to 0, the right digit to 1);
    // return the digit.
    int setLeftDigitUp();
    int setCenterDigitUp();
    int setRightDigitUp();
    int setLeftDigitDown();
    int setCenterDigitDown();
    int setRightDigitDown();
    // 100 x left + 10 x center + right: 1 to 999, never ending in 0.
    int getStageNumber() const;

    // The month of the launch as two digits, "01" to "12".
    std::string getMonthStr() const { return _monthStr; }

    // The month text of month 1 to 12 ("03" for March).
    static std::string monthText(int month);

private:
    GlobalVarSingleton();

    std::string _bgmSwitch;
    std::string _seSwitch;
    int _leftDigit;
    int _centerDigit;
    int _rightDigit;
    std::string _monthStr;

    static GlobalVarSingleton* _this_ptr;
};
