/*
 * Gives the title layout's buttons their behaviour and brings music and switch looks in line with
 * the stored settings. init loads the layout, _bindCtrls attaches a handler to each button it
 * finds, and the layout is then added as a child. The two switches live in GlobalVarSingleton; the
 * toggle methods flip them there and then redraw the touched button. Start leaves by posting an
 * event, whereas help and tips open as children on top of this layer.
 */
#include "TitleLayer.h"

#include "HelpLayer.h"
#include "SwitchLooks.h"
#include "Utils/GameAssert.h"
#include "Utils/GlobalVarSingleton.h"
#include "Utils/LeaderBoardHelper.h"
#include "Utils/SoundPlaySingleton.h"
#include "ZelLayer.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"

using engine::ui::Widget;

namespace {

const char* const kLayoutFile = "title.json";

// The named widget of the layout; a missing one logs a line naming it.
Widget* findButton(Widget* layout, const char* name) {
    Widget* widget = layout->findWidget(name);
    if (widget == nullptr) {
        engine::log("TitleLayer: %s has no widget %s", kLayoutFile, name);
    }
    return widget;
}

}  // namespace

engine::Layer* TitleLayer::createLayer() {
    return TitleLayer::create();
}

TitleLayer* TitleLayer::create() {
    return engine::create<TitleLayer>();
}

TitleLayer::~TitleLayer() = default;

bool TitleLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    Widget* layout = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    if (layout == nullptr) {
        return false;  // the reader has logged which file failed
    }
    _bindCtrls(layout);
    addChild(layout);
    return true;
}

void TitleLayer::_bindCtrls(Widget* layout) {
    SoundPlaySingleton* sound = SoundPlaySingleton::getInstance();
    GlobalVarSingleton* globals = GlobalVarSingleton::getInstance();

    if (Widget* start = findButton(layout, "btnStart")) {
        // Captures nothing, so the handler does not depend on this layer, which the menu replaces
        // in answer to the event.
        start->setClickListener([](Widget*) {
            SoundPlaySingleton::getInstance()->playSe(SoundFxType::BtnTouch);
            engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", "TransToStages");
        });
    }

    // Kept outside the if because the off look below needs it too; a null button is ignored there.
    Widget* bgm = findButton(layout, "btnBgm");
    if (bgm) {
        bgm->setClickListener([this](Widget* sender) {
            // The switch is flipped first, so the music has already been stopped or started when
            // the touch sound is asked for.
            _toggleBgm(sender);
            SoundPlaySingleton::getInstance()->playSe(SoundFxType::BtnTouch);
        });
    }
    // Runs even when the layout has no music button. Only the off state sets a look; with the
    // switch on, the button keeps the one the layout gave it.
    if (!globals->getBgmSwitch()) {
        _bgmBtnImageOff(bgm);
        sound->stopBgm();
    } else {
        sound->playBgm();
    }

    Widget* se = findButton(layout, "btnSe");
    if (se) {
        // Unlike the music switch, this one plays no touch sound of its own.
        se->setClickListener([this](Widget* sender) { _toggleSe(sender); });
    }
    if (!globals->getSeSwitch()) {
        _seBtnImageOff(se);
    }

    if (Widget* help = findButton(layout, "btnHelp")) {
        help->setClickListener([this](Widget*) {
            // A layer that could not be created is not added, and the title stays as it was.
            if (engine::Layer* layer = HelpLayer::createLayer()) {
                addChild(layer);
            }
        });
    }

    if (Widget* zel = findButton(layout, "btnZel")) {
        zel->setClickListener([this](Widget*) {
            if (engine::Layer* layer = ZelLayer::createLayer()) {
                addChild(layer);
            }
        });
    }

    if (Widget* ranking = findButton(layout, "btnRanking")) {
        ranking->setClickListener([](Widget*) { LeaderBoardHelper::showLeaderboard(0); });
    }
}

void TitleLayer::_toggleBgm(Widget* sender) {
    GlobalVarSingleton* gInst = GlobalVarSingleton::getInstance();
    // clang-format off
    GAME_ASSERT("Classes/TitleLayer", gInst->setBgmSwitch(!gInst->getBgmSwitch()));
    // clang-format on
    if (!gInst->getBgmSwitch()) {
        // The branch follows the switch as read back after the flip, so look and music both match
        // the stored state.
        _bgmBtnImageOff(sender);
        SoundPlaySingleton::getInstance()->stopBgm();
    } else {
        _bgmBtnImageOn(sender);
        SoundPlaySingleton::getInstance()->playBgm();
    }
}

void TitleLayer::_toggleSe(Widget* sender) {
    GlobalVarSingleton* gInst = GlobalVarSingleton::getInstance();
    // clang-format off
    GAME_ASSERT("Classes/TitleLayer", gInst->setSeSwitch(!gInst->getSeSwitch()));
    // clang-format on
    if (!gInst->getSeSwitch()) {
        // Only the look changes here; no sound is started or stopped.
        _seBtnImageOff(sender);
    } else {
        _seBtnImageOn(sender);
    }
}

void TitleLayer::_bgmBtnImageOn(Widget* button) {
    switchlooks::showBgm(button, true);
}

void TitleLayer::_bgmBtnImageOff(Widget* button) {
    // Also called from _bindCtrls, possibly with null when the layout lacks the button.
    switchlooks::showBgm(button, false);
}

void TitleLayer::_seBtnImageOn(Widget* button) {
    switchlooks::showSe(button, true);
}

void TitleLayer::_seBtnImageOff(Widget* button) {
    switchlooks::showSe(button, false);
}
