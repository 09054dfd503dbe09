/*
 * Wires the stage-selection layout to the digits kept in GlobalVarSingleton. init loads the
 * layout, has _bindCtrls attach the click handlers and draw the stored digits, and then adds the
 * layout as a child. Each arrow goes through _changeNum, which runs one step on the singleton and
 * draws the digit it returns, so this layer keeps no number of its own. The go button passes the
 * dialled number to _startGameScene, while the back button only posts an event.
 */
#include "StageLayer.h"

#include <string>

#include "MainScene.h"
#include "Utils/GlobalVarSingleton.h"
#include "Utils/SoundPlaySingleton.h"
#include "engine/core/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/SceneController.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

using engine::ui::ImageView;
using engine::ui::Widget;

namespace {

const char* const kLayoutFile = "stages.json";

// The named widget of the layout; a missing one logs a line naming it.
Widget* findNamed(Widget* layout, const char* name) {
    Widget* widget = layout->findWidget(name);
    if (widget == nullptr) {
        engine::log("StageLayer: %s has no widget %s", kLayoutFile, name);
    }
    return widget;
}

// The named image of the layout, with a reference of its own (null when missing).
ImageView* retainedImage(Widget* layout, const char* name) {
    // A widget that exists but is not an ImageView also ends up null here, without a log line.
    auto* image = dynamic_cast<ImageView*>(findNamed(layout, name));
    engine::safeRetain(image);
    return image;
}

}  // namespace

engine::Layer* StageLayer::createLayer() {
    return StageLayer::create();
}

StageLayer* StageLayer::create() {
    return engine::create<StageLayer>();
}

StageLayer::~StageLayer() {
    // Gives back the references taken by retainedImage. The pointers are still null when init
    // failed before _bindCtrls.
    engine::releaseAndClear(_leftDigit);
    engine::releaseAndClear(_centerDigit);
    engine::releaseAndClear(_rightDigit);
}

bool StageLayer::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::log("stage layer init");
    Widget* layout = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    if (layout == nullptr) {
        return false;  // the reader has logged which file failed
    }
    _bindCtrls(layout);
    engine::log("stage layer ctrls bound");
    engine::log("stage layer stages added");
    addChild(layout);
    return true;
}

void StageLayer::_bindCtrls(Widget* layout) {
    _leftDigit = retainedImage(layout, "imgLeftDigit");
    _centerDigit = retainedImage(layout, "imgCenterDigit");
    _rightDigit = retainedImage(layout, "imgRightDigit");

    if (Widget* back = findNamed(layout, "btnBack")) {
        back->setClickListener([](Widget*) {
            engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtMenuLayerTransition", "TransToTitle");
        });
    }
    if (Widget* go = findNamed(layout, "btnGo")) {
        // The number is read at the click, not when the layer is built, so every arrow press up to
        // then counts.
        go->setClickListener([this](Widget*) { _startGameScene(GlobalVarSingleton::getInstance()->getStageNumber()); });
    }

    GlobalVarSingleton* globals = GlobalVarSingleton::getInstance();
    // One row per arrow: the button's name, the image to redraw and the singleton method that
    // moves that digit.
    const struct {
        const char* button;
        ImageView* digit;
        int (GlobalVarSingleton::*step)();
    } arrows[] = {
        {"btnLeftUp", _leftDigit, &GlobalVarSingleton::setLeftDigitUp},
        {"btnLeftDown", _leftDigit, &GlobalVarSingleton::setLeftDigitDown},
        {"btnCenterUp", _centerDigit, &GlobalVarSingleton::setCenterDigitUp},
        {"btnCenterDown", _centerDigit, &GlobalVarSingleton::setCenterDigitDown},
        {"btnRightUp", _rightDigit, &GlobalVarSingleton::setRightDigitUp},
        {"btnRightDown", _rightDigit, &GlobalVarSingleton::setRightDigitDown},
    };
    for (const auto& arrow : arrows) {
        // A missing arrow is skipped and the remaining ones are still wired.
        if (Widget* button = findNamed(layout, arrow.button)) {
            // The step and the redraw happen in one call.
            const std::function<int()> step = std::bind(arrow.step, globals);
            // Copied out of the row because the table is gone once this method returns, while the
            // handler stays with the button.
            ImageView* digit = arrow.digit;
            button->setClickListener([this, digit, step](Widget*) { _changeNum(digit, step); });
        }
    }

    // The first drawing passes the getters instead of the steps, so building the layer shows the
    // stored digits without moving them.
    _changeNum(_leftDigit, std::bind(&GlobalVarSingleton::getLeftDigit, globals));
    _changeNum(_centerDigit, std::bind(&GlobalVarSingleton::getCenterDigit, globals));
    _changeNum(_rightDigit, std::bind(&GlobalVarSingleton::getRightDigit, globals));
}

void StageLayer::_changeNum(ImageView* digitImage, const std::function<int()>& digitFn) {
    // Runs before the null check: with a missing image the digit still steps, it is just not
    // drawn. A result of 7 loads "7.png".
    const int value = digitFn();
    if (digitImage != nullptr) {
        digitImage->loadTexture(std::to_string(value) + ".png");
    }
}

void StageLayer::_startGameScene(int stageId) {
    SoundPlaySingleton::getInstance()->stopBgm();
    // Set before createScene below, so the id is in place when the play scene is built.
    MainScene::setInitId(stageId);
    // The menu scene stays below; the play screen's return pops back to it.
    engine::SceneController::getInstance()->pushScene(MainScene::createScene());
    SoundPlaySingleton::getInstance()->playBgm();
}
