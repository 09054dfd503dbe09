/*
 * Assembles the play screen and links its buttons, its pop-ups and the board. The board keeps the
 * counters and runs the solver; this layer polls the counters every 0.1 s and learns of a win or a
 * search result through two custom events. Two flags steer the automatic button: _autoMoving
 * decides whether a press starts a search or ends a replay, and _autoUsed, once set, keeps clears
 * from being recorded for the rest of the layer's life. Widgets, pop-ups and board are held by
 * counted references, which the destructor gives back.
 */
#include "MainScene.h"

#include <cstring>
#include <string>

#include "BaseScene.h"
#include "GamePanelLayout.h"
#include "HelpLayer.h"
#include "SwitchLooks.h"
#include "Utils/GameAssert.h"
#include "Utils/GlobalVarSingleton.h"
#include "Utils/LeaderBoardHelper.h"
#include "Utils/SoundPlaySingleton.h"
#include "Utils/StageStore.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/SceneController.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"

using engine::ui::Button;
using engine::ui::ImageView;
using engine::ui::Widget;

const char* const MainScene::_ScheduleKey = "frameUpdateKey";
// Static because the stage is chosen before the layer exists. _loadGame reads it to load the board
// and _onGameVictory reads it again to record the clear, so it has to go on naming the stage in
// play until then.
int MainScene::_initId = 1;

namespace {

// The quit and help layers are opened from the settings pop-up, so they need a higher order than
// its 1000 to appear above it.
constexpr int kPopUpZ = 1000;
constexpr int kQuitZ = 10000;
constexpr int kHelpZ = 10000;

// The widget of that name as T, with a counted reference for the screen.
template <typename T>
T* keep(Widget* root, const char* name) {
    T* widget = root->findWidget<T>(name);
    engine::safeRetain(widget);
    return widget;
}

std::string digitFrame(long digit) {
    return std::to_string(digit) + ".png";
}

}  // namespace

engine::Scene* MainScene::createScene() {
    BaseScene* scene = BaseScene::create();
    if (scene == nullptr) {
        return nullptr;
    }
    // A play layer that fails to initialise leaves the base scene empty; the result is null only
    // when the base scene itself could not be made.
    if (MainScene* layer = MainScene::create()) {
        scene->addChild(layer);
    }
    return scene;
}

MainScene* MainScene::create() {
    return engine::createAndInit(new MainScene(), [](MainScene* layer) { return layer->init(); });
}

void MainScene::setInitId(int stageId) {
    _initId = stageId;
}

MainScene::~MainScene() {
    _unschedule();
    _releaseGame();
    _releaseControls();
}

bool MainScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // The controls come first: _loadGame adds the board to _rootWidget, and _bindEvents sets
    // handlers on the buttons found in it.
    _loadControls();
    if (_rootWidget == nullptr) {
        return false;  // the reader has logged why
    }
    _loadGame();
    _loadPopUpLayers();
    _bindEvents();
    _autoUsed = false;
    _autoMoving = false;
    addChild(_rootWidget);
    return true;
}

void MainScene::_loadControls() {
    Widget* root = engine::ui::LayoutReader::createFromFile("main.json");
    if (root == nullptr) {
        return;
    }
    engine::assignRetained(_rootWidget, root);
    _btnAuto = keep<Button>(root, "btnAuto");
    _btnHelp = keep<Button>(root, "btnHelp");
    _btnRetry = keep<Button>(root, "btnRetry");
    // Index 0 holds the units: ImgTimeD5 and ImgStepD5.
    const char* const timeNames[5] = {"ImgTimeD5", "ImgTimeD4", "ImgTimeD3", "ImgTimeD2", "ImgTimeD1"};
    const char* const stepNames[5] = {"ImgStepD5", "ImgStepD4", "ImgStepD3", "ImgStepD2", "ImgStepD1"};
    for (int i = 0; i < 5; ++i) {
        _timeDigits[i] = keep<ImageView>(root, timeNames[i]);
        _stepDigits[i] = keep<ImageView>(root, stepNames[i]);
    }
}

void MainScene::_loadGame() {
    loadStage(_initId, _stageBoard, &_goalCell, StoreCaller{"Classes/MainScene", __PRETTY_FUNCTION__});
    GamePanelLayout* panel = GamePanelLayout::create(_goalCell, _stageBoard);
    if (panel == nullptr) {
        return;
    }
    // The board is a child of the layout, so this position counts from the layout's own corner.
    panel->setPosition(engine::Vec2(40, 35));
    _rootWidget->addChild(panel);
    engine::assignRetained(_gamePanel, panel);
}

void MainScene::_loadPopUpLayers() {
    // The three pop-ups are loaded once and not added to the screen here. The counted reference
    // keeps each one alive while it has no parent, both before it is first shown and after it is
    // closed.
    engine::assignRetained(_victoryLayer, engine::ui::LayoutReader::createFromFile("victory.json"));
    _btnVicQuit = keep<Button>(_victoryLayer, "btnVicQuit");
    _victoryLayer->setPosition(engine::Vec2(0, 0));
    _victoryLayer->setSwallowTouches(true);
    _btnVicQuit->setClickListener([this](Widget*) { _returnToMenu(); });

    engine::assignRetained(_quitLayer, engine::ui::LayoutReader::createFromFile("quit.json"));
    _quitLayer->setPosition(engine::Vec2(0, 0));
    _quitLayer->setSwallowTouches(true);
    _btnQuitYes = keep<Button>(_quitLayer, "btnQuitYes");
    _btnQuitNo = keep<Button>(_quitLayer, "btnQuitNo");
    _btnQuitYes->setClickListener([this](Widget*) { _returnToMenu(); });
    // Closing only detaches the pop-up, without cleanup, so that _showPopUp can add the same
    // object again later.
    _btnQuitNo->setClickListener([this](Widget*) { _quitLayer->removeFromParentAndCleanup(false); });

    engine::assignRetained(_configLayer, engine::ui::LayoutReader::createFromFile("configLayer.json"));
    _configLayer->setSwallowTouches(true);
    _btnBgm = keep<Button>(_configLayer, "btnBGM");
    _btnSe = keep<Button>(_configLayer, "btnSE");

    // A switch that is on keeps the layout's pictures, its on look.
    GlobalVarSingleton* gInst = GlobalVarSingleton::getInstance();
    if (!gInst->getSeSwitch()) {
        switchlooks::showSe(_btnSe, false);
    }
    if (!gInst->getBgmSwitch()) {
        switchlooks::showBgm(_btnBgm, false);
    }

    _btnSe->setClickListener([this](Widget*) { _onSeSwitch(); });
    _btnBgm->setClickListener([this](Widget*) { _onBgmSwitch(); });
    _configLayer->findWidget("btnClose")->setClickListener([this](Widget*) {
        _configLayer->removeFromParentAndCleanup(false);
    });
    // Unlike the retained pop-ups, the help layer is made anew on each press and belongs to the
    // screen alone; its close button removes it for good.
    _configLayer->findWidget("btnHelp")->setClickListener(
        [this](Widget*) { addChild(HelpLayer::createLayer(), kHelpZ); });
    _configLayer->findWidget("btnQuit")->setClickListener([this](Widget*) { _showPopUp(_quitLayer, kQuitZ); });
}

void MainScene::_bindEvents() {
    _btnRetry->setClickListener([this](Widget*) { _onRetry(); });
    _btnAuto->setClickListener([this](Widget*) { _onAuto(); });
    _btnHelp->setClickListener([this](Widget*) { _showPopUp(_configLayer, kPopUpZ); });

    engine::EventDispatcher* dispatcher = engine::EventDispatcher::getInstance();
    dispatcher->addCustomEventListener("EvtGameVictory", this, [this](engine::CustomEvent*) { _onGameVictory(); });
    dispatcher->addCustomEventListener("EvtGameAuto", this, [this](engine::CustomEvent* event) { _onGameAuto(event); });

    schedule([this](float) { _refreshDisplay(); }, 0.1f, _ScheduleKey);
}

void MainScene::_refreshDisplay() {
    if (_gamePanel == nullptr) {
        return;
    }
    _setTimeDigits(_gamePanel->getSeconds());
    _setStepDigits(_gamePanel->getSteps());
}

void MainScene::_setTimeDigits(long seconds) {
    // Example: 3725 s is 62 minutes and 5 seconds, so indices 0 to 4 get 5, 0, 2, 6, 0, read from
    // the left as 062 05. At 60000 s the minutes reach 1000 and the row shows 000 00 again.
    long minutes = seconds / 60;
    const long rest = seconds % 60;
    _timeDigits[0]->loadTexture(digitFrame(rest % 10));
    _timeDigits[1]->loadTexture(digitFrame(rest / 10));
    for (int i = 2; i < 5; ++i) {
        _timeDigits[i]->loadTexture(digitFrame(minutes % 10));
        minutes /= 10;
    }
}

void MainScene::_setStepDigits(long steps) {
    for (int i = 0; i < 5; ++i) {
        _stepDigits[i]->loadTexture(digitFrame(steps % 10));
        steps /= 10;
        // Stops after the leading digit and leaves the pictures further left as they were: 123
        // sets three digits, 0 sets only the units. This suffices while the count grows; a drop to
        // fewer digits needs the higher places cleared separately, as _onRetry does.
        if (steps < 1) {
            break;
        }
    }
}

void MainScene::_showPopUp(Widget* popUp, int zOrder) {
    // A pop-up already on screen stays as it is.
    if (popUp->getParent() == nullptr) {
        addChild(popUp, zOrder);
    }
}

void MainScene::_setAutoReadyLook() {
    _btnAuto->loadTextures("btnAuto.png", "btnAutoOn.png", "");
}

void MainScene::_setAutoReplayLook() {
    _btnAuto->loadTextures("btnAutoMoving.png", "btnAutoMovingOn.png", "");
}

void MainScene::_onRetry() {
    _gamePanel->resetGame();
    _setAutoReadyLook();
    // A retry during a search makes the board drop the result, so no "EvtGameAuto" will arrive to
    // enable the button again; it has to happen here.
    _btnAuto->setTouchEnabled(true);
    _setStepDigits(0);
    _setTimeDigits(0);
    // _setStepDigits(0) has changed only the units picture, so this loop puts the remaining places
    // back to 0.
    for (int i = 0; i < 5; ++i) {
        _timeDigits[i]->loadTexture(digitFrame(0));
        _stepDigits[i]->loadTexture(digitFrame(0));
    }
    _autoMoving = false;
}

void MainScene::_onAuto() {
    if (!_autoMoving) {
        // Disabled until _onGameAuto hears the outcome, so a press cannot fall into a running
        // search. _autoMoving is still false during that time.
        _btnAuto->setTouchEnabled(false);
        _gamePanel->doAutomaticMove();
    } else {
        // Ending the replay does not clear _autoUsed: a stage finished by hand from here on still
        // goes unrecorded.
        _gamePanel->stopAutomaticMove();
        _setAutoReadyLook();
        _autoMoving = false;
    }
}

void MainScene::_onGameAuto(engine::CustomEvent* event) {
    const char* text = static_cast<const char*>(event->getUserData());
    // Anything but the success text, a null pointer included, counts as a failed search: the flags
    // and the picture stay, and the next press starts a new search.
    if (text != nullptr && std::strcmp(text, "EvtGameAutoSuccess") == 0) {
        _autoUsed = true;
        _autoMoving = true;
        _setAutoReplayLook();
    }
    _btnAuto->setTouchEnabled(true);
}

void MainScene::_onGameVictory() {
    // _autoUsed also outlasts a retry, so only a new visit can record again. The victory pop-up
    // appears in either case.
    if (!_autoUsed) {
        const int cleared = recordClear(_initId, _gamePanel->getSteps(), _gamePanel->getSeconds(),
                                        StoreCaller{"Classes/MainScene", __PRETTY_FUNCTION__});
        LeaderBoardHelper::updateLeaderborad(0, cleared);
    }
    _showPopUp(_victoryLayer, kPopUpZ);
}

// The condition texts of these assertions are the ones the game names.
// clang-format off
void MainScene::_onSeSwitch() {
    GlobalVarSingleton* gInst = GlobalVarSingleton::getInstance();
    GAME_ASSERT("Classes/MainScene", gInst->setSeSwitch(!gInst->getSeSwitch()));
    // The picture follows the value read back from the switch, not the one that was asked for;
    // _onBgmSwitch chooses picture and music the same way.
    switchlooks::showSe(_btnSe, gInst->getSeSwitch());
}

void MainScene::_onBgmSwitch() {
    GlobalVarSingleton* gInst = GlobalVarSingleton::getInstance();
    GAME_ASSERT("Classes/MainScene", gInst->setBgmSwitch(!gInst->getBgmSwitch()));
    switchlooks::showBgm(_btnBgm, gInst->getBgmSwitch());
    if (gInst->getBgmSwitch()) {
        SoundPlaySingleton::getInstance()->playBgm();
    } else {
        SoundPlaySingleton::getInstance()->stopBgm();
    }
}
// clang-format on

void MainScene::_returnToMenu() {
    SoundPlaySingleton::getInstance()->stopBgm();
    // Stage selection pushed this scene on top of the menu, so popping it brings the menu back
    // without building a new one.
    engine::SceneController::getInstance()->popScene();
    SoundPlaySingleton::getInstance()->playBgm();
}

void MainScene::_unschedule() {
    unschedule(_ScheduleKey);
}

void MainScene::_releaseGame() {
    engine::releaseAndClear(_gamePanel);
}

// Gives back what keep and assignRetained took. A widget newly held through either of them needs
// its own line here, or its reference is never returned.
void MainScene::_releaseControls() {
    engine::releaseAndClear(_rootWidget);
    engine::releaseAndClear(_btnRetry);
    engine::releaseAndClear(_btnHelp);
    engine::releaseAndClear(_btnAuto);
    engine::releaseAndClear(_quitLayer);
    engine::releaseAndClear(_btnQuitYes);
    engine::releaseAndClear(_btnQuitNo);
    engine::releaseAndClear(_victoryLayer);
    engine::releaseAndClear(_btnVicQuit);
    engine::releaseAndClear(_configLayer);
    engine::releaseAndClear(_btnBgm);
    engine::releaseAndClear(_btnSe);
    for (int i = 0; i < 5; ++i) {
        engine::releaseAndClear(_timeDigits[i]);
        engine::releaseAndClear(_stepDigits[i]);
    }
}
