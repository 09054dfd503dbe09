#pragma once
// The board of the play screen: a 400 x 500 solid-colour layer with one block
// sprite per piece. Swipes on a block become one-cell moves of its GameCore,
// animated in 0.05 s with the block-move sound and counted as steps; a clock
// counts seconds; a winning move stops input and clock and posts
// "EvtGameVictory". On request the panel solves the position on a worker
// thread and replays the solution one move every 0.2 s ("EvtGameAuto" tells
// the outcome).
//
// Board row 0 is drawn at the top: column c, row r covers x 100c to 100c + 100
// and y 400 - 100r to 500 - 100r in the panel's own coordinates.
//
// Input during automatic solving: a touch that begins while a search runs or
// while its solution is replayed is declined, and a drag that goes on into
// that time moves nothing, so the replay always adopts boards that were
// computed for the position on screen. Stopping, a failed search and the end
// of the replay accept swipes again.

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/core/Geometry.h"
#include "engine/scene/Layer.h"
#include "puzzle/GameCore.h"

namespace engine {
class Event;
class Touch;
class TouchListener;
}  // namespace engine

class LoadingSprite;
class MultiTextureSprite;
class PathSearchModule;

class GamePanelLayout : public engine::ColorLayer {
public:
    // Position of a block by its first cell (anchor at the block's
    // bottom-left corner); (0, 0) where that kind of block cannot lie.
    static const engine::Vec2 _IdxPosTableP[20];  // 1 x 1, identifiers 1 to 14
    static const engine::Vec2 _IdxPosTableV[20];  // vertical, 15 to 21
    static const engine::Vec2 _IdxPosTableH[20];  // horizontal, 22 to 28
    static const engine::Vec2 _IdxPosTableC[20];  // the 2 x 2 block, 29
    // Schedule keys of the one-second clock and of the replay step.
    static const char* const _ScheduleKey;
    static const char* const _AutoMoveKey;

    // A panel for the stage (goal cell, 20-cell starting board that the
    // caller keeps), auto-released; null when initialisation fails.
    static GamePanelLayout* create(int goalCell, const char* board);
    ~GamePanelLayout() override;

    bool init(int goalCell, const char* board);

    int getSteps() const { return _steps; }
    int getSeconds() const { return _seconds; }
    bool isVictory() const { return _gameCore->isVictory(); }

    // Restarts the stage: ends a replay or forgets a running search, puts the
    // blocks back with new pictures, zeroes both counters and binds input.
    void resetGame();

    // Shows the busy indicator and solves the board on a worker thread; the
    // result comes back on the main thread as "EvtGameAuto" with the text
    // "EvtGameAutoSuccess" (the replay starts) or "EvtGameAutoFailed". Does
    // nothing while a search or a replay is under way.
    void doAutomaticMove();
    // Ends a replay: binds input, plays the next move of the solution at once
    // if one is left and drops the solver. A running search is forgotten (its
    // result will be dropped) and the indicator removed.
    void stopAutomaticMove();

    // Where a block of identifier id stands with its first cell at cell.
    static engine::Vec2 _calcSpritePos(int id, int cell);
    // The direction of a swipe from start to end (screen points): none when
    // shorter than 40 units, else the side the vector points to, a swipe at
    // exactly 45 degrees counting as horizontal.
    static MoveDirection _calcSpriteDirection(const engine::Vec2& start, const engine::Vec2& end);

    // What the panel is doing with the solver (for the screen and tests).
    bool isSearching() const { return _autoState == AutoState::Searching; }
    bool isReplaying() const { return _autoState == AutoState::Replaying; }
    // The block sprite of piece id (a direct child of the panel); null when none.
    MultiTextureSprite* getBlockSprite(int id) const;
    // The game in progress.
    const GameCore& getGameCore() const { return *_gameCore; }

private:
    enum class AutoState { Idle, Searching, Replaying };

    GamePanelLayout() = default;
    using engine::ColorLayer::init;

    void _initSpriteMap();
    void _releaseSpriteMap();
    void _bindEvent();
    void _unbindEvent();
    MultiTextureSprite* _createCellSprite(int id);
    void _moveAllToPanel(const char* board);

    bool _onTouchBegan(engine::Touch* touch, engine::Event* event);
    void _onTouchMoved(engine::Touch* touch, engine::Event* event);
    void _replayStep();
    // The search result, on the main thread.
    void _onSearchFinished(std::unique_ptr<PathSearchModule> solver);
    void _removeLoadingSprite();
    // Forgets the search in flight, if any: its result will be dropped.
    void _forgetPendingSearch();
    // Hands a finished search to the panel that started it, or frees the
    // solver when that panel was restarted or destroyed meanwhile.
    static void _deliverSearch(uint64_t ticket, std::unique_ptr<PathSearchModule> solver);

    std::unordered_map<int, MultiTextureSprite*> _spriteMap;  // one counted reference each
    int _goalCell = 0;
    std::unique_ptr<char[]> _initBoard;  // 20 cells and a 0 byte
    engine::Vec2 _touchStart;
    std::unique_ptr<GameCore> _gameCore;
    int _steps = 0;
    int _seconds = 0;
    engine::TouchListener* _touchListener = nullptr;  // counted reference; null while unbound
    MultiTextureSprite* _selectedSprite = nullptr;
    int _selectedId = 0;
    std::unique_ptr<PathSearchModule> _searchModule;
    LoadingSprite* _loadingSprite = nullptr;  // counted reference while shown

    AutoState _autoState = AutoState::Idle;
    uint64_t _searchTicket = 0;  // the search in flight; 0 when none
};
