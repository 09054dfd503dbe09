#include "puzzle/StepMove.h"

#include <cstring>

#include "puzzle/BoardLanes.h"
#include "puzzle/PieceClasses.h"

namespace {

// Value of an empty cell that was not found; never equal to a cell nor to a
// cell plus or minus the offsets the rules test.
constexpr int kNoBlank = -100;

using puzzle::lanes::classIndexOfCell;
using puzzle::lanes::kClassIndices;
using puzzle::lanes::kNoClass;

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
            if (empty(p + 4))
                pawn(p + 4);
            if (empty(p - 4))
                pawn(p - 4);
            if (c < 3 && empty(p + 1))
                pawn(p + 1);
            if (c > 0 && empty(p - 1))
                pawn(p - 1);
            break;
        case 2:  // vertical piece; with a pair, b1 is the far cell of its two-cell move
            if (empty(p + 8)) {
                targets[n++] = p + 4;
                if (state == 1)
                    targets[n++] = b1;
            }
            if (empty(p - 4)) {
                targets[n++] = p - 4;
                if (state == 1)
                    targets[n++] = b1;
            }
            if (c < 3 && p + 1 == b1 && state == 1)
                targets[n++] = p + 1;
            if (c > 0 && p - 1 == b1 && state == 1)
                targets[n++] = p - 1;
            break;
        case 3:  // horizontal piece
            if (p + 4 == b1 && state == 2)
                targets[n++] = p + 4;
            if (p - 4 == b1 && state == 2)
                targets[n++] = p - 4;
            if (c < 2 && empty(p + 2)) {
                targets[n++] = p + 1;
                if (state == 2)
                    targets[n++] = b1;
            }
            if (c > 0 && empty(p - 1)) {
                targets[n++] = p - 1;
                if (state == 2)
                    targets[n++] = b1;
            }
            break;
        case 4:  // the block
            if (p + 8 == b1 && state == 2)
                targets[n++] = p + 4;
            if (p - 4 == b1 && state == 2)
                targets[n++] = p - 4;
            if (c < 2 && p + 2 == b1 && state == 1)
                targets[n++] = p + 1;
            if (c > 0 && p - 1 == b1 && state == 1)
                targets[n++] = p - 1;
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
// increasing order, each with the moves of every class placed there, packed
// as count | first target << 8 | second target << 16.
struct Candidate {
    uint8_t cell;
    uint8_t unused;
    uint16_t cellTwice;  // cell | cell << 8: the sources of two moves at once
    uint32_t moves[kClassIndices];
};

// A pair of empty cells has at most 12 candidate cells (six offsets each).
constexpr int kPairCandidates = 12;

struct PairMoves {
    int count;
    Candidate list[kPairCandidates];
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
                candidate.cell = static_cast<uint8_t>(p);
                candidate.cellTwice = static_cast<uint16_t>(p | p << 8);
                bool any = false;
                for (int k = 1; k < kClassIndices; ++k) {
                    int targets[4] = {0, 0, 0, 0};
                    const int n = pieceTargets(k, p, b1, b2, targets);
                    candidate.moves[k] = static_cast<uint32_t>(n) | static_cast<uint32_t>(targets[0]) << 8 |
                                         static_cast<uint32_t>(targets[1]) << 16;
                    any = any || n > 0;
                }
                if (any) {
                    moves.list[moves.count++] = candidate;
                }
            }
            // Pad the list to its full length with the empty cell b1, which
            // holds no piece and so adds no move: the lister then runs a
            // fixed loop with no exit to mispredict.
            while (moves.count < kPairCandidates) {
                Candidate padding{};
                padding.cell = static_cast<uint8_t>(b1);
                padding.cellTwice = static_cast<uint16_t>(b1 | b1 << 8);
                moves.list[moves.count++] = padding;
            }
        }
    }
    return table;
}

constexpr PairTable kPairTable = makePairTable();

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
    auto gather = [](uint64_t topBits) {
        return static_cast<uint32_t>(((topBits >> 7) * 0x0102040810204080ull) >> 56);
    };
    return gather(zeroLanes(low)) | gather(zeroLanes(mid)) << 8 | (gather(zeroLanes(high)) & 0xF) << 16;
}

// The highest set bit of a non-zero mask.
int highestBit(uint32_t mask) {
    return 31 - __builtin_clz(mask);
}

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

    // Moves go straight into the node (staging them and copying would stall
    // on the wide loads of the copy). Each candidate writes two entries and
    // keeps as many as it has, at most two: safe while two slots are left,
    // which holds for the first six candidates; later ones check.
    char* sources = node->sources;
    char* targets = node->targets;
    int count = 0;
    auto addCandidate = [&](const Candidate& candidate) {
        const int p = candidate.cell;
        const auto value = static_cast<unsigned char>(board[p]);
        const int k = puzzle::lanes::kClassIndex.of[value];
        const uint32_t moves = candidate.moves[k];
        const int handled = static_cast<int>(k == 1) | static_cast<int>(firstCell[value] == p);
        const uint16_t pairOfTargets = static_cast<uint16_t>(moves >> 8);
        std::memcpy(sources + count, &candidate.cellTwice, 2);
        std::memcpy(targets + count, &pairOfTargets, 2);
        count += static_cast<int>(moves & 0xFF) * handled;
    };
    if (b1 >= 0) {
        // Candidates in increasing cell order list the moves exactly as a scan
        // of all 20 cells would.
        const PairMoves& pair = kPairTable.pair[b1][b2];
        constexpr int kUnchecked = (kMaxSolverMoves - 2) / 2 + 1;
#pragma GCC unroll 6
        for (int i = 0; i < kUnchecked; ++i) {
            addCandidate(pair.list[i]);
        }
        for (int i = kUnchecked; i < kPairCandidates; ++i) {
            const Candidate& candidate = pair.list[i];
            if (count <= kMaxSolverMoves - 2) {
                addCandidate(candidate);
                continue;
            }
            // The last slots, one move at a time (only a malformed board could
            // offer more than fit).
            const int p = candidate.cell;
            const int k = classIndexOfCell(board[p]);
            const uint32_t moves = candidate.moves[k];
            const int n = handledHere(k, p) ? static_cast<int>(moves & 0xFF) : 0;
            for (int j = 0; j < n && count < kMaxSolverMoves; ++j) {
                sources[count] = static_cast<char>(p);
                targets[count++] = static_cast<char>(moves >> (8 + 8 * j));
            }
        }
    } else if (b2 >= 0) {
        // A single empty cell (a malformed board): evaluate the rules directly.
        for (int p = 0; p < puzzle::kBoardCells; ++p) {
            const int k = classIndexOfCell(board[p]);
            if (k == kNoClass || !handledHere(k, p)) {
                continue;
            }
            int found[4];
            const int n = pieceTargets(k, p, b1, b2, found);
            for (int j = 0; j < n && count < kMaxSolverMoves; ++j) {
                sources[count] = static_cast<char>(p);
                targets[count++] = static_cast<char>(found[j]);
            }
        }
    }
    node->moveCount = count;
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
