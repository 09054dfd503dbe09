// The stage generator's state-space search against the game's solver: the
// distance it gives a position is the length of the solver's solution, and
// known layouts come out with their known move counts.

#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "ClassBoard.h"
#include "StateSpace.h"
#include "TraditionalOpenings.h"
#include "puzzle/PathSearchModule.h"

using namespace stagegen;

namespace {

// Gives the solver's move count, or -1 when it finds no solution within depth 200. The state space
// also answers -1 for a position it never reached, so the two results can be compared directly.
// The solver works on a copy because the board is const here.
int solverMoves(const char* board) {
    char work[20];
    std::memcpy(work, board, sizeof work);
    std::lock_guard<std::mutex> lock(PathSearchModule::AIMutex);
    PathSearchModule search(work, 200);
    return search.isSuccess() ? search.getStepCount() : -1;
}

// Drops the pieces of a set at random free places; false when one finds no
// room.
bool randomLayout(const PieceSet& set, std::mt19937& rng, char* board) {
    // A marks an empty cell, so the cells that no piece takes are already right at the end.
    std::string letters(20, 'A');
    std::vector<bool> used(20, false);
    auto drop = [&](char letter, std::initializer_list<int> offsets, int columnsWide) {
        for (int tries = 0; tries < 50; ++tries) {
            const int cell = static_cast<int>(rng() % 20);
            // Keeps a piece from wrapping onto the next row: a two-wide piece at cell 3 gives 3 +
            // 2 = 5, more than 4, and is rejected. Such a draw still uses up one of the 50 tries.
            if (cell % 4 + columnsWide > 4) {
                continue;
            }
            bool fits = true;
            for (int offset : offsets) {
                // The bound is tested first, so used is never read past its end: an upright piece
                // at cell 17 would need cell 21.
                fits = fits && cell + offset < 20 && !used[cell + offset];
            }
            if (fits) {
                for (int offset : offsets) {
                    used[cell + offset] = true;
                    letters[cell + offset] = letter;
                }
                return true;
            }
        }
        return false;
    };
    // The largest piece goes first, while the board is empty. After a failed drop, ok stops the
    // remaining ones from being tried.
    bool ok = drop('Z', {0, 1, 4, 5}, 2);
    for (int i = 0; i < set.vertical; ++i) ok = ok && drop('V', {0, 4}, 1);
    for (int i = 0; i < set.horizontal; ++i) ok = ok && drop('X', {0, 1}, 2);
    for (int i = 0; i < set.pawns; ++i) ok = ok && drop('P', {0}, 1);
    return ok && boardFromLetters(letters, board);
}

}  // namespace

TEST(StateSpace, TraditionalLayoutsHaveTheirKnownMoveCounts) {
    const StateSpace classic({4, 1, 4});
    const StateSpace twoHorizontal({2, 3, 4});
    // The cases hold references, so each state space is built once and the three classic layouts
    // share one.
    const struct {
        const StateSpace& space;
        const char* rows;
        int moves;
    } cases[] = {
        {classic, "VZZV VZZV VXXV VPPV P..P", 81},
        {classic, "VZZV VZZV PXXP VPPV V..V", 70},
        {classic, "VZZV VZZV PPPP VXXV V..V", 60},
        {twoHorizontal, "VZZV VZZV XXXX PXXP P..P", 103},
    };
    for (const auto& c : cases) {
        char board[20];
        ASSERT_TRUE(boardFromLetters(lettersOf({"", c.rows}), board)) << c.rows;
        EXPECT_EQ(c.space.distanceOf(keyOf(board)), c.moves) << c.rows;
        // The two searches must each reach the known count, so an error that they had in common
        // would still be caught.
        EXPECT_EQ(solverMoves(board), c.moves) << c.rows;
    }
    // The farthest solvable position of this set lies beyond its longest layout above, 93 moves
    // against 81.
    EXPECT_EQ(classic.maxDistance(), 93);
}

TEST(StateSpace, DistancesAgreeWithTheSolverAndUnreachedPositionsAreUnsolvable) {
    // A fixed seed repeats the same samples on each run with the same library.
    std::mt19937 rng(7);
    for (PieceSet set : {PieceSet{4, 1, 4}, PieceSet{0, 5, 4}, PieceSet{5, 1, 2}}) {
        const StateSpace space(set);
        ASSERT_GT(space.maxDistance(), 0) << set.label();
        // Samples the whole range of distances without solving each one. A maximum of 93 gives a
        // step of 1 + 7 = 8, so 1, 9, 17 and on to 89, twelve samples; a maximum below 12 gives a
        // step of 1.
        for (int d = 1; d <= space.maxDistance(); d += 1 + space.maxDistance() / 12) {
            const auto& keys = space.atDistance(d);
            ASSERT_FALSE(keys.empty());
            char board[20];
            ASSERT_TRUE(boardFromKey(keys[rng() % keys.size()], board));
            EXPECT_EQ(solverMoves(board), d) << set.label() << " " << d;
        }
        // Strictly less: each of these sets must have positions with no solution.
        EXPECT_LT(space.solvableCount(), space.positionCount()) << set.label();
    }
    // Random classic-set layouts the search never reaches: the solver finds
    // no way out of them either.
    const StateSpace classic({4, 1, 4});
    int unsolvable = 0;
    for (int attempt = 0; attempt < 2000 && unsolvable < 5; ++attempt) {
        char board[20];
        // A layout that didn't fit is skipped before its key is computed, since its board may not
        // have been filled in.
        if (!randomLayout({4, 1, 4}, rng, board) || classic.distanceOf(keyOf(board)) != -1) {
            continue;
        }
        EXPECT_EQ(solverMoves(board), -1);
        ++unsolvable;
    }
    // Without this the test could pass having found no unsolvable layout within its 2000 attempts.
    EXPECT_EQ(unsolvable, 5);
}
