/*
 * Plain models of the sliding puzzle that the tests compare the solver and encoder with, written
 * for directness rather than speed. Boards are 20 cells in rows of four, and the basic geometry of
 * shapes and single steps feeds a move generator, from which the breadth-first searches and random
 * walks are built. A second move generator and search follow a fixed order of moves, so that whole
 * solutions can be compared and not just their lengths. The rest counts layouts, draws random
 * boards from piece sets and converts boards to and from text.
 */
#include "Reference.h"

#include <algorithm>
#include <array>
#include <deque>
#include <set>
#include <sstream>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace reference {

// Any value outside 1 to 29 reads as Empty here, whereas step() and place() accept only 0 as a
// free cell.
Shape shapeOf(int id) {
    if (id >= 1 && id <= 14)
        return Shape::Pawn;
    if (id >= 15 && id <= 21)
        return Shape::Vertical;
    if (id >= 22 && id <= 28)
        return Shape::Horizontal;
    if (id == 29)
        return Shape::Block;
    return Shape::Empty;
}

// Offsets from a piece's top-left cell to every cell it covers; empty for an
// empty cell.
std::vector<int> shapeOffsets(Shape shape) {
    // An offset of 4 is one row down, so offset / 4 and offset % 4 give the row and column within
    // the piece: 5 is one down and one right.
    switch (shape) {
        case Shape::Pawn:
            return {0};
        case Shape::Vertical:
            return {0, 4};
        case Shape::Horizontal:
            return {0, 1};
        case Shape::Block:
            return {0, 1, 4, 5};
        case Shape::Empty:
            break;
    }
    return {};
}

// Cells come out in ascending order; four is the size of the largest piece, the block.
std::vector<int> cellsOf(const Board& board, int id) {
    std::vector<int> cells;
    cells.reserve(4);
    for (int i = 0; i < 20; ++i) {
        if (board[i] == id)
            cells.push_back(i);
    }
    return cells;
}

// Moves one piece by one cell in one direction. On failure *out is left untouched.
bool step(const Board& board, int id, int dRow, int dColumn, Board* out) {
    const std::vector<int> cells = cellsOf(board, id);
    if (cells.empty())
        return false;
    Board next = board;
    // The whole piece is lifted first because it may move onto its own cells: a vertical piece on
    // 0 and 4 going down lands on 4 and 8.
    for (int cell : cells) next[cell] = 0;
    for (int cell : cells) {
        const int row = cell / 4 + dRow;
        const int column = cell % 4 + dColumn;
        // Testing row and column, not the index, stops a piece in column 3 from sliding right into
        // the next row.
        if (row < 0 || row > 4 || column < 0 || column > 3)
            return false;
        const int target = row * 4 + column;
        if (next[target] != 0)
            return false;
        next[target] = static_cast<char>(id);
    }
    *out = next;
    return true;
}

// A move is one or two steps of a single piece, and the two steps may turn a corner. Boards are
// listed by ascending identifier and then by step order; the random walks pick by index, so
// changing this order changes the boards a seed produces.
std::vector<Board> children(const Board& board) {
    static const int kSteps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
    std::vector<Board> result;
    std::set<Board> seen;
    bool present[30] = {};
    for (char cell : board) {
        if (cell > 0 && cell < 30)
            present[static_cast<int>(cell)] = true;
    }
    for (int id = 1; id <= 29; ++id) {
        if (!present[id])
            continue;
        for (const auto& first : kSteps) {
            Board once;
            if (!step(board, id, first[0], first[1], &once))
                continue;
            if (seen.insert(once).second)
                result.push_back(once);
            for (const auto& second : kSteps) {
                Board twice;
                // Stepping back to where the piece began is no move.
                if (!step(once, id, second[0], second[1], &twice) || twice == board)
                    continue;
                // The set keeps a board from being listed twice if two routes lead to it, such as
                // right then down and down then right.
                if (seen.insert(twice).second)
                    result.push_back(twice);
            }
        }
    }
    return result;
}

// The block is two by two, so holding 17 and 18 means that it covers 13, 14, 17 and 18.
bool isGoal(const Board& board) {
    return board[17] == 29 && board[18] == 29;
}

// Searches level by level over labelled boards, so the first goal met is at the least depth. The
// start itself is not tested, which means a solved start never gives 0. The result is -1 if no
// goal lies within maxDepth or no new boards remain.
int shortestSolution(const Board& start, int maxDepth) {
    std::set<Board> visited{start};
    std::vector<Board> level{start};
    for (int depth = 1; depth <= maxDepth && !level.empty(); ++depth) {
        std::vector<Board> next;
        for (const Board& board : level) {
            for (const Board& child : children(board)) {
                if (isGoal(child))
                    return depth;
                if (visited.insert(child).second)
                    next.push_back(child);
            }
        }
        level.swap(next);
    }
    return -1;
}

// Boards that differ only by swapping pieces of one class get the same text: a top row of
// 15,29,29,16 and one of 16,29,29,15 both begin VZZV.
std::string classText(const Board& board) {
    std::string text;
    for (char cell : board) {
        switch (shapeOf(cell)) {
            case Shape::Empty:
                text += 'A';
                break;
            case Shape::Pawn:
                text += 'P';
                break;
            case Shape::Vertical:
                text += 'V';
                break;
            case Shape::Horizontal:
                text += 'X';
                break;
            case Shape::Block:
                text += 'Z';
                break;
        }
    }
    return text;
}

Board mirrored(const Board& board) {
    Board out;
    // Column c is read from column 3 - c of the same row, so cell 5 takes cell 6. Mirroring twice
    // restores the board.
    for (int i = 0; i < 20; ++i) out[i] = board[(i / 4) * 4 + 3 - i % 4];
    return out;
}

// Lists moves as pairs of source and target top-left cells, in an order that matters:
// literalSearch() keeps the first shortest solution generated, so reordering the cases or the
// pushes can change its answer.
Moves literalMoves(const Board& board) {
    int b1 = -100;
    int b2 = -100;
    for (int i = 0; i < 20; ++i) {
        if (board[i] == 0) {
            b1 = b2;
            b2 = i;
        }
    }
    // With b1 the lower index, state is 1 when the empty cells are stacked (7 and 11), 2 when they
    // are side by side (17 and 18), and 0 otherwise. The column test keeps 3 and 4 apart, since
    // they lie in different rows.
    const int state = b2 == b1 + 4 ? 1 : (b2 == b1 + 1 && b1 % 4 < 3) ? 2 : 0;
    // Cells off the board, such as p - 4 in the top row or p + 8 near the bottom, match neither
    // empty cell, so vertical moves need no row check. Sideways moves do need the column check.
    auto empty = [&](int cell) { return cell == b1 || cell == b2; };
    Moves moves;
    bool seen[30] = {};
    for (int p = 0; p < 20; ++p) {
        const int id = board[p];
        const int c = p % 4;
        auto pawn = [&](int target) {
            if (state == 0) {
                moves.emplace_back(p, target);
            } else {
                // Adjacent empty cells are both within reach, and b1 is listed first whichever one
                // the pawn touches: a pawn on 13 with 17 and 18 empty gets 17, then 18.
                moves.emplace_back(p, b1);
                moves.emplace_back(p, b2);
            }
        };
        switch (shapeOf(id)) {
            case Shape::Empty:
                break;
            case Shape::Pawn:
                if (empty(p + 4))
                    pawn(p + 4);
                if (empty(p - 4))
                    pawn(p - 4);
                if (c < 3 && empty(p + 1))
                    pawn(p + 1);
                if (c > 0 && empty(p - 1))
                    pawn(p - 1);
                break;
            case Shape::Vertical:
                // The scan meets a piece first at its top-left cell; its later cells must not list
                // its moves again.
                if (seen[id])
                    break;
                seen[id] = true;
                if (empty(p + 8)) {
                    moves.emplace_back(p, p + 4);
                    // With stacked empty cells the piece can go two cells, and b1 is its new top
                    // cell either way: from 0 with 8 and 12 empty it goes to 4 or 8, from 8 with 0
                    // and 4 empty to 4 or 0.
                    if (state == 1)
                        moves.emplace_back(p, b1);
                }
                if (empty(p - 4)) {
                    moves.emplace_back(p, p - 4);
                    if (state == 1)
                        moves.emplace_back(p, b1);
                }
                if (c < 3 && p + 1 == b1 && state == 1)
                    moves.emplace_back(p, p + 1);
                if (c > 0 && p - 1 == b1 && state == 1)
                    moves.emplace_back(p, p - 1);
                break;
            case Shape::Horizontal:
                if (seen[id])
                    break;
                seen[id] = true;
                // Moving up or down takes two empty cells side by side, the left one being b1.
                if (p + 4 == b1 && state == 2)
                    moves.emplace_back(p, p + 4);
                if (p - 4 == b1 && state == 2)
                    moves.emplace_back(p, p - 4);
                if (c < 2 && empty(p + 2)) {
                    moves.emplace_back(p, p + 1);
                    if (state == 2)
                        moves.emplace_back(p, b1);
                }
                if (c > 0 && empty(p - 1)) {
                    moves.emplace_back(p, p - 1);
                    if (state == 2)
                        moves.emplace_back(p, b1);
                }
                break;
            case Shape::Block:
                if (seen[id])
                    break;
                seen[id] = true;
                // The block needs both cells along its leading edge, and after one step both empty
                // cells lie behind it, so no two-cell move is listed.
                if (p + 8 == b1 && state == 2)
                    moves.emplace_back(p, p + 4);
                if (p - 4 == b1 && state == 2)
                    moves.emplace_back(p, p - 4);
                if (c < 2 && p + 2 == b1 && state == 1)
                    moves.emplace_back(p, p + 1);
                if (c > 0 && p - 1 == b1 && state == 1)
                    moves.emplace_back(p, p - 1);
                break;
        }
    }
    return moves;
}

namespace {

// Applies a listed move: the piece at source, by its shape, cleared and then
// written with its first cell at target.
void applyMove(Board* board, int source, int target) {
    // The identifier is read before clearing wipes the source, and all clearing precedes writing
    // because old and new cells can overlap: a block going from 1 to 2 keeps cells 2 and 6. The
    // target is not checked, so only listed moves may be passed.
    const int id = (*board)[source];
    const std::vector<int> offsets = shapeOffsets(shapeOf(id));
    for (int offset : offsets) (*board)[source + offset] = 0;
    for (int offset : offsets) (*board)[target + offset] = static_cast<char>(id);
}

// A stored board with its moves and its origin: parent is an index into the node list, moveIndex
// the position of the move in that parent's list. The start has parent 0, as do its own children.
struct Node {
    Board board;
    Moves moves;
    int parent;
    int moveIndex;
};

}  // namespace

// The node list serves as both queue and search tree: head is the node being expanded and cursor
// its next move. Returns the boards from start to goal, or nothing if no goal is found within
// maxDepth or the list reaches capacity.
std::vector<Board> literalSearch(const Board& start, int maxDepth, int capacity) {
    std::vector<Node> nodes{{start, literalMoves(start), 0, 0}};
    std::unordered_map<std::string, bool> visited;
    size_t head = 0;
    int cursor = 0;
    // The next child of the head into out: false when there is none this time.
    auto nextChild = [&](Board* out) {
        // This reference stays valid because nodes grows only after the lambda has returned.
        const Node& node = nodes[head];
        if (cursor >= static_cast<int>(node.moves.size())) {
            ++head;
            cursor = 0;
            return false;
        }
        const auto [source, target] = node.moves[cursor++];
        // A move of the piece that moved last is skipped, though not when the parent is node 0.
        // False therefore means either a skipped move or an exhausted head, and the caller simply
        // asks again.
        if (node.parent != 0) {
            const Node& parent = nodes[node.parent];
            if (parent.board[parent.moves[node.moveIndex].first] == node.board[source])
                return false;
        }
        *out = node.board;
        applyMove(out, source, target);
        return true;
    };
    Board board = start;
    int depth = 1;
    bool found = false;
    for (; depth <= maxDepth && !found; ++depth) {
        // Nodes appended from here on belong to the next level, so the end is fixed before
        // expanding.
        const size_t levelEnd = nodes.size();
        while (head < levelEnd) {
            if (!nextChild(&board))
                continue;
            // The goal test comes before the depth and duplicate tests, so a goal exactly maxDepth
            // moves away is still found.
            if (shapeOf(board[17]) == Shape::Block && shapeOf(board[18]) == Shape::Block) {
                found = true;
                break;
            }
            if (depth == maxDepth)
                continue;
            bool& seen = visited[classText(board)];
            if (seen)
                continue;
            seen = true;
            // Marking the mirror image as well means that only one of the two is stored. The start
            // is not marked beforehand, so its layout can be stored a second time.
            visited[classText(mirrored(board))] = true;
            if (static_cast<int>(nodes.size()) >= capacity)
                return {};
            // nextChild() has already advanced the cursor, so the move just made is cursor - 1.
            nodes.push_back({board, literalMoves(board), static_cast<int>(head), cursor - 1});
        }
    }
    if (!found)
        return {};
    // depth has gone one past the level of the goal: the goal is depth - 1 moves deep.
    const int stepCount = depth - 1;
    // The head still points at the goal's parent. For a goal 3 moves deep the path is the head,
    // its parent and the start; reversed, with the goal added, that makes 4 boards.
    std::vector<int> path{static_cast<int>(head)};
    while (static_cast<int>(path.size()) < stepCount) path.push_back(nodes[path.back()].parent);
    std::vector<Board> solution;
    for (auto entry = path.rbegin(); entry != path.rend(); ++entry) solution.push_back(nodes[*entry].board);
    solution.push_back(board);
    return solution;
}

// Counts the positions reachable from the start, itself included, with same-class swaps and mirror
// images merged. Expanding one board per key is enough, since the moves of a mirror image are the
// mirrored moves. Goals do not stop it.
int classComponentSize(const Board& start) {
    auto key = [](const Board& b) { return std::min(classText(b), classText(mirrored(b))); };
    std::unordered_set<std::string> visited{key(start)};
    std::deque<Board> queue{start};
    while (!queue.empty()) {
        const Board board = queue.front();
        queue.pop_front();
        for (const Board& child : children(board)) {
            if (visited.insert(key(child)).second)
                queue.push_back(child);
        }
    }
    return static_cast<int>(visited.size());
}

namespace {

// The class layout of a board and of its mirror image as numbers, three bits
// a cell; the smaller one names the position up to mirroring.
uint64_t positionKey(const Board& board) {
    // Twenty cells at three bits take 60 of the 64 bits, which requires every Shape value to stay
    // below 8.
    uint64_t key = 0;
    uint64_t mirrorKey = 0;
    for (int i = 0; i < 20; ++i) {
        key = key << 3 | static_cast<uint64_t>(shapeOf(board[i]));
        mirrorKey = mirrorKey << 3 | static_cast<uint64_t>(shapeOf(board[(i / 4) * 4 + 3 - i % 4]));
    }
    return std::min(key, mirrorKey);
}

}  // namespace

// Gives the fewest moves to a goal, 0 for a solved start (unlike shortestSolution()) and -1 when
// no goal can be reached. The first query works out the start's whole component and stores it, so
// later queries there, mirror images included, are lookups.
int SolutionLengths::of(const Board& start) {
    const uint64_t startKey = positionKey(start);
    const auto known = _distance.find(startKey);
    if (known != _distance.end())
        return known->second;
    // The whole component, each position with the positions one move away.
    std::unordered_map<uint64_t, int> index{{startKey, 0}};
    std::vector<Board> boards{start};
    std::vector<std::vector<int>> neighbours;
    for (size_t i = 0; i < boards.size(); ++i) {
        std::vector<int> next;
        for (const Board& child : children(boards[i])) {
            // For a known position emplace changes nothing and returns the existing entry, so the
            // second member is the right index in both cases. A new one gets the index its board
            // is about to take.
            const auto entry = index.emplace(positionKey(child), static_cast<int>(boards.size()));
            if (entry.second)
                boards.push_back(child);
            next.push_back(entry.first->second);
        }
        neighbours.push_back(std::move(next));
    }
    // Moves can be undone, so the distance to the nearest goal is the
    // distance from it.
    std::vector<int> distance(boards.size(), -1);
    // The search starts from all goals at once, so each position gets the distance to its nearest
    // one. A distance of -1 also serves as the mark for not yet reached.
    std::deque<int> queue;
    for (size_t i = 0; i < boards.size(); ++i) {
        if (isGoal(boards[i])) {
            distance[i] = 0;
            queue.push_back(static_cast<int>(i));
        }
    }
    while (!queue.empty()) {
        const int i = queue.front();
        queue.pop_front();
        for (int j : neighbours[i]) {
            if (distance[j] < 0) {
                distance[j] = distance[i] + 1;
                queue.push_back(j);
            }
        }
    }
    for (const auto& entry : index) _distance.emplace(entry.first, distance[entry.second]);
    return distance[0];
}

namespace {

// Layouts from cell on: the first cell not yet covered takes an empty cell,
// a pawn, a vertical or horizontal piece or the block, as many as are left.
int64_t layoutsFrom(std::array<bool, 20>& covered, int cell, std::array<int, 5>& left) {
    while (cell < 20 && covered[cell]) ++cell;
    // A filled board counts only if every piece has been used.
    if (cell == 20)
        return left == std::array<int, 5>{} ? 1 : 0;
    // An empty cell takes one cell, like a pawn.
    static const std::vector<int> kOffsets[5] = {shapeOffsets(Shape::Pawn), shapeOffsets(Shape::Pawn),
                                                 shapeOffsets(Shape::Vertical), shapeOffsets(Shape::Horizontal),
                                                 shapeOffsets(Shape::Block)};
    int64_t total = 0;
    for (int k = 0; k < 5; ++k) {
        if (left[k] == 0)
            continue;
        bool fits = true;
        for (int offset : kOffsets[k]) {
            const int target = cell + offset;
            // The middle test rejects offsets 1 and 5 from column 3, which would wrap into the
            // next row. The bound on target must come before covered is read.
            fits = fits && target < 20 && !(offset % 4 == 1 && cell % 4 == 3) && !covered[target];
        }
        if (!fits)
            continue;
        for (int offset : kOffsets[k]) covered[cell + offset] = true;
        // The piece is put down, the rest is counted, and both covered and left are restored for
        // the next kind. Since the first free cell is always the next piece's top-left cell, no
        // layout is counted twice.
        --left[k];
        total += layoutsFrom(covered, cell + 1, left);
        ++left[k];
        for (int offset : kOffsets[k]) covered[cell + offset] = false;
    }
    return total;
}

}  // namespace

int64_t layoutCount(const PieceSet& set) {
    std::array<bool, 20> covered{};
    // Two empty cells and the block take 6 of the 20 cells, so a set that does not fill the other
    // 14 counts as 0 layouts.
    std::array<int, 5> left{2, set.pawns, set.vertical, set.horizontal, 1};
    return layoutsFrom(covered, 0, left);
}

std::vector<PieceSet> allPieceSets() {
    std::vector<PieceSet> sets;
    for (int vertical = 0; 2 * vertical <= 14; ++vertical) {
        for (int horizontal = 0; 2 * vertical + 2 * horizontal <= 14; ++horizontal) {
            const PieceSet set{vertical, horizontal, 14 - 2 * vertical - 2 * horizontal};
            // The loops give 36 splits of the 14 cells; those whose pieces cannot be laid out are
            // dropped.
            if (layoutCount(set) > 0)
                sets.push_back(set);
        }
    }
    return sets;
}

namespace {

// Tries to put piece id with its top-left cell at first.
bool place(Board* board, int id, int first) {
    // The board is changed only once every cell has passed, so a failed try leaves no part of the
    // piece behind.
    const std::vector<int> offsets = shapeOffsets(shapeOf(id));
    if (offsets.empty())
        return false;
    for (int offset : offsets) {
        const int cell = first + offset;
        if (cell >= 20 || (offset % 4 == 1 && first % 4 == 3) || (*board)[cell] != 0)
            return false;
    }
    for (int offset : offsets) (*board)[first + offset] = static_cast<char>(id);
    return true;
}

// One attempt at a random layout. It may fail with the board partly filled, so callers repeat it,
// and each attempt starts by clearing the board.
bool fill(Board* board, const PieceSet& set, std::mt19937& rng, bool blockOnGoal) {
    *board = Board{};
    if (blockOnGoal) {
        place(board, 29, 13);
    } else {
        // A draw of 0 to 11 divided by 3 picks row 0 to 3: 7 gives row 2, and with column 2 the
        // block starts at cell 10.
        place(board, 29,
              std::uniform_int_distribution<int>(0, 11)(rng) / 3 * 4 + std::uniform_int_distribution<int>(0, 2)(rng));
    }
    // Two-cell pieces go in before the pawns, while there are still free pairs of cells. Numbering
    // starts at each class's first identifier, and 14 cells hold too few pieces to run past its
    // last.
    std::vector<int> ids;
    for (int k = 0; k < set.vertical; ++k) ids.push_back(15 + k);
    for (int k = 0; k < set.horizontal; ++k) ids.push_back(22 + k);
    for (int k = 0; k < set.pawns; ++k) ids.push_back(1 + k);
    std::uniform_int_distribution<int> anyCell(0, 19);
    for (int id : ids) {
        bool placed = false;
        for (int attempt = 0; attempt < 200 && !placed; ++attempt) placed = place(board, id, anyCell(rng));
        if (!placed)
            return false;
    }
    return true;
}

}  // namespace

Board randomBoard(const PieceSet& set, std::mt19937& rng) {
    // The set must also have some legal layout, because the loop below ends only when a fill
    // succeeds.
    if (2 * set.vertical + 2 * set.horizontal + set.pawns != 14)
        throw std::invalid_argument("piece set must fill 14 cells");
    Board board;
    while (!fill(&board, set, rng, false)) {
    }
    return board;
}

// Walks the given number of random moves from a layout with the block on the goal. The walk may
// end on a goal again, so a caller who needs an unsolved board must check. The set must be able to
// fill the cells around the block there.
Board randomNearGoal(const PieceSet& set, int moves, std::mt19937& rng) {
    Board board;
    while (!fill(&board, set, rng, true)) {
    }
    for (int k = 0; k < moves; ++k) {
        const std::vector<Board> next = children(board);
        if (next.empty())
            break;
        board = next[std::uniform_int_distribution<size_t>(0, next.size() - 1)(rng)];
    }
    return board;
}

Board fromText(const std::string& text) {
    Board board{};
    std::stringstream in(text);
    std::string field;
    int i = 0;
    while (std::getline(in, field, ',')) {
        // The check comes before the write, so a 21st field throws instead of writing past the
        // board.
        if (i >= 20)
            throw std::invalid_argument("too many cells: " + text);
        board[i++] = static_cast<char>(std::stoi(field));
    }
    if (i != 20)
        throw std::invalid_argument("too few cells: " + text);
    return board;
}

std::string toText(const Board& board) {
    std::string text;
    for (int i = 0; i < 20; ++i) {
        if (i > 0)
            text += ',';
        text += std::to_string(static_cast<int>(board[i]));
    }
    return text;
}

}  // namespace reference
