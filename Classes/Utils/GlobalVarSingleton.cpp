/*
 * Holds values used across the game in one instance made on first use: two switches loaded through
 * JsonParser and written back on each change, three dial digits that their own steppers keep in
 * range, and a month text fixed at construction. The constructor also registers the month's sprite
 * sheet, so the sprite frame cache must be usable by the first getInstance call.
 */
#include "Utils/GlobalVarSingleton.h"

#include <cstdio>
#include <ctime>

#include "Utils/AdConfig.h"
#include "Utils/GameAssert.h"
#include "Utils/JsonParser.h"
#include "engine/render/SpriteFrameCache.h"

const char* const GlobalVarSingleton::AdBannerID = HUARONG_AD_BANNER_ID;
const char* const GlobalVarSingleton::AdInterstitialID = HUARONG_AD_INTERSTITIAL_ID;

GlobalVarSingleton* GlobalVarSingleton::_this_ptr = nullptr;

namespace {

// The stored text runs against the usual sense, with "0" for on. The getters compare with this
// value alone, so any other text reads as off.
const char* const kSwitchOn = "0";
const char* const kSwitchOff = "1";

}  // namespace

GlobalVarSingleton* GlobalVarSingleton::getInstance() {
    if (_this_ptr == nullptr) {
        _this_ptr = new GlobalVarSingleton();
    }
    return _this_ptr;
}

GlobalVarSingleton::GlobalVarSingleton() : _leftDigit(0), _centerDigit(0), _rightDigit(1) {
    JsonParser* jsonInst = JsonParser::getInstance();
    const char* strBuf = nullptr;
    // clang-format off
    GAME_ASSERT("Classes/Utils/GlobalVarSingleton", jsonInst->getResString(JSON_KEY_BGMSWITCH,&strBuf));
    // clang-format on
    _bgmSwitch = strBuf;
    // The string has its own copy by now, so the buffer is freed before the pointer is reused for
    // the second switch.
    delete[] strBuf;
    // clang-format off
    GAME_ASSERT("Classes/Utils/GlobalVarSingleton", jsonInst->getResString(JSON_KEY_SESWITCH,&strBuf));
    // clang-format on
    _seSwitch = strBuf;
    delete[] strBuf;

    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_mon counts from 0, so March arrives as 2 and becomes "03".
    _monthStr = monthText(local.tm_mon + 1);
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(_monthStr + ".plist", _monthStr + ".png");
}

std::string GlobalVarSingleton::monthText(int month) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", month);
    return text;
}

bool GlobalVarSingleton::getBgmSwitch() const {
    return _bgmSwitch == kSwitchOn;
}

bool GlobalVarSingleton::getSeSwitch() const {
    return _seSwitch == kSwitchOn;
}

bool GlobalVarSingleton::setBgmSwitch(bool on) {
    _bgmSwitch = on ? kSwitchOn : kSwitchOff;
    return JsonParser::getInstance()->setResString(JSON_KEY_BGMSWITCH, _bgmSwitch.c_str());
}

bool GlobalVarSingleton::setSeSwitch(bool on) {
    _seSwitch = on ? kSwitchOn : kSwitchOff;
    return JsonParser::getInstance()->setResString(JSON_KEY_SESWITCH, _seSwitch.c_str());
}

int GlobalVarSingleton::setLeftDigitUp() {
    // At 9 the digit stays put; it neither rolls over to 0 nor carries into another digit.
    return _leftDigit < 9 ? ++_leftDigit : _leftDigit;
}
int GlobalVarSingleton::setCenterDigitUp() {
    return _centerDigit < 9 ? ++_centerDigit : _centerDigit;
}
int GlobalVarSingleton::setRightDigitUp() {
    return _rightDigit < 9 ? ++_rightDigit : _rightDigit;
}
int GlobalVarSingleton::setLeftDigitDown() {
    return _leftDigit > 0 ? --_leftDigit : _leftDigit;
}
int GlobalVarSingleton::setCenterDigitDown() {
    return _centerDigit > 0 ? --_centerDigit : _centerDigit;
}
int GlobalVarSingleton::setRightDigitDown() {
    // The floor of 1 keeps the stage number above 0 even when the other two digits are 0.
    return _rightDigit > 1 ? --_rightDigit : _rightDigit;
}

int GlobalVarSingleton::getStageNumber() const {
    // Digits 0, 4 and 2 give stage 42.
    return 100 * _leftDigit + 10 * _centerDigit + _rightDigit;
}
