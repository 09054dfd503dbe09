#pragma once
// Independent reference for the puzzle tests: piece geometry from the
// identifier ranges, moves as sequences of unit steps, a plain breadth-first
// search over labelled boards (no class merging, no mirroring) and random
// well-formed boards. Deliberately written without the library's tables.

#include <array>
#include <cstdint>
#include <random>
#include <string>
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
// fingerprint and its mirror, and a node store of `capacity` nodes whose
// filling leaves the level early. Returns the boards, start first; empty when
// no goal board is generated within maxDepth moves.
std::vector<Board> literalSearch(const Board& start, int maxDepth, int capacity);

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

Board fromText(const std::string& text);
std::string toText(const Board& board);

}  // namespace reference
