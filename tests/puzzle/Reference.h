#pragma once
// Independent reference for the puzzle tests: piece geometry from the
// identifier ranges, moves as sequences of unit steps, a plain breadth-first
// search over labelled boards (no class merging, no mirroring) and random
// well-formed boards. Deliberately written without the library's tables.

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace reference {

using Board = std::array<char, 20>;

enum class Shape { Empty, Pawn, Vertical, Horizontal, Block };

Shape shapeOf(int id);

// Offsets from a piece's top-left cell to every cell it covers, ascending;
// empty for an empty cell.
std::vector<int> shapeOffsets(Shape shape);

// Cells covered by piece id (ascending); empty when it is not on the board.
std::vector<int> cellsOf(const Board& board, int id);

// The board after one unit step of piece id by (dRow, dColumn), or false when
// the step leaves the board or runs into another piece.
bool step(const Board& board, int id, int dRow, int dColumn, Board* out);

// Every board one solver move away: one piece taking one unit step, or two
// unit steps in a row (straight on or, for a pawn, turning), ending anywhere
// but where it started. No duplicates.
std::vector<Board> children(const Board& board);

// True when the block covers cells 17 and 18.
bool isGoal(const Board& board);

// Fewest solver moves from start to a goal board, applying the goal test to
// generated boards only (never to start itself); -1 when there is none
// within maxDepth.
int shortestSolution(const Board& start, int maxDepth);

// Number of distinct class-level positions reachable from start, mirror
// images merged (the start's own position included).
int classComponentSize(const Board& start);

// The solver's moves of a board as (first cell before, first cell after),
// read literally from the rules: every cell in order, a piece at its first
// cell only, its rules down, up, right, left.
using Moves = std::vector<std::pair<int, int>>;
Moves literalMoves(const Board& board);

// The solution the level-by-level search fixes, step by step as written:
// literal move lists, children in list order with the same-piece rule below
// the start's children, a string-keyed visited map holding each kept
// fingerprint and its mirror, and a node store of `capacity` nodes; a child to
// keep that finds the store full ends the search without a solution. Returns
// the boards, start first; empty when no goal board is generated within
// maxDepth moves or the store fills.
std::vector<Board> literalSearch(const Board& start, int maxDepth, int capacity);

// Fewest solver moves to a goal board for many boards, by plain breadth-first
// search: the first board of a class-level component (mirror images merged)
// explores the whole component with children(), then a search back from its
// goal positions gives every position of it its distance, kept for the
// boards that follow.
class SolutionLengths {
public:
    // Fewest moves from start to a goal board; 0 when start is one; -1 when
    // no goal board can be reached.
    int of(const Board& start);

private:
    std::unordered_map<uint64_t, int> _distance;  // by class layout, mirror images merged
};

// The left-right mirror image.
Board mirrored(const Board& board);

// Class letters of a board, cell order.
std::string classText(const Board& board);

// Piece counts of a well-formed board: 2 x vertical + 2 x horizontal + pawns = 14.
struct PieceSet {
    int vertical;
    int horizontal;
    int pawns;
};

// A random well-formed board with the given piece set.
Board randomBoard(const PieceSet& set, std::mt19937& rng);

// A board reached by walking `moves` random solver moves from a random goal
// board of the set (so its solution has at most that many moves).
Board randomNearGoal(const PieceSet& set, int moves, std::mt19937& rng);

// Number of layouts of a piece set with one 2x2 block and two empty cells:
// the ways to cover the 20 cells with them, pieces of one class
// interchangeable. Counted by placing pieces one by one.
int64_t layoutCount(const PieceSet& set);

// Every piece set that has at least one layout.
std::vector<PieceSet> allPieceSets();

Board fromText(const std::string& text);
std::string toText(const Board& board);

}  // namespace reference
