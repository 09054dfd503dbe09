#include "GamePanelLayout.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "LoadingSprite.h"
#include "MultiTextureSprite.h"
#include "Utils/GlobalVarSingleton.h"
#include "Utils/SoundPlaySingleton.h"
#include "engine/actions/Action.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListener.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scheduler.h"
#include "engine/util/Random.h"
#include "puzzle/PathSearchModule.h"
#include "puzzle/PieceClasses.h"

using engine::Vec2;

namespace {

constexpr float kPanelWidth = 400;
constexpr float kPanelHeight = 500;
constexpr float kSwipeDistance = 40;
constexpr double kDiagonal = 0.707;
constexpr float kMoveSeconds = 0.05f;
constexpr float kReplaySeconds = 0.2f;
constexpr int kSearchDepth = 200;

// Searches in flight by ticket, each with the panel that asked for it. Used
// on the main thread only: the worker carries nothing but its ticket number.
std::unordered_map<uint64_t, GamePanelLayout*>& pendingSearches() {
    static std::unordered_map<uint64_t, GamePanelLayout*> searches;
    return searches;
}
uint64_t gLastTicket = 0;

// The solver on its way to the main thread. A queued function that never
// runs (the queue cleared at shutdown) frees it where it is destroyed, on
// the main thread.
struct SolverHandoff {
    std::unique_ptr<PathSearchModule> solver;
};

// Tag of a block's move animation, which ends with the block-move sound.
constexpr int kMoveActionTag = 1;

void playMoveEffect() {
    SoundPlaySingleton::getInstance()->playSe(SoundFxType::BlockMove);
}

// A 0.05 s eased move to position, then the block-move sound.
engine::Action* moveAction(const Vec2& position) {
    engine::Action* action =
        engine::Sequence::create(engine::EaseExponentialIn::create(engine::MoveTo::create(kMoveSeconds, position)),
                                 engine::CallFunc::create(playMoveEffect));
    action->setTag(kMoveActionTag);
    return action;
}

std::string twoDigits(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", n);
    return text;
}

}  // namespace

// Block positions by first cell, one board row per line (row 0 at the top).
// clang-format off
// 1 x 1 blocks: (100c, 400 - 100r).
const Vec2 GamePanelLayout::_IdxPosTableP[20] = {
    {0, 400}, {100, 400}, {200, 400}, {300, 400},
    {0, 300}, {100, 300}, {200, 300}, {300, 300},
    {0, 200}, {100, 200}, {200, 200}, {300, 200},
    {0, 100}, {100, 100}, {200, 100}, {300, 100},
    {0, 0}, {100, 0}, {200, 0}, {300, 0}
};
// Vertical blocks: (100c, 300 - 100r); none start in row 4.
const Vec2 GamePanelLayout::_IdxPosTableV[20] = {
    {0, 300}, {100, 300}, {200, 300}, {300, 300},
    {0, 200}, {100, 200}, {200, 200}, {300, 200},
    {0, 100}, {100, 100}, {200, 100}, {300, 100},
    {0, 0}, {100, 0}, {200, 0}, {300, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}
};
// Horizontal blocks: (100c, 400 - 100r); none start in column 3.
const Vec2 GamePanelLayout::_IdxPosTableH[20] = {
    {0, 400}, {100, 400}, {200, 400}, {0, 0},
    {0, 300}, {100, 300}, {200, 300}, {0, 0},
    {0, 200}, {100, 200}, {200, 200}, {0, 0},
    {0, 100}, {100, 100}, {200, 100}, {0, 0},
    {0, 0}, {100, 0}, {200, 0}, {0, 0}
};
// The 2 x 2 block: (100c, 300 - 100r); none start in column 3 or row 4.
const Vec2 GamePanelLayout::_IdxPosTableC[20] = {
    {0, 300}, {100, 300}, {200, 300}, {0, 0},
    {0, 200}, {100, 200}, {200, 200}, {0, 0},
    {0, 100}, {100, 100}, {200, 100}, {0, 0},
    {0, 0}, {100, 0}, {200, 0}, {0, 0},
    {0, 0}, {0, 0}, {0, 0}, {0, 0}
};
// clang-format on

const char* const GamePanelLayout::_ScheduleKey = "TimerKey";
const char* const GamePanelLayout::_AutoMoveKey = "AutoMoveKey";

GamePanelLayout* GamePanelLayout::create(int goalCell, const char* board) {
    return engine::createAndInit(new GamePanelLayout(),
                                 [&](GamePanelLayout* panel) { return panel->init(goalCell, board); });
}

bool GamePanelLayout::init(int goalCell, const char* board) {
    if (!engine::ColorLayer::initWithColor(engine::Color4B(92, 97, 99, 255), kPanelWidth, kPanelHeight)) {
        return false;
    }
    setContentSize(engine::Size(kPanelWidth, kPanelHeight));
    setSwallowsTouches(false);

    _goalCell = goalCell;
    _initBoard.reset(new char[21]());
    std::memcpy(_initBoard.get(), board, 20);
    _gameCore.reset(new GameCore(goalCell, board));
    _steps = 0;
    _seconds = 0;
    _selectedSprite = nullptr;
    _searchModule.reset();

    _initSpriteMap();
    _bindEvent();
    return true;
}

GamePanelLayout::~GamePanelLayout() {
    _forgetPendingSearch();
    _gameCore.reset();
    _releaseSpriteMap();
    _unbindEvent();
    _initBoard.reset();
    _searchModule.reset();
}

void GamePanelLayout::resetGame() {
    unschedule(_AutoMoveKey);
    _forgetPendingSearch();
    _gameCore.reset();
    _searchModule.reset();
    _releaseSpriteMap();
    _unbindEvent();
    _gameCore.reset(new GameCore(_goalCell, _initBoard.get()));
    _steps = 0;
    _seconds = 0;
    _selectedSprite = nullptr;
    _selectedId = 0;
    _autoState = AutoState::Idle;
    _initSpriteMap();
    _bindEvent();
}

Vec2 GamePanelLayout::_calcSpritePos(int id, int cell) {
    if (cell < 0 || cell >= 20) {
        return Vec2(0, 0);
    }
    if (id >= 1 && id <= 14) {
        return _IdxPosTableP[cell];
    }
    if (id >= 15 && id <= 21) {
        return _IdxPosTableV[cell];
    }
    if (id >= 22 && id <= 28) {
        return _IdxPosTableH[cell];
    }
    if (id == 29) {
        return _IdxPosTableC[cell];
    }
    return Vec2(0, 0);
}

MoveDirection GamePanelLayout::_calcSpriteDirection(const Vec2& start, const Vec2& end) {
    const float dx = end.x - start.x;
    const float dy = end.y - start.y;
    const float distance = std::sqrt(dx * dx + dy * dy);
    if (distance < kSwipeDistance) {
        return MoveNone;
    }
    const double k = static_cast<double>(dx / distance);
    // Rounding can put k a hair outside [-1, 1]; the outer ranges take it.
    if (k >= kDiagonal) {
        return MoveRight;
    }
    if (k >= -kDiagonal) {
        return dy >= 0 ? MoveUp : MoveDown;
    }
    return MoveLeft;
}

MultiTextureSprite* GamePanelLayout::getBlockSprite(int id) const {
    auto it = _spriteMap.find(id);
    return it == _spriteMap.end() ? nullptr : it->second;
}

MultiTextureSprite* GamePanelLayout::_createCellSprite(int id) {
    // Both numbers are drawn on every call, the motif first.
    const std::string motif = twoDigits(engine::randomInt(1, 5));
    const std::string base = twoDigits(engine::randomInt(1, 10));
    const std::string overlay = GlobalVarSingleton::getInstance()->getMonthStr() + "-1-" + motif + ".png";
    switch (puzzle::classOf(id)) {
        case 'P':
            return MultiTextureSprite::createWithSpriteFrameName("cellbg-1-" + base + ".png", overlay);
        case 'V':
            return MultiTextureSprite::createWithSpriteFrameName("cellbg-2-" + base + ".png", overlay);
        case 'X':
            return MultiTextureSprite::createWithSpriteFrameName("cellbg-3-" + base + ".png", overlay);
        case 'Z':
            return MultiTextureSprite::createWithSpriteFrameName("zelzel.png", "zelzel.png");
        default:
            return nullptr;
    }
}

void GamePanelLayout::_initSpriteMap() {
    std::unique_ptr<char[]> board(_gameCore->getCurrentBoard());
    for (int cell = 0; cell < 20; ++cell) {
        const int id = board[cell];
        if (id == 0 || _spriteMap.count(id) != 0) {
            continue;
        }
        MultiTextureSprite* sprite = _createCellSprite(id);
        if (sprite == nullptr) {
            continue;  // its pictures are missing (logged by the frame cache)
        }
        sprite->retain();
        sprite->setAnchorPoint(Vec2(0, 0));
        sprite->setPosition(_calcSpritePos(id, cell));
        // Named so that scene dumps and scripts can tell the blocks apart.
        sprite->setName("block" + std::to_string(id));
        addChild(sprite);
        _spriteMap[id] = sprite;
    }
}

void GamePanelLayout::_releaseSpriteMap() {
    _selectedSprite = nullptr;
    for (auto& entry : _spriteMap) {
        entry.second->release();
    }
    _spriteMap.clear();
    // The block sprites and the busy indicator, if one is shown.
    removeAllChildren();
    engine::releaseAndClear(_loadingSprite);
}

void GamePanelLayout::_bindEvent() {
    if (_touchListener != nullptr) {
        _unbindEvent();
    }
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onTouchBegan = [this](engine::Touch* touch, engine::Event* event) { return _onTouchBegan(touch, event); };
    listener->onTouchMoved = [this](engine::Touch* touch, engine::Event* event) { _onTouchMoved(touch, event); };
    listener->onTouchEnded = [](engine::Touch*, engine::Event*) {};
    engine::assignRetained(_touchListener, listener);
    engine::EventDispatcher::getInstance()->addListenerWithSceneGraphPriority(_touchListener, this);
    schedule([this](float) { ++_seconds; }, 1.0f, _ScheduleKey);
}

void GamePanelLayout::_unbindEvent() {
    if (_touchListener != nullptr) {
        engine::EventDispatcher::getInstance()->removeEventListener(_touchListener);
        engine::releaseAndClear(_touchListener);
    }
    unschedule(_ScheduleKey);
}

bool GamePanelLayout::_onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (_autoState != AutoState::Idle) {
        return false;
    }
    const Vec2 point = convertTouchToNodeSpace(touch);
    if (!engine::Rect(0, 0, kPanelWidth, kPanelHeight).containsPoint(point)) {
        return false;
    }
    for (auto& entry : _spriteMap) {
        if (entry.second->getBoundingBox().containsPoint(point)) {
            _selectedSprite = entry.second;
            _selectedId = entry.first;
            _touchStart = touch->getLocation();
            return true;
        }
    }
    return false;
}

void GamePanelLayout::_onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (_selectedSprite == nullptr || _autoState != AutoState::Idle) {
        return;
    }
    const MoveDirection dir = _calcSpriteDirection(_touchStart, touch->getLocation());
    const int cell = _gameCore->moveTo(_selectedId, dir);
    if (cell == -1) {
        return;
    }
    // A move cut short by this one still gets its sound: one per move.
    engine::Action* running = _selectedSprite->getActionByTag(kMoveActionTag);
    if (running != nullptr && !running->isDone()) {
        playMoveEffect();
    }
    _selectedSprite->stopAllActions();
    _selectedSprite->runAction(moveAction(_calcSpritePos(_selectedId, cell)));
    _touchStart = touch->getLocation();
    ++_steps;
    if (_gameCore->isVictory()) {
        _unbindEvent();
        engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtGameVictory");
    }
}

// ---- automatic solving --------------------------------------------------------

void GamePanelLayout::doAutomaticMove() {
    if (_autoState != AutoState::Idle) {
        return;
    }
    LoadingSprite* loading = LoadingSprite::create();
    if (loading != nullptr) {
        loading->setName("loading");
        loading->setPosition(Vec2(getContentSize().width / 2, getContentSize().height / 2));
        addChild(loading);
        loading->playAnimation();
        engine::assignRetained(_loadingSprite, loading);
    }

    char* board = _gameCore->getCurrentBoard();
    const uint64_t ticket = ++gLastTicket;
    pendingSearches()[ticket] = this;
    _searchTicket = ticket;
    _autoState = AutoState::Searching;

    // The worker owns its board copy and the solver it builds; it touches
    // nothing of the panel or the engine but the main-thread queue.
    std::thread([board, ticket] {
        auto handoff = std::make_shared<SolverHandoff>();
        {
            std::lock_guard<std::mutex> lock(PathSearchModule::AIMutex);
            handoff->solver.reset(new PathSearchModule(board, kSearchDepth));
        }
        delete[] board;
        engine::Scheduler::getInstance()->performFunctionInMainThread(
            [ticket, handoff = std::move(handoff)] { _deliverSearch(ticket, std::move(handoff->solver)); });
    }).detach();
}

void GamePanelLayout::_deliverSearch(uint64_t ticket, std::unique_ptr<PathSearchModule> solver) {
    auto& searches = pendingSearches();
    auto it = searches.find(ticket);
    if (it == searches.end()) {
        return;  // the panel was restarted or destroyed: the solver goes here
    }
    GamePanelLayout* panel = it->second;
    searches.erase(it);
    panel->_searchTicket = 0;
    panel->_onSearchFinished(std::move(solver));
}

void GamePanelLayout::_onSearchFinished(std::unique_ptr<PathSearchModule> solver) {
    _searchModule = std::move(solver);
    _removeLoadingSprite();
    engine::EventDispatcher* dispatcher = engine::EventDispatcher::getInstance();
    if (_searchModule->isSuccess()) {
        _autoState = AutoState::Replaying;
        dispatcher->dispatchCustomEvent("EvtGameAuto", "EvtGameAutoSuccess");
        schedule([this](float) { _replayStep(); }, kReplaySeconds, _AutoMoveKey);
    } else {
        // Also a search whose node store filled: it has no solution to show.
        _autoState = AutoState::Idle;
        dispatcher->dispatchCustomEvent("EvtGameAuto", "EvtGameAutoFailed");
    }
}

void GamePanelLayout::_replayStep() {
    if (!_searchModule) {
        unschedule(_AutoMoveKey);
        return;
    }
    if (const char* board = _searchModule->getNextStep()) {
        _moveAllToPanel(board);
        return;
    }
    // The solution has run out: the stage is won. The core's first-cell
    // table is rebuilt from the board it adopted, so that it answers for the
    // board as shown (victory, and moves once input is bound).
    _searchModule.reset();
    std::unique_ptr<char[]> shown(_gameCore->getCurrentBoard());
    _gameCore->setBoard(shown.get());
    _bindEvent();
    unschedule(_AutoMoveKey);
    // The clock stops on this win as on a winning swipe.
    unschedule(_ScheduleKey);
    _autoState = AutoState::Idle;
    engine::EventDispatcher::getInstance()->dispatchCustomEvent("EvtGameVictory");
}

void GamePanelLayout::_moveAllToPanel(const char* board) {
    int movedCell = -1;
    int movedId = 0;
    if (!_gameCore->checkArrElementMoved(board, &movedCell, &movedId)) {
        return;
    }
    MultiTextureSprite* sprite = getBlockSprite(movedId);
    if (sprite == nullptr) {
        return;
    }
    sprite->runAction(moveAction(_calcSpritePos(movedId, movedCell)));
}

void GamePanelLayout::stopAutomaticMove() {
    _bindEvent();
    unschedule(_AutoMoveKey);
    if (_autoState == AutoState::Searching) {
        _forgetPendingSearch();
        _removeLoadingSprite();
    }
    if (_searchModule) {
        if (const char* board = _searchModule->getNextStep()) {
            _moveAllToPanel(board);
            _gameCore->setBoard(board);
        }
        _searchModule.reset();
    }
    _autoState = AutoState::Idle;
}

void GamePanelLayout::_removeLoadingSprite() {
    if (_loadingSprite != nullptr) {
        _loadingSprite->removeFromParent();
        engine::releaseAndClear(_loadingSprite);
    }
}

void GamePanelLayout::_forgetPendingSearch() {
    if (_searchTicket != 0) {
        pendingSearches().erase(_searchTicket);
        _searchTicket = 0;
    }
}
