#include "puzzle/StepMove.h"

#include <cstring>

#include "puzzle/PieceClasses.h"

// The board is handled as byte lanes of three words (cells 0-7, 8-15,
// 16-19), lane i holding cell i.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "board lanes assume a little-endian target");

namespace {

// Value of an empty cell that was not found; never equal to a cell nor to a
// cell plus or minus the offsets the rules test.
constexpr int kNoBlank = -100;

// Moving classes as small indices: 0 for empty cells and unknown values.
constexpr int kNoClass = 0;
constexpr int kClassIndices = 5;  // none, P, V, X, Z

constexpr int classIndexOfLetter(char letter) {
    switch (letter) {
    case 'P': return 1;
    case 'V': return 2;
    case 'X': return 3;
    case 'Z': return 4;
    default: return kNoClass;
    }
}

struct ClassIndexTable {
    int8_t of[256];
};

constexpr ClassIndexTable makeClassIndices() {
    ClassIndexTable table{};
    for (int v = 0; v < 256; ++v) {
        table.of[v] = static_cast<int8_t>(classIndexOfLetter(puzzle::classOf(static_cast<signed char>(v))));
    }
    return table;
}

constexpr ClassIndexTable kClassIndex = makeClassIndices();

int classIndexOfCell(char cell) { return kClassIndex.of[static_cast<unsigned char>(cell)]; }

// The moves of one piece of class classIdx whose first cell is p, with empty
// cells b1 < b2: rules down, up, right, left. Returns the number of targets
// written (at most 2 for any one piece).
constexpr int pieceTargets(int classIdx, int p, int b1, int b2, int targets[4]) {
    int state = 0;  // 1: vertical pair, 2: horizontal pair
    if (b1 >= 0 && b2 == b1 + 4) {
        state = 1;
    } else if (b1 >= 0 && b2 == b1 + 1 && b1 % 4 < 3) {
        state = 2;
    }
    const int c = p % 4;
    int n = 0;
    auto empty = [b1, b2](int cell) { return cell == b1 || cell == b2; };
    // A pawn next to a pair can reach both cells: the adjacent one, then the
    // far one straight on or around the corner; b1 is listed first either way.
    auto pawn = [&](int target) {
        if (state == 0) {
            targets[n++] = target;
        } else {
            targets[n++] = b1;
            targets[n++] = b2;
        }
    };
    switch (classIdx) {
    case 1:  // pawn
        if (empty(p + 4)) pawn(p + 4);
        if (empty(p - 4)) pawn(p - 4);
        if (c < 3 && empty(p + 1)) pawn(p + 1);
        if (c > 0 && empty(p - 1)) pawn(p - 1);
        break;
    case 2:  // vertical piece; with a pair, b1 is the far cell of its two-cell move
        if (empty(p + 8)) {
            targets[n++] = p + 4;
            if (state == 1) targets[n++] = b1;
        }
        if (empty(p - 4)) {
            targets[n++] = p - 4;
            if (state == 1) targets[n++] = b1;
        }
        if (c < 3 && p + 1 == b1 && state == 1) targets[n++] = p + 1;
        if (c > 0 && p - 1 == b1 && state == 1) targets[n++] = p - 1;
        break;
    case 3:  // horizontal piece
        if (p + 4 == b1 && state == 2) targets[n++] = p + 4;
        if (p - 4 == b1 && state == 2) targets[n++] = p - 4;
        if (c < 2 && empty(p + 2)) {
            targets[n++] = p + 1;
            if (state == 2) targets[n++] = b1;
        }
        if (c > 0 && empty(p - 1)) {
            targets[n++] = p - 1;
            if (state == 2) targets[n++] = b1;
        }
        break;
    case 4:  // the block
        if (p + 8 == b1 && state == 2) targets[n++] = p + 4;
        if (p - 4 == b1 && state == 2) targets[n++] = p - 4;
        if (c < 2 && p + 2 == b1 && state == 1) targets[n++] = p + 1;
        if (c > 0 && p - 1 == b1 && state == 1) targets[n++] = p - 1;
        break;
    default:
        break;
    }
    return n;
}

// Every rule asks for p + 8, p + 4, p + 2, p + 1, p - 1 or p - 4 to be empty,
// so only these cells can be the first cell of a piece with a move into b.
constexpr bool isCandidate(int p, int b) {
    const int d = b - p;
    return d == 8 || d == 4 || d == 2 || d == 1 || d == -1 || d == -4;
}

// For one pair of empty cells: the cells that can start a moving piece, in
// increasing order, each with the targets of every class placed there.
struct Candidate {
    int8_t cell;
    uint8_t count[kClassIndices];
    int8_t target[kClassIndices][2];
};

struct PairMoves {
    int count;
    Candidate list[12];
};

struct PairTable {
    PairMoves pair[puzzle::kBoardCells][puzzle::kBoardCells];  // [b1][b2], b1 < b2
};

constexpr PairTable makePairTable() {
    PairTable table{};
    for (int b1 = 0; b1 < puzzle::kBoardCells; ++b1) {
        for (int b2 = b1 + 1; b2 < puzzle::kBoardCells; ++b2) {
            PairMoves& moves = table.pair[b1][b2];
            for (int p = 0; p < puzzle::kBoardCells; ++p) {
                if (p == b1 || p == b2 || !(isCandidate(p, b1) || isCandidate(p, b2))) {
                    continue;
                }
                Candidate candidate{};
                candidate.cell = static_cast<int8_t>(p);
                bool any = false;
                for (int k = 1; k < kClassIndices; ++k) {
                    int targets[4] = {0, 0, 0, 0};
                    const int n = pieceTargets(k, p, b1, b2, targets);
                    candidate.count[k] = static_cast<uint8_t>(n);
                    candidate.target[k][0] = static_cast<int8_t>(targets[0]);
                    candidate.target[k][1] = static_cast<int8_t>(targets[1]);
                    any = any || n > 0;
                }
                if (any) {
                    moves.list[moves.count++] = candidate;
                }
            }
        }
    }
    return table;
}

constexpr PairTable kPairTable = makePairTable();

// Byte lanes of the cells a piece covers: 0xFF in the lane of each covered
// cell (cells off the board are left out).
struct Lanes {
    uint64_t low;   // cells 0-7
    uint64_t mid;   // cells 8-15
    uint32_t high;  // cells 16-19
};

constexpr Lanes makeLanes(int classIdx, int first) {
    const int offsets[kClassIndices][4] = {{-1, -1, -1, -1}, {0, -1, -1, -1}, {0, 4, -1, -1}, {0, 1, -1, -1},
                                           {0, 1, 4, 5}};
    Lanes lanes{0, 0, 0};
    for (int offset : offsets[classIdx]) {
        const int cell = first + offset;
        if (offset < 0 || cell < 0 || cell >= puzzle::kBoardCells) {
            continue;
        }
        if (cell < 8) {
            lanes.low |= uint64_t{0xFF} << (8 * cell);
        } else if (cell < 16) {
            lanes.mid |= uint64_t{0xFF} << (8 * (cell - 8));
        } else {
            lanes.high |= uint32_t{0xFF} << (8 * (cell - 16));
        }
    }
    return lanes;
}

struct LaneTable {
    Lanes of[kClassIndices][puzzle::kBoardCells];
};

constexpr LaneTable makeLaneTable() {
    LaneTable table{};
    for (int k = 0; k < kClassIndices; ++k) {
        for (int f = 0; f < puzzle::kBoardCells; ++f) {
            table.of[k][f] = makeLanes(k, f);
        }
    }
    return table;
}

constexpr LaneTable kLanes = makeLaneTable();

// Bit i set when cell i of the 20 cells is 0.
uint32_t emptyCells(const char* board) {
    uint64_t low;
    uint64_t mid;
    uint32_t high;
    std::memcpy(&low, board, 8);
    std::memcpy(&mid, board + 8, 8);
    std::memcpy(&high, board + 16, 4);
    // The top bit of a lane ends up set exactly when the lane is 0.
    auto zeroLanes = [](uint64_t w) {
        const uint64_t seven = 0x7F7F7F7F7F7F7F7Full;
        return ~(((w & seven) + seven) | w | seven);
    };
    // Gather the top bit of every lane into one byte.
    auto gather = [](uint64_t topBits) { return static_cast<uint32_t>(((topBits >> 7) * 0x0102040810204080ull) >> 56); };
    return gather(zeroLanes(low)) | gather(zeroLanes(mid)) << 8 | (gather(zeroLanes(high)) & 0xF) << 16;
}

// The highest set bit of a non-zero mask.
int highestBit(uint32_t mask) { return 31 - __builtin_clz(mask); }

}  // namespace

StepMove::StepMove(int capacity)
    : _nodes(new PMZB[capacity > 0 ? capacity : 0]),
      _nodeCount(0),
      _parents(new int32_t[2 * static_cast<size_t>(capacity > 0 ? capacity : 0)]),
      _moveIndices(_parents + (capacity > 0 ? capacity : 0)),
      _head(0),
      _cursor(0),
      _capacity(capacity > 0 ? capacity : 0),
      _headMover(0) {}

StepMove::~StepMove() {
    delete[] _nodes;
    delete[] _parents;
}

void StepMove::zbFX(const char* board, PMZB* node) {
    std::memcpy(node->board, board, sizeof node->board);
    // b1 < b2 are the two highest empty cells, as a scan that shifts b2 into
    // b1 at every empty cell leaves them.
    const uint32_t empties = emptyCells(board);
    const int b2 = empties != 0 ? highestBit(empties) : kNoBlank;
    const uint32_t below = b2 >= 0 ? empties & ~(1u << b2) : 0;
    const int b1 = below != 0 ? highestBit(below) : kNoBlank;

    // A two-cell piece or the block is handled at its first cell, the lowest
    // cell that holds it; a pawn at its cell.
    int8_t firstCell[256];
#pragma GCC unroll 20
    for (int i = puzzle::kBoardCells - 1; i >= 0; --i) {
        firstCell[static_cast<unsigned char>(board[i])] = static_cast<int8_t>(i);
    }
    // Written without short-circuits: the outcome is data-dependent and a
    // branch on it would be mispredicted often.
    auto handledHere = [&](int classIdx, int p) {
        return static_cast<int>(classIdx == 1) | static_cast<int>(firstCell[static_cast<unsigned char>(board[p])] == p);
    };

    // Room for two more entries than a node holds: every candidate writes two
    // and keeps as many as it has.
    char sources[kMaxSolverMoves + 2];
    char targets[kMaxSolverMoves + 2];
    int count = 0;
    if (b1 >= 0) {
        // Candidates in increasing cell order list the moves exactly as a scan
        // of all 20 cells would.
        const PairMoves& pair = kPairTable.pair[b1][b2];
        for (int i = 0; i < pair.count && count <= kMaxSolverMoves - 2; ++i) {
            const Candidate& candidate = pair.list[i];
            const int p = candidate.cell;
            const int k = classIndexOfCell(board[p]);
            const int n = candidate.count[k] * handledHere(k, p);
            sources[count] = static_cast<char>(p);
            sources[count + 1] = static_cast<char>(p);
            targets[count] = candidate.target[k][0];
            targets[count + 1] = candidate.target[k][1];
            count += n;
        }
    } else if (b2 >= 0) {
        // A single empty cell (a malformed board): evaluate the rules directly.
        for (int p = 0; p < puzzle::kBoardCells && count <= kMaxSolverMoves - 2; ++p) {
            const int k = classIndexOfCell(board[p]);
            if (k == kNoClass || !handledHere(k, p)) {
                continue;
            }
            int found[4];
            const int n = pieceTargets(k, p, b1, b2, found);
            for (int j = 0; j < n; ++j) {
                sources[count] = static_cast<char>(p);
                targets[count++] = static_cast<char>(found[j]);
            }
        }
    }
    std::memcpy(node->sources, sources, kMaxSolverMoves);
    std::memcpy(node->targets, targets, kMaxSolverMoves);
    node->moveCount = count;
}

void StepMove::zb(char* board, int source, int target) {
    if (static_cast<unsigned>(source) >= static_cast<unsigned>(puzzle::kBoardCells) ||
        static_cast<unsigned>(target) >= static_cast<unsigned>(puzzle::kBoardCells)) {
        return;
    }
    const char id = board[source];
    const int k = classIndexOfCell(id);
    const Lanes& from = kLanes.of[k][source];
    const Lanes& to = kLanes.of[k][target];
    uint64_t low;
    uint64_t mid;
    uint32_t high;
    std::memcpy(&low, board, 8);
    std::memcpy(&mid, board + 8, 8);
    std::memcpy(&high, board + 16, 4);
    // Clear first, then write: cells the piece keeps come out covered.
    const uint64_t fill = 0x0101010101010101ull * static_cast<unsigned char>(id);
    low = (low & ~from.low & ~to.low) | (to.low & fill);
    mid = (mid & ~from.mid & ~to.mid) | (to.mid & fill);
    high = (high & ~from.high & ~to.high) | (to.high & static_cast<uint32_t>(fill));
    std::memcpy(board, &low, 8);
    std::memcpy(board + 8, &mid, 8);
    std::memcpy(board + 16, &high, 4);
}

int StepMove::zbrd(const char* board, int mode) {
    if (_nodeCount >= _capacity) {
        return 1;
    }
    zbFX(board, &_nodes[_nodeCount]);
    if (mode == -1) {
        _parents[_nodeCount] = 0;
        _moveIndices[_nodeCount] = 0;
    } else {
        _parents[_nodeCount] = _head;
        _moveIndices[_nodeCount] = _cursor - 1;
    }
    ++_nodeCount;
    return 0;
}

int StepMove::zbcd(char* out) {
    const PMZB& node = _nodes[_head];
    if (_cursor >= node.moveCount) {
        ++_head;
        _cursor = 0;
        return 1;
    }
    if (_cursor == 0) {
        // The piece that moved to produce the head; 0 below the start node
        // and its children, where every piece may move.
        const int parent = _parents[_head];
        _headMover = 0;
        if (parent != 0) {
            const PMZB& parentNode = _nodes[parent];
            _headMover = parentNode.board[static_cast<int>(parentNode.sources[_moveIndices[_head]])];
        }
    }
    const int source = node.sources[_cursor];
    ++_cursor;
    // Moving the piece that produced this node again ends on the parent or on
    // a board one move from the parent, which the parent's own children cover.
    if (_headMover != 0 && node.board[source] == _headMover) {
        return 1;
    }
    std::memcpy(out, node.board, sizeof node.board);
    zb(out, source, node.targets[_cursor - 1]);
    return 0;
}
