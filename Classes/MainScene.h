#pragma once
// The play screen: the layout "main.json" with the board of the chosen stage
// (GamePanelLayout), the retry, automatic-solving and settings buttons, the
// clock and the step counter as rows of digit pictures, and three pop-ups
// (victory, settings, quit). A stage won by the player's own swipes is
// recorded in the stage store and its cleared-stages count sent to the
// leaderboard; once an automatic search has succeeded during a visit, no
// clear of that visit is recorded.
//
// The stage-selection layer calls setInitId, then createScene, and pushes the
// scene; quitting and the victory pop-up pop it again.

#include "engine/scene/Layer.h"

namespace engine {
class CustomEvent;
class Scene;
namespace ui {
class Button;
class ImageView;
class Widget;
}  // namespace ui
}  // namespace engine

class GamePanelLayout;

class MainScene : public engine::Layer {
public:
    // Key of the 0.1 s display refresh.
    static const char* const _ScheduleKey;

    // A base scene holding a new play layer for the stage set by setInitId.
    static engine::Scene* createScene();
    // The play layer, auto-released; null when initialisation fails.
    static MainScene* create();
    // The stage the next play layer loads.
    static void setInitId(int stageId);
    static int getInitId() { return _initId; }

    ~MainScene() override;
    bool init() override;

    // The board (for the screen's tests).
    GamePanelLayout* getGamePanel() const { return _gamePanel; }
    // Whether an automatic search has succeeded during this visit.
    bool isAutoUsed() const { return _autoUsed; }

private:
    // The screen's tests show values on the digit rows that the clock would
    // take hours of play to reach.
    friend struct MainSceneDigitRows;

    MainScene() = default;

    // Show the clock (minutes in ImgTimeD1 to D3, modulo 1000; seconds in
    // D4 and D5) and the step counter (ImgStepD1 to D5, the last five
    // digits) as digit pictures; the 0.1 s refresh calls both.
    void _setTimeDigits(long seconds);
    void _setStepDigits(long steps);

    void _loadControls();
    void _loadGame();
    void _loadPopUpLayers();
    void _bindEvents();
    void _returnToMenu();
    void _unschedule();
    void _releaseGame();
    void _releaseControls();

    void _onRetry();
    void _onAuto();
    void _onGameAuto(engine::CustomEvent* event);
    void _onGameVictory();
    void _onSeSwitch();
    void _onBgmSwitch();
    void _showPopUp(engine::ui::Widget* popUp, int zOrder);
    void _setAutoReadyLook();
    void _setAutoReplayLook();
    void _refreshDisplay();

    static int _initId;

    engine::ui::Widget* _rootWidget = nullptr;
    engine::ui::Button* _btnRetry = nullptr;
    engine::ui::Button* _btnHelp = nullptr;
    engine::ui::Button* _btnAuto = nullptr;
    engine::ui::Widget* _quitLayer = nullptr;
    engine::ui::Button* _btnQuitYes = nullptr;
    engine::ui::Button* _btnQuitNo = nullptr;
    engine::ui::Widget* _victoryLayer = nullptr;
    engine::ui::Button* _btnVicQuit = nullptr;
    engine::ui::Widget* _configLayer = nullptr;
    engine::ui::Button* _btnBgm = nullptr;
    engine::ui::Button* _btnSe = nullptr;
    engine::ui::ImageView* _timeDigits[5] = {};
    engine::ui::ImageView* _stepDigits[5] = {};
    GamePanelLayout* _gamePanel = nullptr;
    char _stageBoard[20] = {};
    int _goalCell = 0;
    bool _autoMoving = false;
    bool _autoUsed = false;
};
