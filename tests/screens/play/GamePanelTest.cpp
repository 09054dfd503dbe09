// The game panel on a headless harness: block sprites and their positions,
// swipes (direction, the 40-unit threshold, long drags, touches that miss),
// the winning move, restart, and automatic solving (the worker thread, the
// busy indicator, the replay adopting the solver's boards, stop, failure,
// input ignored meanwhile, results that arrive too late). Each launch runs in
// a fresh process.

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "FreshProcess.h"
#include "GamePanelLayout.h"
#include "LoadingSprite.h"
#include "MultiTextureSprite.h"
#include "PlayWorld.h"
#include "engine/backend/HeadlessHarness.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/scene/Layer.h"
#include "puzzle/PathSearchModule.h"

namespace {

using engine::Vec2;
using playtest::PlayWorld;
using playtest::pumpUntil;
using playtest::swipe;
using Board = std::array<char, 20>;

const char* const kEffect = "audio play-effect Sound/seBlockMoveAnd.ogg";
const char* const kAutoEvent = "event EvtGameAuto";
const char* const kVictoryEvent = "event EvtGameVictory";

Board boardOf(std::initializer_list<int> cells) {
    Board board{};
    int i = 0;
    for (int c : cells) {
        board[i++] = static_cast<char>(c);
    }
    return board;
}

// The classic opening with its four pawns along the bottom rows.
const Board kClassic = boardOf({15, 29, 29, 16, 15, 29, 29, 16, 17, 22, 22, 18, 17, 2, 3, 18, 1, 0, 0, 4});
// Stage 1: two moves from the goal (16 right, then the block right).
const Board kStageOne = boardOf({22, 22, 1, 15, 23, 23, 2, 15, 24, 24, 3, 4, 29, 29, 16, 0, 29, 29, 16, 0});
// The block can never reach the exit (32 positions, none a goal).
const Board kUnsolvable = boardOf({15, 1, 2, 16, 15, 3, 4, 16, 17, 29, 29, 18, 17, 29, 29, 18, 22, 22, 0, 0});
// Solvable in 31 moves, but the game-sized node store fills first.
const Board kStoreFills = boardOf({29, 29, 15, 10, 29, 29, 15, 6, 2, 8, 9, 1, 5, 3, 4, 0, 7, 22, 22, 0});

Board boardOfCore(const GameCore& core) {
    Board board{};
    for (int i = 0; i < 20; ++i) {
        board[i] = static_cast<char>(core.cellAt(i));
    }
    return board;
}

int firstCellOf(const Board& board, int id) {
    for (int i = 0; i < 20; ++i) {
        if (board[i] == id) {
            return i;
        }
    }
    return -1;
}

// The panel placed as the play screen places it, in a plain scene.
struct PanelScreen {
    engine::Scene* scene = nullptr;
    GamePanelLayout* panel = nullptr;

    PanelScreen(engine::HeadlessHarness& harness, const Board& board, int goal = 13) {
        scene = engine::Scene::create();
        panel = GamePanelLayout::create(goal, board.data());
        EXPECT_NE(panel, nullptr);
        panel->setPosition(Vec2(40, 35));
        scene->addChild(panel);
        harness.runScene(scene);
    }
    Vec2 centreOf(int id) const { return playtest::worldCentre(panel->getBlockSprite(id)); }
    // The centre of a cell, in world coordinates.
    Vec2 cellCentre(int cell) const {
        return panel->convertToWorldSpace(Vec2(100.0f * float(cell % 4) + 50, 450.0f - 100.0f * float(cell / 4)));
    }
    Board board() const { return boardOfCore(panel->getGameCore()); }
    // Every block sprite stands where its piece's first cell says.
    void expectSpritesMatchBoard() const {
        const Board b = board();
        for (int id = 1; id < 30; ++id) {
            const int cell = firstCellOf(b, id);
            MultiTextureSprite* sprite = panel->getBlockSprite(id);
            if (cell < 0) {
                EXPECT_EQ(sprite, nullptr) << id;
                continue;
            }
            ASSERT_NE(sprite, nullptr) << id;
            EXPECT_EQ(sprite->getPosition(), GamePanelLayout::_calcSpritePos(id, cell)) << "block " << id;
        }
    }
    size_t loadingSprites() const {
        size_t n = 0;
        for (engine::Node* child : panel->getChildren()) {
            n += dynamic_cast<LoadingSprite*>(child) != nullptr ? 1 : 0;
        }
        return n;
    }
};

// ---- geometry and direction: pure functions ----------------------------------

TEST(PanelGeometry, EveryPieceKindIsPlacedAtTheBottomLeftOfItsCells) {
    struct Kind {
        int firstId;
        int lastId;
        int width;
        int height;
    };
    const Kind kinds[] = {{1, 14, 1, 1}, {15, 21, 1, 2}, {22, 28, 2, 1}, {29, 29, 2, 2}};
    for (const Kind& kind : kinds) {
        for (int id : {kind.firstId, kind.lastId}) {
            for (int cell = 0; cell < 20; ++cell) {
                const int row = cell / 4;
                const int column = cell % 4;
                const bool fits = column + kind.width <= 4 && row + kind.height <= 5;
                const Vec2 expected =
                    fits ? Vec2(100.0f * float(column), 100.0f * float(5 - row - kind.height)) : Vec2(0, 0);
                EXPECT_EQ(GamePanelLayout::_calcSpritePos(id, cell), expected) << "id " << id << " cell " << cell;
            }
        }
    }
    // The examples the board is drawn by: a horizontal block from column 2
    // covers x 200 to 400, the block on the exit stands at (100, 0).
    EXPECT_EQ(GamePanelLayout::_calcSpritePos(22, 6), Vec2(200, 300));
    EXPECT_EQ(GamePanelLayout::_calcSpritePos(29, 13), Vec2(100, 0));
    EXPECT_EQ(GamePanelLayout::_calcSpritePos(15, 0), Vec2(0, 300));
    EXPECT_EQ(GamePanelLayout::_calcSpritePos(1, 19), Vec2(300, 0));
    // Identifiers without a block.
    EXPECT_EQ(GamePanelLayout::_calcSpritePos(0, 5), Vec2(0, 0));
    EXPECT_EQ(GamePanelLayout::_calcSpritePos(30, 5), Vec2(0, 0));
}

TEST(PanelGeometry, SwipeDirectionFollowsTheVectorFromTheStart) {
    struct Case {
        Vec2 by;
        MoveDirection expected;
    };
    const Case cases[] = {
        {{39.9f, 0}, MoveNone},
        {{0, -39.9f}, MoveNone},
        {{28.27f, 28.27f}, MoveNone},  // 39.98 units
        {{40, 0}, MoveRight},
        {{-40, 0}, MoveLeft},
        {{0, 40}, MoveUp},  // screen y grows upwards, towards row 0
        {{0, -40}, MoveDown},
        {{24, 32}, MoveUp},  // exactly 40 units, steeper than 45 degrees
        {{-24, -32}, MoveDown},
        // Exactly 45 degrees counts as horizontal, on either side.
        {{30, 30}, MoveRight},
        {{30, -30}, MoveRight},
        {{-30, 30}, MoveLeft},
        {{-30, -30}, MoveLeft},
        // Just either side of the 0.707 boundary.
        {{0.708f * 50, 0.70612f * 50}, MoveRight},
        {{0.706f * 50, 0.70821f * 50}, MoveUp},
        {{-0.706f * 50, -0.70821f * 50}, MoveDown},
        {{500, 1}, MoveRight},
        {{-500, -1}, MoveLeft},
    };
    const Vec2 start(123.5f, 456.25f);
    for (const Case& c : cases) {
        EXPECT_EQ(GamePanelLayout::_calcSpriteDirection(start, start + c.by), c.expected)
            << "by (" << c.by.x << ", " << c.by.y << ")";
    }
}

// ---- swipes ------------------------------------------------------------------

TEST(PanelSwipes, BuildOneSpritePerPieceAsDirectChildren) {
    const std::string dir = playtest::makeDataDir("sprites");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kClassic);
        // Ten pieces, each a direct child, at its first cell, covering its cells.
        EXPECT_EQ(screen.panel->getChildrenCount(), 10u);
        std::set<engine::Node*> blocks;
        for (int id : {1, 2, 3, 4, 15, 16, 17, 18, 22, 29}) {
            MultiTextureSprite* sprite = screen.panel->getBlockSprite(id);
            ASSERT_NE(sprite, nullptr) << id;
            EXPECT_EQ(sprite->getParent(), screen.panel) << id;
            blocks.insert(sprite);
        }
        EXPECT_EQ(blocks.size(), 10u);
        screen.expectSpritesMatchBoard();
        EXPECT_EQ(screen.panel->getBlockSprite(29)->getBoundingBox(), engine::Rect(100, 300, 200, 200));
        EXPECT_EQ(screen.panel->getBlockSprite(22)->getBoundingBox(), engine::Rect(100, 200, 200, 100));
        EXPECT_EQ(screen.panel->getBlockSprite(15)->getBoundingBox(), engine::Rect(0, 300, 100, 200));
        EXPECT_EQ(screen.panel->getBlockSprite(1)->getBoundingBox(), engine::Rect(0, 0, 100, 100));
        EXPECT_EQ(screen.panel->getContentSize(), engine::Size(400, 500));
    });
}

TEST(PanelSwipes, ThresholdLongDragsAndBlockedSides) {
    const std::string dir = playtest::makeDataDir("swipes");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kClassic);
        GamePanelLayout* panel = screen.panel;

        // 39.9 units move nothing; exactly 40 move the pawn one cell.
        const Vec2 pawn = screen.centreOf(1);
        swipe(harness, pawn, Vec2(39.9f, 0));
        EXPECT_EQ(screen.board(), kClassic);
        EXPECT_EQ(panel->getSteps(), 0);
        swipe(harness, pawn, Vec2(40, 0));
        EXPECT_EQ(firstCellOf(screen.board(), 1), 17);
        EXPECT_EQ(panel->getSteps(), 1);
        screen.expectSpritesMatchBoard();
        swipe(harness, screen.centreOf(1), Vec2(-45, 0));
        EXPECT_EQ(screen.board(), kClassic);

        // One drag of 90 units in 10-unit moves: two moves, the second
        // measured from where the first happened.
        swipe(harness, screen.centreOf(1), Vec2(90, 0), 9);
        EXPECT_EQ(firstCellOf(screen.board(), 1), 18);
        EXPECT_EQ(panel->getSteps(), 4);
        screen.expectSpritesMatchBoard();

        // Towards a blocked side nothing moves; turning so that the vector
        // from the first start points to a free side moves the pawn there.
        swipe(harness, screen.centreOf(1), Vec2(-90, 0), 9);  // back to cell 16
        EXPECT_EQ(firstCellOf(screen.board(), 1), 16);
        const int stepsBefore = panel->getSteps();
        const Vec2 p = screen.centreOf(1);
        harness.touchBegan(p);
        harness.touchMoved(p + Vec2(0, 50));   // up: vertical piece 17 is there
        harness.touchMoved(p + Vec2(-50, 0));  // left: the board's edge
        EXPECT_EQ(firstCellOf(screen.board(), 1), 16);
        harness.touchMoved(p + Vec2(50, 50));  // 45 degrees from the first start: right
        harness.touchEnded(p + Vec2(50, 50));
        harness.runFrames(6);
        EXPECT_EQ(firstCellOf(screen.board(), 1), 17);
        EXPECT_EQ(panel->getSteps(), stepsBefore + 1);
        screen.expectSpritesMatchBoard();
        // One effect request per move, after its animation.
        EXPECT_EQ(world.count(kEffect), size_t(panel->getSteps()));
    });
}

TEST(PanelSwipes, TouchesThatMissEveryBlockAreDeclined) {
    const std::string dir = playtest::makeDataDir("miss");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kClassic);
        // Pawn 1 is the selected block (moved right and back): a touch that
        // were claimed instead of declined would drag it.
        swipe(harness, screen.centreOf(1), Vec2(50, 0));
        swipe(harness, screen.centreOf(1), Vec2(-50, 0));
        ASSERT_EQ(screen.board(), kClassic);
        // An empty cell (17, next to pawn 1), and points outside the panel
        // beside pawn 1 and below the board.
        const Vec2 starts[] = {screen.cellCentre(17), screen.cellCentre(16) + Vec2(-60, 0),
                               screen.cellCentre(18) + Vec2(0, -70)};
        for (const Vec2& from : starts) {
            // A drag that passes over a movable pawn moves nothing.
            swipe(harness, from, Vec2(-100, 0), 5);
            swipe(harness, from, Vec2(0, 100), 5);
            swipe(harness, from, Vec2(100, 0), 5);
        }
        EXPECT_EQ(screen.board(), kClassic);
        EXPECT_EQ(screen.panel->getSteps(), 2);
        EXPECT_EQ(world.count(kEffect), 2u);
        // The pawn itself still moves.
        swipe(harness, screen.centreOf(1), Vec2(50, 0));
        EXPECT_EQ(firstCellOf(screen.board(), 1), 17);
    });
}

TEST(PanelSwipes, TheWinningMoveStopsInputAndClockAndIsAnnouncedOnce) {
    const std::string dir = playtest::makeDataDir("win");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kStageOne);
        GamePanelLayout* panel = screen.panel;
        harness.runSeconds(3.02);
        EXPECT_EQ(panel->getSeconds(), 3);
        swipe(harness, screen.centreOf(16), Vec2(60, 0));
        EXPECT_FALSE(panel->isVictory());
        EXPECT_EQ(world.count(kVictoryEvent), 0u);
        swipe(harness, screen.centreOf(29), Vec2(60, 0));
        EXPECT_TRUE(panel->isVictory());
        EXPECT_EQ(panel->getSteps(), 2);
        EXPECT_EQ(world.events(kVictoryEvent), std::vector<std::string>{"event EvtGameVictory none"});
        // The winning move is animated and sounded like any other.
        EXPECT_EQ(world.count(kEffect), 2u);
        screen.expectSpritesMatchBoard();

        harness.runSeconds(3);
        EXPECT_EQ(panel->getSeconds(), 3);
        swipe(harness, screen.centreOf(29), Vec2(-60, 0));
        swipe(harness, screen.centreOf(16), Vec2(0, 60));
        EXPECT_EQ(firstCellOf(screen.board(), 29), 13);
        EXPECT_EQ(panel->getSteps(), 2);
        EXPECT_EQ(world.count(kVictoryEvent), 1u);
    });
}

TEST(PanelSwipes, RestartPutsTheBlocksBackWithNewPictures) {
    const std::string dir = playtest::makeDataDir("restart");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kStageOne);
        GamePanelLayout* panel = screen.panel;
        auto pictures = [&] {
            std::vector<std::string> names;
            for (int id : {1, 2, 3, 4, 15, 16, 22, 23, 24}) {
                MultiTextureSprite* sprite = panel->getBlockSprite(id);
                names.push_back(sprite->getDumpDetails() + "/" + sprite->getOverlay()->getDumpDetails());
            }
            return names;
        };
        const std::vector<std::string> before = pictures();
        harness.runSeconds(2.02);
        swipe(harness, screen.centreOf(16), Vec2(60, 0));
        swipe(harness, screen.centreOf(29), Vec2(60, 0));
        ASSERT_TRUE(panel->isVictory());

        panel->resetGame();
        harness.runFrames(1);
        EXPECT_EQ(screen.board(), kStageOne);
        EXPECT_EQ(panel->getSteps(), 0);
        EXPECT_EQ(panel->getSeconds(), 0);
        EXPECT_EQ(panel->getChildrenCount(), 10u);
        screen.expectSpritesMatchBoard();
        EXPECT_NE(pictures(), before);
        // Bound again: the clock runs and swipes move.
        harness.runSeconds(1.02);
        EXPECT_EQ(panel->getSeconds(), 1);
        swipe(harness, screen.centreOf(16), Vec2(60, 0));
        EXPECT_EQ(panel->getSteps(), 1);
    });
}

// ---- automatic solving ---------------------------------------------------------

// The boards the solver gives for board, as the panel's worker builds them.
std::vector<Board> solution(const Board& board) {
    Board buffer = board;
    PathSearchModule search(buffer.data(), 200);
    std::vector<Board> boards;
    while (const char* next = search.getNextStep()) {
        Board copy;
        std::memcpy(copy.data(), next, 20);
        boards.push_back(copy);
    }
    return boards;
}

TEST(PanelAutomatic, ReplaysTheSolutionOneMoveEveryFifthOfASecond) {
    const std::string dir = playtest::makeDataDir("replay");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kStageOne);
        GamePanelLayout* panel = screen.panel;

        panel->doAutomaticMove();
        EXPECT_TRUE(panel->isSearching());
        // The busy indicator: one loading sprite centred on the board.
        ASSERT_EQ(screen.loadingSprites(), 1u);
        for (engine::Node* child : panel->getChildren()) {
            if (dynamic_cast<LoadingSprite*>(child) != nullptr) {
                EXPECT_EQ(child->getPosition(), Vec2(200, 250));
            }
        }
        ASSERT_TRUE(pumpUntil(harness, [&] { return world.count(kAutoEvent) > 0; }));
        EXPECT_EQ(world.events(kAutoEvent), std::vector<std::string>{"event EvtGameAuto EvtGameAutoSuccess"});
        EXPECT_EQ(screen.loadingSprites(), 0u);
        EXPECT_EQ(panel->getChildrenCount(), 10u);
        EXPECT_TRUE(panel->isReplaying());

        // Three boards: the start (an idle tick), two moves, then the win.
        harness.runFrames(18);
        EXPECT_EQ(screen.board(), kStageOne);
        EXPECT_EQ(world.count(kEffect), 0u);
        harness.runFrames(12);
        EXPECT_EQ(firstCellOf(screen.board(), 16), 15);
        EXPECT_EQ(world.count(kEffect), 1u);
        harness.runFrames(12);
        EXPECT_EQ(firstCellOf(screen.board(), 29), 13);
        EXPECT_EQ(world.count(kEffect), 2u);
        EXPECT_EQ(world.count(kVictoryEvent), 0u);
        harness.runFrames(12);
        EXPECT_EQ(world.events(kVictoryEvent), std::vector<std::string>{"event EvtGameVictory none"});
        EXPECT_FALSE(panel->isReplaying());
        EXPECT_TRUE(panel->isVictory());
        screen.expectSpritesMatchBoard();
        // Replayed moves are not the player's steps; the clock has stopped.
        EXPECT_EQ(panel->getSteps(), 0);
        const int seconds = panel->getSeconds();
        harness.runSeconds(2.5);
        EXPECT_EQ(panel->getSeconds(), seconds);
        EXPECT_EQ(world.count(kEffect), 2u);
        EXPECT_EQ(world.count(kVictoryEvent), 1u);
    });
}

TEST(PanelAutomatic, TheReplayAdoptsEveryBoardOfTheSolutionAndIgnoresSwipes) {
    const std::string dir = playtest::makeDataDir("adopt");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kClassic);
        GamePanelLayout* panel = screen.panel;
        const std::vector<Board> boards = solution(kClassic);
        ASSERT_EQ(boards.size(), 82u);  // 81 moves

        // A touch during the search moves and counts nothing, and so does a
        // drag that began before it.
        {
            std::unique_lock<std::mutex> hold(PathSearchModule::AIMutex);
            const Vec2 pawn = screen.centreOf(1);
            harness.touchBegan(pawn);
            panel->doAutomaticMove();
            harness.runFrames(3);
            harness.touchMoved(pawn + Vec2(60, 0));
            harness.touchEnded(pawn + Vec2(60, 0));
            swipe(harness, screen.centreOf(1), Vec2(60, 0));
            EXPECT_EQ(screen.board(), kClassic);
            EXPECT_TRUE(panel->isSearching());
        }
        ASSERT_TRUE(pumpUntil(harness, [&] { return panel->isReplaying(); }));

        // Each change is the next board of the solution, the moved block
        // comes to rest where that board puts it, and swipes in between
        // (which the pawns could make) change nothing.
        size_t index = 0;
        Board shown = screen.board();
        for (int frames = 0; panel->isReplaying() && frames < 82 * 12 + 120; ++frames) {
            harness.runFrames(1);
            const Board now = screen.board();
            if (now == shown) {
                continue;
            }
            ASSERT_LT(index + 1, boards.size());
            ASSERT_EQ(now, boards[index + 1]) << "move " << index + 1;
            ++index;
            shown = now;
            harness.runFrames(4);
            frames += 4;
            screen.expectSpritesMatchBoard();
            for (int id = 1; id <= 4; ++id) {
                const Vec2 at = screen.centreOf(id);
                harness.touchBegan(at);
                for (const Vec2& by : {Vec2(60, 0), Vec2(0, 0), Vec2(-60, 0), Vec2(0, 0), Vec2(0, 60), Vec2(0, -60)}) {
                    harness.touchMoved(at + by);
                }
                harness.touchEnded(at);
            }
            ASSERT_EQ(screen.board(), now);
        }
        EXPECT_FALSE(panel->isReplaying());
        EXPECT_EQ(index, boards.size() - 1);
        EXPECT_EQ(screen.board(), boards.back());
        EXPECT_EQ(firstCellOf(screen.board(), 29), 13);
        EXPECT_EQ(world.count(kVictoryEvent), 1u);
        EXPECT_EQ(world.count(kEffect), 81u);
        EXPECT_EQ(panel->getSteps(), 0);
    });
}

TEST(PanelAutomatic, StoppingPlaysOneMoreMoveAndHandsTheBoardBack) {
    const std::string dir = playtest::makeDataDir("stop");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kClassic);
        GamePanelLayout* panel = screen.panel;
        swipe(harness, screen.centreOf(1), Vec2(60, 0));  // one step of the player's own
        const Board start = screen.board();
        const std::vector<Board> fromHere = solution(start);
        panel->doAutomaticMove();
        ASSERT_TRUE(pumpUntil(harness, [&] { return panel->isReplaying(); }));
        // The idle first tick and four moves.
        harness.runFrames(12 * 5 + 2);
        ASSERT_EQ(screen.board(), fromHere[4]);
        const size_t effects = world.count(kEffect);
        panel->stopAutomaticMove();
        EXPECT_FALSE(panel->isReplaying());
        EXPECT_EQ(screen.board(), fromHere[5]);
        harness.runFrames(6);
        EXPECT_EQ(world.count(kEffect), effects + 1);
        screen.expectSpritesMatchBoard();
        // Nothing more is replayed, and the player's swipes are judged on the
        // board as shown (the core rebuilt from it).
        harness.runSeconds(1);
        EXPECT_EQ(screen.board(), fromHere[5]);
        EXPECT_EQ(panel->getSteps(), 1);
        const Board shown = screen.board();
        bool moved = false;
        for (int id = 1; id <= 4 && !moved; ++id) {
            for (const Vec2& by : {Vec2(60, 0), Vec2(-60, 0), Vec2(0, 60), Vec2(0, -60)}) {
                swipe(harness, screen.centreOf(id), by);
                if (screen.board() != shown) {
                    moved = true;
                    break;
                }
            }
        }
        EXPECT_TRUE(moved);
        EXPECT_EQ(panel->getSteps(), 2);
        screen.expectSpritesMatchBoard();
        // Stopping again with nothing held only binds input.
        panel->stopAutomaticMove();
        EXPECT_EQ(panel->getSteps(), 2);
    });
}

TEST(PanelAutomatic, AFailedSearchLeavesBoardAndCountersAndTakesSwipesAgain) {
    const std::string dir = playtest::makeDataDir("failed");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        // No solution at all, and one the node store is too small for.
        for (const Board& board : {kUnsolvable, kStoreFills}) {
            PanelScreen screen(harness, board);
            GamePanelLayout* panel = screen.panel;
            harness.runSeconds(1.02);
            const size_t before = world.count(kAutoEvent);
            panel->doAutomaticMove();
            // Game time stands still while the worker searches, so the clock
            // below reads the same however long the search takes.
            ASSERT_TRUE(harness.runUntilGone("loading")) << harness.getError();
            ASSERT_EQ(world.count(kAutoEvent), before + 1);
            EXPECT_EQ(world.events(kAutoEvent).back(), "event EvtGameAuto EvtGameAutoFailed");
            EXPECT_EQ(screen.loadingSprites(), 0u);
            EXPECT_FALSE(panel->isSearching());
            EXPECT_FALSE(panel->isReplaying());
            harness.runSeconds(1);
            EXPECT_EQ(screen.board(), board);
            EXPECT_EQ(panel->getSteps(), 0);
            EXPECT_EQ(panel->getSeconds(), 2);  // the clock went on
            // Swipes are taken again: a piece beside the blanks moves.
            if (board == kUnsolvable) {
                swipe(harness, screen.centreOf(22), Vec2(60, 0));
            } else {
                swipe(harness, screen.centreOf(1), Vec2(0, -60));
            }
            EXPECT_EQ(panel->getSteps(), 1);
        }
    });
}

TEST(PanelAutomatic, AResultArrivingAfterARestartOrTheEndOfThePanelIsDropped) {
    const std::string dir = playtest::makeDataDir("late");
    testsupport::inFreshProcess([&] {
        PlayWorld world(dir);
        engine::HeadlessHarness harness;
        PanelScreen screen(harness, kStageOne);
        GamePanelLayout* panel = screen.panel;

        // Restarted while the worker waits for the solver lock.
        {
            std::unique_lock<std::mutex> hold(PathSearchModule::AIMutex);
            panel->doAutomaticMove();
            harness.runFrames(2);
            panel->resetGame();
            EXPECT_FALSE(panel->isSearching());
            EXPECT_EQ(screen.loadingSprites(), 0u);
        }
        ASSERT_TRUE(playtest::waitForMainThreadPost());
        harness.runSeconds(1);
        EXPECT_EQ(world.count(kAutoEvent), 0u);
        EXPECT_FALSE(panel->isReplaying());
        EXPECT_EQ(screen.board(), kStageOne);
        EXPECT_EQ(panel->getChildrenCount(), 10u);
        screen.expectSpritesMatchBoard();
        // The restarted panel searches as usual.
        panel->doAutomaticMove();
        ASSERT_TRUE(pumpUntil(harness, [&] { return world.count(kAutoEvent) > 0; }));
        EXPECT_EQ(world.count(kAutoEvent), 1u);
        harness.runSeconds(1);
        EXPECT_TRUE(panel->isVictory());

        // Destroyed while its search runs: the result finds no panel.
        PanelScreen second(harness, kClassic);
        {
            std::unique_lock<std::mutex> hold(PathSearchModule::AIMutex);
            second.panel->doAutomaticMove();
            harness.runFrames(2);
            second.panel->removeFromParent();
            harness.runFrames(2);  // the pool has dropped the last reference
        }
        ASSERT_TRUE(playtest::waitForMainThreadPost());
        harness.runSeconds(1);
        EXPECT_EQ(world.count(kAutoEvent), 1u);
        EXPECT_EQ(world.count(kVictoryEvent), 1u);
    });
}

}  // namespace
