#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <random>

#include "Reference.h"
#include "puzzle/BoardValidation.h"
#include "puzzle/GameCore.h"

namespace {

using reference::Board;
using reference::fromText;

// V Z Z V / V Z Z V / V X X V / V P P V / P . . P
const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

Board boardOf(const GameCore& core) {
    Board board;
    for (int i = 0; i < 20; ++i) board[i] = static_cast<char>(core.cellAt(i));
    return board;
}

struct MoveCase {
    const char* name;
    const char* board;
    int id;
    MoveDirection dir;
    bool movable;
};

// Rows are written top to bottom; '.' cells are 0.
const MoveCase kMoveCases[] = {
    // Pawn 1 in column 0, cell 3 (end of the row above) empty: no wrap left.
    {"pawn column 0 does not wrap left", "22,22,2,0,1,29,29,16,15,29,29,16,15,17,18,3,4,17,18,0", 1, MoveLeft, false},
    // Pawn 1 in column 3, cell 4 (start of the next row) empty: no wrap right.
    {"pawn column 3 does not wrap right", "22,22,2,1,0,29,29,16,15,29,29,16,15,17,18,3,4,17,18,0", 1, MoveRight, false},
    {"pawn moves into a single empty cell below", "1,2,3,4,0,29,29,16,15,29,29,16,15,17,18,5,0,17,18,6", 1, MoveDown,
     true},
    // Vertical 15 at 0/4 beside a vertical pair at 1/5.
    {"vertical moves right into an aligned vertical pair", "15,0,22,22,15,0,29,29,16,1,29,29,16,2,3,4,5,6,7,8", 15,
     MoveRight, true},
    // A single empty cell beside the upper cell is not enough.
    {"vertical needs both cells beside it", "15,0,22,22,15,1,29,29,16,0,29,29,16,2,3,4,5,6,7,8", 15, MoveRight, false},
    // The pair 5/9 sits one row low: beside the vertical's lower cell only.
    {"vertical needs the pair level with it", "15,1,22,22,15,0,29,29,16,0,29,29,16,2,3,4,5,6,7,8", 15, MoveRight,
     false},
    {"vertical moves down into one empty cell", "15,1,22,22,15,2,29,29,0,3,29,29,16,4,5,6,16,0,7,8", 15, MoveDown,
     true},
    // Horizontal 22 at 1/2 above a horizontal pair 5/6.
    {"horizontal moves down into an aligned pair", "1,22,22,2,3,0,0,4,15,29,29,16,15,29,29,16,5,6,7,8", 22, MoveDown,
     true},
    // The pair 6/7 is shifted one column: no vertical move.
    {"horizontal needs the pair directly below", "1,22,22,2,3,4,0,0,15,29,29,16,15,29,29,16,5,6,7,8", 22, MoveDown,
     false},
    {"horizontal needs a pair to move down", "1,22,22,2,3,0,4,0,15,29,29,16,15,29,29,16,5,6,7,8", 22, MoveDown, false},
    {"horizontal moves right into a single empty cell", "22,22,0,1,2,3,0,4,15,29,29,16,15,29,29,16,5,6,7,8", 22,
     MoveRight, true},
    // The block 29 at 5 with a horizontal pair below (13/14) and none beside.
    {"block moves down into an aligned pair", "15,1,2,16,15,29,29,16,17,29,29,18,17,0,0,18,3,22,22,4", 29, MoveDown,
     true},
    {"block needs the pair under both its columns", "15,1,2,16,15,29,29,16,17,29,29,3,17,4,0,0,22,22,5,6", 29, MoveDown,
     false},
    {"block moves left into a vertical pair", "0,29,29,16,0,29,29,16,15,1,2,17,15,3,4,17,22,22,23,23", 29, MoveLeft,
     true},
    {"block does not move up at the top", "0,29,29,0,15,29,29,16,15,1,2,16,17,3,4,18,17,22,22,18", 29, MoveUp, false},
    {"no direction is never movable", kClassic, 1, MoveNone, false},
    {"a direction above 4 is never movable", kClassic, 3, static_cast<MoveDirection>(5), false},
    {"the empty identifier never moves", kClassic, 0, MoveRight, false},
    {"an identifier not on the board never moves", kClassic, 9, MoveUp, false},
};

TEST(GameCoreMoves, EdgeCasesOfTheMoveTable) {
    for (const MoveCase& c : kMoveCases) {
        SCOPED_TRACE(c.name);
        const Board board = fromText(c.board);
        ASSERT_TRUE(puzzle::validateBoard(board.data()));
        GameCore core(13, board.data());
        EXPECT_EQ(core.isMovable(c.id, c.dir), c.movable);
        const int result = core.moveTo(c.id, c.dir);
        if (c.movable) {
            EXPECT_GE(result, 0);
        } else {
            EXPECT_EQ(result, -1);
            EXPECT_EQ(boardOf(core), board) << "a refused move changed the board";
        }
    }
}

// Every piece and direction on many random boards: the move test and the
// move agree with a unit step computed from the piece's cells.
TEST(GameCoreMoves, AgreeWithUnitStepsOnRandomBoards) {
    std::mt19937 rng(7);
    const reference::PieceSet sets[] = {{4, 1, 4}, {3, 2, 4}, {2, 2, 6}, {0, 0, 14}, {5, 0, 4}, {1, 3, 6}};
    const int steps[5][2] = {{0, 0}, {0, -1}, {-1, 0}, {0, 1}, {1, 0}};  // indexed by MoveDirection
    int movesChecked = 0;
    for (int round = 0; round < 300; ++round) {
        const Board board = reference::randomBoard(sets[round % 6], rng);
        for (int id = 1; id <= 29; ++id) {
            for (int dir = MoveLeft; dir <= MoveDown; ++dir) {
                Board expected;
                const bool legal = reference::step(board, id, steps[dir][0], steps[dir][1], &expected);
                GameCore core(13, board.data());
                ASSERT_EQ(core.isMovable(id, static_cast<MoveDirection>(dir)), legal)
                    << reference::toText(board) << " id " << id << " dir " << dir;
                const int first = core.moveTo(id, static_cast<MoveDirection>(dir));
                if (!legal) {
                    ASSERT_EQ(first, -1);
                    ASSERT_EQ(boardOf(core), board);
                    continue;
                }
                ++movesChecked;
                ASSERT_EQ(boardOf(core), expected);
                ASSERT_EQ(first, reference::cellsOf(expected, id).front());
                ASSERT_EQ(core.getIndexFromId(id), first);
                // The blanks follow the board.
                const std::vector<int> blanks = reference::cellsOf(expected, 0);
                ASSERT_EQ(core.getFirstBlank(), blanks[0]);
                ASSERT_EQ(core.getSecondBlank(), blanks[1]);
            }
        }
    }
    EXPECT_GT(movesChecked, 1000);
}

TEST(GameCoreMoves, RightThenLeftRestoresEverything) {
    // Pawn 3 at cell 16 with the empty cells 17 and 18 to its right.
    const Board board = fromText(kClassic);
    GameCore core(13, board.data());
    ASSERT_EQ(core.moveTo(3, MoveRight), 17);
    EXPECT_EQ(core.getFirstBlank(), 16);
    EXPECT_EQ(core.getSecondBlank(), 18);
    EXPECT_FALSE(core.hasHorizontalPair());
    ASSERT_EQ(core.moveTo(3, MoveLeft), 16);
    EXPECT_EQ(boardOf(core), board);
    EXPECT_EQ(core.getIndexFromId(3), 16);
    EXPECT_EQ(core.getFirstBlank(), 17);
    EXPECT_EQ(core.getSecondBlank(), 18);
    EXPECT_TRUE(core.hasHorizontalPair());
    EXPECT_FALSE(core.hasVerticalPair());
}

TEST(GameCoreBlanks, PairFlagsDoNotWrapRows) {
    // Empty cells 3 and 4 are consecutive indexes but not side by side.
    GameCore wrapped(13, fromText("22,22,1,0,0,29,29,16,15,29,29,16,15,17,18,2,3,17,18,4").data());
    EXPECT_FALSE(wrapped.hasHorizontalPair());
    EXPECT_FALSE(wrapped.hasVerticalPair());
    GameCore vertical(13, fromText("0,29,29,16,0,29,29,16,15,1,2,17,15,3,4,17,22,22,23,23").data());
    EXPECT_TRUE(vertical.hasVerticalPair());
    EXPECT_EQ(vertical.getFirstBlank(), 0);
    EXPECT_EQ(vertical.getSecondBlank(), 4);
}

TEST(GameCoreVictory, TrueRightAfterConstructionOnTheGoal) {
    const Board onGoal = fromText("15,1,2,16,15,3,4,16,17,22,22,18,17,29,29,18,0,29,29,0");
    GameCore core(13, onGoal.data());
    EXPECT_TRUE(core.isVictory());
    GameCore elsewhere(5, onGoal.data());
    EXPECT_FALSE(elsewhere.isVictory());
}

TEST(GameCoreVictory, MovingTheBlockOntoTheGoalWins) {
    const Board board = fromText("15,1,2,16,15,29,29,16,17,29,29,18,17,0,0,18,3,22,22,4");
    GameCore core(13, board.data());
    EXPECT_FALSE(core.isVictory());
    ASSERT_EQ(core.moveTo(29, MoveDown), 9);
    EXPECT_FALSE(core.isVictory());
    GameCore atNine(9, board.data());
    ASSERT_EQ(atNine.moveTo(29, MoveDown), 9);
    EXPECT_TRUE(atNine.isVictory());
}

TEST(GameCoreBoard, CurrentBoardIsAFreshCopyAndSetBoardRebuilds) {
    const Board board = fromText(kClassic);
    GameCore core(13, board.data());
    std::unique_ptr<char[]> copy(core.getCurrentBoard());
    EXPECT_EQ(std::memcmp(copy.get(), board.data(), 20), 0);
    copy[0] = 0;
    EXPECT_EQ(core.cellAt(0), 15);

    const Board other = fromText("15,1,2,16,15,29,29,16,17,29,29,18,17,0,0,18,3,22,22,4");
    core.setBoard(other.data());
    EXPECT_EQ(boardOf(core), other);
    EXPECT_EQ(core.getIndexFromId(29), 5);
    EXPECT_EQ(core.getIndexFromId(22), 17);
    EXPECT_EQ(core.getGoalCell(), 13);
    EXPECT_TRUE(core.hasHorizontalPair());
    EXPECT_EQ(core.moveTo(29, MoveDown), 9);
}

struct AdoptCase {
    const char* name;
    const char* before;
    const char* after;
    int movedId;
    int movedCell;
};

const AdoptCase kAdoptCases[] = {
    // Pawn 3 at 16 with the pair 17/18: one cell right, then two.
    {"pawn one cell", kClassic, "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,0,3,0,4", 3, 17},
    {"pawn two cells", kClassic, "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,0,0,3,4", 3, 18},
    // Pawn 1 at 13 around the corner into 18 (later in the scan than its old cell).
    {"pawn around a corner, forwards", kClassic, "15,29,29,16,15,29,29,16,17,22,22,18,17,0,2,18,3,0,1,4", 1, 18},
    // Pawn 4 at 19 moving up and around into 14 (earlier in the scan).
    {"pawn around a corner, backwards", "15,29,29,16,15,29,29,16,17,22,22,1,17,2,0,0,3,5,6,4",
     "15,29,29,16,15,29,29,16,17,22,22,1,17,2,4,0,3,5,6,0", 4, 14},
    // Vertical 18 at 11/15 moves down onto 15/19: reported at 15, its old lower cell.
    {"vertical one cell down", "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,4,0",
     "15,29,29,16,15,29,29,16,17,22,22,0,17,1,2,18,3,0,4,18", 18, 15},
    {"vertical two cells up", "0,29,29,16,0,29,29,16,15,22,22,18,15,1,2,18,3,4,5,6",
     "15,29,29,16,15,29,29,16,0,22,22,18,0,1,2,18,3,4,5,6", 15, 0},
    {"block one cell down", "15,1,2,16,15,29,29,16,17,29,29,18,17,0,0,18,3,22,22,4",
     "15,1,2,16,15,0,0,16,17,29,29,18,17,29,29,18,3,22,22,4", 29, 9},
};

TEST(GameCoreAdopt, ReportsTheMovedPieceAndItsNewFirstCell) {
    for (const AdoptCase& c : kAdoptCases) {
        SCOPED_TRACE(c.name);
        const Board before = fromText(c.before);
        const Board after = fromText(c.after);
        ASSERT_TRUE(puzzle::validateBoard(before.data()));
        ASSERT_TRUE(puzzle::validateBoard(after.data()));
        GameCore core(13, before.data());
        int cell = -1;
        int id = -1;
        ASSERT_TRUE(core.checkArrElementMoved(after.data(), &cell, &id));
        EXPECT_EQ(id, c.movedId);
        EXPECT_EQ(cell, c.movedCell);
        EXPECT_EQ(boardOf(core), after);
        const std::vector<int> blanks = reference::cellsOf(after, 0);
        EXPECT_EQ(core.getFirstBlank(), blanks[0]);
        EXPECT_EQ(core.getSecondBlank(), blanks[1]);
    }
}

TEST(GameCoreAdopt, EqualBoardChangesNothing) {
    const Board board = fromText(kClassic);
    GameCore core(13, board.data());
    int cell = 77;
    int id = 77;
    EXPECT_FALSE(core.checkArrElementMoved(board.data(), &cell, &id));
    EXPECT_EQ(cell, 77);
    EXPECT_EQ(id, 77);
    EXPECT_EQ(boardOf(core), board);
}

// Every solver move of many random boards is reported with the piece that
// moved and the lowest cell it now covers.
TEST(GameCoreAdopt, EverySolverMoveOnRandomBoards) {
    std::mt19937 rng(11);
    const reference::PieceSet sets[] = {{4, 1, 4}, {2, 2, 6}, {0, 1, 12}, {3, 2, 4}};
    for (int round = 0; round < 200; ++round) {
        const Board board = reference::randomBoard(sets[round % 4], rng);
        for (const Board& next : reference::children(board)) {
            int movedId = 0;
            for (int i = 0; i < 20 && movedId == 0; ++i) {
                if (next[i] != board[i])
                    movedId = next[i] != 0 ? next[i] : board[i];
            }
            GameCore core(13, board.data());
            int cell = -1;
            int id = -1;
            ASSERT_TRUE(core.checkArrElementMoved(next.data(), &cell, &id)) << reference::toText(board);
            ASSERT_EQ(id, movedId) << reference::toText(board) << " -> " << reference::toText(next);
            ASSERT_EQ(cell, reference::cellsOf(next, movedId).front());
            ASSERT_EQ(boardOf(core), next);
        }
    }
}

}  // namespace
