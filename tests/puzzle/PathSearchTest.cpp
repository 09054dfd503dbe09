#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "Reference.h"
#include "puzzle/PathSearchModule.h"
#include "puzzle/PmBm.h"
#include "puzzle/StepMove.h"

namespace {

using reference::Board;
using reference::fromText;

const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

struct Outcome {
    bool success;
    int moves;
    std::vector<Board> boards;
    int nodes;
    bool full;
};

Outcome solve(const Board& start, int maxDepth) {
    Board buffer = start;
    PathSearchModule search(buffer.data(), maxDepth);
    Outcome outcome{search.isSuccess(), search.getStepCount(), {}, search.getNodesStored(), search.isStoreFull()};
    while (const char* board = search.getNextStep()) {
        Board copy;
        std::memcpy(copy.data(), board, 20);
        outcome.boards.push_back(copy);
    }
    EXPECT_EQ(search.getNextStep(), nullptr);
    return outcome;
}

// Boards as text, so that a failed comparison reads as boards.
std::vector<std::string> texts(const std::vector<Board>& boards) {
    std::vector<std::string> result;
    for (const Board& board : boards) result.push_back(reference::toText(board));
    return result;
}

// A solution starts at the given board, ends on a goal, and every step is
// one solver move of a piece of the given board.
void expectValidSolution(const Board& start, const Outcome& outcome) {
    ASSERT_TRUE(outcome.success);
    ASSERT_EQ(outcome.boards.size(), static_cast<size_t>(outcome.moves) + 1);
    EXPECT_EQ(outcome.boards.front(), start);
    EXPECT_TRUE(reference::isGoal(outcome.boards.back()));
    for (size_t k = 1; k < outcome.boards.size(); ++k) {
        const std::vector<Board> next = reference::children(outcome.boards[k - 1]);
        ASSERT_NE(std::find(next.begin(), next.end(), outcome.boards[k]), next.end())
            << "boards " << k - 1 << " and " << k << " are not one move apart";
    }
}

TEST(Solver, ClassicOpeningIn81Moves) {
    const Board start = fromText(kClassic);
    const Outcome outcome = solve(start, 200);
    EXPECT_EQ(outcome.moves, 81);
    EXPECT_FALSE(outcome.full);
    expectValidSolution(start, outcome);
}

TEST(Solver, ExactlyMaxDepthIsFound) {
    const Board start = fromText(kClassic);
    const Outcome atLimit = solve(start, 81);
    EXPECT_EQ(atLimit.moves, 81);
    EXPECT_EQ(atLimit.boards.size(), 82u);
    const Outcome belowLimit = solve(start, 80);
    EXPECT_FALSE(belowLimit.success);
    EXPECT_EQ(belowLimit.moves, 0);
    EXPECT_TRUE(belowLimit.boards.empty());
}

TEST(Solver, OneMoveFromTheGoal) {
    const Board start = fromText("15,22,22,16,15,1,2,16,17,29,29,18,17,29,29,18,3,0,0,4");
    const Outcome outcome = solve(start, 200);
    EXPECT_EQ(outcome.moves, 1);
    expectValidSolution(start, outcome);
}

TEST(Solver, AlreadySolvedBoardTakesTheFirstMoveThatKeepsTheBlock) {
    // The start is not goal-tested: the first generated child that still has
    // the block on cells 17 and 18 ends the search.
    const Board start = fromText("15,1,2,16,15,3,4,16,17,22,22,18,17,29,29,18,0,29,29,0");
    const Outcome outcome = solve(start, 200);
    EXPECT_EQ(outcome.moves, 1);
    expectValidSolution(start, outcome);
    PMZB node;
    StepMove::zbFX(start.data(), &node);
    Board firstKeeping{};
    for (int j = 0; j < node.moveCount; ++j) {
        Board child = start;
        StepMove::zb(child.data(), node.sources[j], node.targets[j]);
        if (reference::isGoal(child)) {
            firstKeeping = child;
            break;
        }
    }
    EXPECT_EQ(outcome.boards.back(), firstKeeping);
}

TEST(Solver, UnsolvableBoardFails) {
    // The block sits above the two vertical pieces of the bottom rows and the
    // empty cells can never reach it: 32 positions, none a goal.
    const Board start = fromText("15,1,2,16,15,3,4,16,17,29,29,18,17,29,29,18,22,22,0,0");
    ASSERT_EQ(reference::shortestSolution(start, 1000), -1);
    const Outcome outcome = solve(start, 200);
    EXPECT_FALSE(outcome.success);
    EXPECT_TRUE(outcome.boards.empty());
    EXPECT_FALSE(outcome.full);
}

// The shortest length against a plain breadth-first search over labelled
// boards (no class merging, no mirroring), on random positions near the goal
// of many piece sets, within and beyond the depth limit.
TEST(Solver, ShortestLengthMatchesAPlainSearch) {
    std::mt19937 rng(17);
    const reference::PieceSet sets[] = {{4, 1, 4}, {3, 2, 4},  {2, 2, 6},  {0, 0, 14}, {5, 0, 4},
                                        {1, 3, 6}, {0, 1, 12}, {1, 0, 12}, {2, 4, 2},  {3, 1, 6}};
    const int limit = 9;
    int solved = 0;
    int unsolved = 0;
    const reference::PieceSet fewPawns[] = {{4, 1, 4}, {3, 2, 4}, {5, 0, 4}, {2, 4, 2}};
    for (int round = 0; round < 160; ++round) {
        // Positions near the goal (walk on until the block has left it: most
        // moves move pawns), and every fourth a random one, mostly far away.
        Board start = round % 4 == 3 ? reference::randomBoard(fewPawns[round / 4 % 4], rng)
                                     : reference::randomNearGoal(sets[round % 10], 4 + round % 10, rng);
        for (int extra = 0; extra < 100 && reference::isGoal(start); ++extra) {
            const std::vector<Board> next = reference::children(start);
            start = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(rng)];
        }
        if (reference::isGoal(start))
            continue;
        const int expected = reference::shortestSolution(start, limit);
        const Outcome outcome = solve(start, limit);
        ASSERT_EQ(outcome.success ? outcome.moves : -1, expected) << reference::toText(start);
        if (outcome.success) {
            ++solved;
            expectValidSolution(start, outcome);
        } else {
            ++unsolved;
        }
        // The mirror image needs as many moves.
        const Outcome mirrored = solve(reference::mirrored(start), limit);
        ASSERT_EQ(mirrored.success ? mirrored.moves : -1, expected) << reference::toText(start);
    }
    EXPECT_GT(solved, 40);
    EXPECT_GT(unsolved, 5);
}

TEST(Solver, SolutionKeepsIdentifiersAndIsTheFirstGenerated) {
    // Swapping two pawns of the start gives a solution of the same length
    // whose boards are the originals with the two pawns swapped: the search
    // depends on classes only, and the first shortest solution generated wins.
    const Board start = fromText(kClassic);
    Board swapped = start;
    for (char& cell : swapped) {
        if (cell == 1)
            cell = 3;
        else if (cell == 3)
            cell = 1;
    }
    const Outcome a = solve(start, 200);
    const Outcome b = solve(swapped, 200);
    ASSERT_EQ(a.moves, b.moves);
    for (size_t k = 0; k < a.boards.size(); ++k) {
        Board expected = a.boards[k];
        for (char& cell : expected) {
            if (cell == 1)
                cell = 3;
            else if (cell == 3)
                cell = 1;
        }
        ASSERT_EQ(b.boards[k], expected) << "board " << k;
    }
}

// The whole solution, board by board, is the one the search's steps fix
// (among shortest solutions the first generated wins): compared with a
// literal, unoptimised run of those steps on fixed and random boards of many
// piece sets. A search whose node store fills fails, as the literal run does,
// and says so.
TEST(Solver, SolutionIsTheOneTheSearchStepsFix) {
    std::mt19937 rng(31);
    // The classic opening, its component's farthest position, and two
    // vertical pieces with ten pawns, whose store of 5227 nodes fills.
    std::vector<Board> starts{fromText(kClassic), fromText("15,29,29,0,15,29,29,4,18,22,22,16,18,0,17,16,3,1,17,2"),
                              fromText("0,8,16,1,29,29,16,9,29,29,2,15,10,5,6,15,0,7,3,4")};
    const reference::PieceSet sets[] = {{4, 1, 4}, {3, 2, 4},  {2, 2, 6},  {1, 3, 6}, {2, 4, 2},
                                        {6, 0, 2}, {2, 0, 10}, {0, 2, 10}, {1, 1, 10}};
    for (int round = 0; round < 18; ++round) starts.push_back(reference::randomBoard(sets[round % 9], rng));
    int filled = 0;
    for (const Board& start : starts) {
        const Outcome outcome = solve(start, 200);
        const int capacity = PathSearchModule::nodeCapacityFor(start.data());
        ASSERT_EQ(texts(outcome.boards), texts(reference::literalSearch(start, 200, capacity)))
            << reference::toText(start);
        if (outcome.full) {
            ++filled;
            EXPECT_FALSE(outcome.success) << reference::toText(start);
            EXPECT_EQ(outcome.moves, 0);
            EXPECT_EQ(outcome.nodes, capacity);
        }
    }
    EXPECT_GT(filled, 0);
}

// Two boards whose game-sized store fills before the goal: one used to be
// reported unsolvable, the other got a 200-move path of 179 copies of the
// start board and then the real 22 moves. With a store for the whole space
// both are solved in their fewest moves (the solver tool's test checks the
// two lengths against a plain search).
TEST(Solver, FullStoreFailsInsteadOfAnsweringWrongly) {
    struct Case {
        const char* board;
        int moves;
    };
    const Case cases[] = {
        {"29,29,15,10,29,29,15,6,2,8,9,1,5,3,4,0,7,22,22,0", 31},
        {"10,7,6,2,3,29,29,5,8,29,29,16,1,15,4,16,9,15,0,0", 22},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const Board start = fromText(c.board);
        const Outcome game = solve(start, 200);
        EXPECT_TRUE(game.full);
        EXPECT_FALSE(game.success);
        EXPECT_EQ(game.moves, 0);
        EXPECT_TRUE(game.boards.empty());

        Board buffer = start;
        PathSearchModule search(buffer.data(), 200, PathSearchModule::wholeSpaceCapacityFor(start.data()));
        EXPECT_FALSE(search.isStoreFull());
        Outcome whole{search.isSuccess(), search.getStepCount(), {}, search.getNodesStored(), search.isStoreFull()};
        while (const char* board = search.getNextStep()) {
            Board copy;
            std::memcpy(copy.data(), board, 20);
            whole.boards.push_back(copy);
        }
        EXPECT_EQ(whole.moves, c.moves);
        expectValidSolution(start, whole);
    }
}

// The whole-space capacity is one more than the number of layouts of the
// board's pieces, counted here by placing pieces one by one; the classic
// pieces have the well-known 65 880 layouts.
TEST(Solver, WholeSpaceCapacityCountsEveryLayoutOfThePieces) {
    std::mt19937 rng(23);
    EXPECT_EQ(PathSearchModule::wholeSpaceCapacityFor(fromText(kClassic).data()), 65880 + 1);
    const reference::PieceSet sets[] = {{2, 2, 6}, {0, 0, 14}, {0, 7, 0}, {6, 0, 2}, {1, 4, 4}, {3, 2, 4}};
    for (const reference::PieceSet& set : sets) {
        const Board board = reference::randomBoard(set, rng);
        EXPECT_EQ(PathSearchModule::wholeSpaceCapacityFor(board.data()), reference::layoutCount(set) + 1)
            << reference::toText(board);
    }
    EXPECT_EQ(reference::layoutCount({2, 2, 6}), 202944);  // the most of any piece set
}

// Random legal boards against a plain breadth-first search: with the
// whole-space store the search answers exactly; with the game's store it
// answers exactly or fails saying its store filled. The reference explores
// most of a piece set's space, so this sample keeps to the sets of at most
// 40 000 layouts (22 of the 35); the solver tool's test runs every set.
TEST(Solver, AnswersRandomBoardsLikeAPlainSearch) {
    std::mt19937 rng(41);
    std::vector<reference::PieceSet> sets;
    for (const reference::PieceSet& set : reference::allPieceSets()) {
        if (reference::layoutCount(set) <= 40000)
            sets.push_back(set);
    }
    ASSERT_EQ(sets.size(), 22u);
    reference::SolutionLengths lengths;
    int checked = 0;
    int gameFilled = 0;
    for (int round = 0; round < 400; ++round) {
        const Board start = reference::randomBoard(sets[round % sets.size()], rng);
        if (reference::isGoal(start))
            continue;  // the search's own rule for a solved start is tested above
        const int expected = lengths.of(start);
        const bool solvable = expected >= 1 && expected <= 200;
        Board buffer = start;
        PathSearchModule search(buffer.data(), 200, PathSearchModule::wholeSpaceCapacityFor(start.data()));
        ASSERT_FALSE(search.isStoreFull()) << reference::toText(start);
        ASSERT_EQ(search.isSuccess(), solvable) << reference::toText(start);
        if (solvable) {
            Outcome whole{true, search.getStepCount(), {}, search.getNodesStored(), false};
            while (const char* board = search.getNextStep()) {
                Board copy;
                std::memcpy(copy.data(), board, 20);
                whole.boards.push_back(copy);
            }
            ASSERT_EQ(whole.moves, expected) << reference::toText(start);
            expectValidSolution(start, whole);
        }
        const Outcome game = solve(start, 200);
        if (game.full) {
            ++gameFilled;
            ASSERT_FALSE(game.success) << reference::toText(start);
            ASSERT_TRUE(game.boards.empty()) << reference::toText(start);
        } else {
            ASSERT_EQ(game.success ? game.moves : -1, solvable ? expected : -1) << reference::toText(start);
        }
        ++checked;
    }
    EXPECT_GT(checked, 300);
    EXPECT_GT(gameFilled, 0);
}

// With goal cells the block can never cover together, the search runs until
// its component is exhausted: it stores every class-level position once
// (mirror images merged), plus the start again, whose key is never entered.
// The boards without two two-cell pieces lie outside the encoder's domain:
// their store capacity still holds the whole component.
TEST(Solver, ExhaustiveSearchStoresTheWholeComponent) {
    struct Case {
        const char* name;
        const char* board;
    };
    const Case cases[] = {
        {"classic opening", kClassic},
        {"block and fourteen pawns", "1,29,29,2,3,29,29,4,5,6,7,8,9,10,11,12,13,0,0,14"},
        {"one vertical piece", "15,29,29,1,15,29,29,2,3,4,5,6,7,8,9,10,11,0,0,12"},
        {"one horizontal piece", "22,22,1,2,3,29,29,4,5,29,29,6,7,8,9,10,11,0,0,12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Board start = fromText(c.board);
        const int component = reference::classComponentSize(start);
        Board buffer = start;
        PathSearchModule search(buffer.data(), 0);  // depth 0: nothing searched yet
        ASSERT_FALSE(search.isSuccess());
        search.doWildFirstSearch(buffer.data(), 100000, 0, 3);
        EXPECT_FALSE(search.isSuccess());
        EXPECT_FALSE(search.isStoreFull());
        EXPECT_EQ(search.getNodesStored(), component + 1);
        EXPECT_GE(PathSearchModule::nodeCapacityFor(start.data()), component + 1);
    }
    EXPECT_EQ(reference::classComponentSize(fromText(kClassic)), 13011);
}

TEST(Solver, CapacityFollowsTheCodeSpaceInsideTheDomain) {
    const Board classic = fromText(kClassic);
    EXPECT_EQ(PathSearchModule::nodeCapacityFor(classic.data()), PmBm(classic.data()).codeSpaceSize / 10);
    EXPECT_EQ(PathSearchModule::nodeCapacityFor(classic.data()), 41580);
}

}  // namespace
