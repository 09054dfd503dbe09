#include "puzzle/PathSearchModule.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

#include "puzzle/Fingerprint.h"
#include "puzzle/FingerprintSet.h"
#include "puzzle/PieceClasses.h"
#include "puzzle/PmBm.h"
#include "puzzle/StepMove.h"

namespace {

// Only boards with more than two empty cells can ask for more than this.
constexpr int64_t kLargestCapacity = int64_t{1} << 20;

int64_t binomial(int n, int k) {
    if (k < 0 || k > n) {
        return 0;
    }
    int64_t result = 1;
    for (int i = 1; i <= k; ++i) {
        result = result * (n - k + i) / i;
    }
    return result;
}

// A fingerprint is fixed by the first cells of the blocks (12 places), of the
// vertical pieces (16), of the horizontal pieces (15) and by the empty cells;
// pawns fill the rest. The product of the choices bounds the distinct
// fingerprints, and each stored node but the start has its own.
int64_t fingerprintBound(const char* board) {
    const puzzle::PieceCounts counts = puzzle::countPieces(board);
    return binomial(puzzle::placesOf('Z'), counts.blocks) * binomial(puzzle::placesOf('V'), counts.vertical) *
           binomial(puzzle::placesOf('X'), counts.horizontal) * binomial(puzzle::kBoardCells, counts.empty);
}

int capacityFor(const PmBm& encoder, const char* board) {
    int64_t capacity = 0;
    if (encoder.getHorizontalCount() + encoder.getVerticalCount() >= 2) {
        capacity = encoder.codeSpaceSize / 10;
    } else {
        capacity = fingerprintBound(board) + 1;
    }
    return static_cast<int>(std::clamp<int64_t>(capacity, 1, kLargestCapacity));
}

// Counts the layouts of a set of pieces: the ways to place them so that they
// cover all 20 cells, pieces of one class interchangeable and empty cells
// taking one cell each. Every class-level position of the set is one layout.
// Cells are filled in order and the first cell not yet covered always starts
// the next piece, so each layout is counted once.
class LayoutCounter {
public:
    int64_t count(const puzzle::PieceCounts& counts) {
        Left left{{counts.empty, counts.pawns, counts.vertical, counts.horizontal, counts.blocks}};
        return _fill(0, 0, left);
    }

private:
    static constexpr int kClasses = 5;
    static constexpr char kLetters[kClasses] = {'A', 'P', 'V', 'X', 'Z'};
    using Left = std::array<int, kClasses>;

    // taken: bit k set when cell + k is covered by a piece placed before (a
    // piece covers at most 5 cells past its first one).
    int64_t _fill(int cell, unsigned taken, Left& left) {
        while (cell < puzzle::kBoardCells && (taken & 1u) != 0) {
            ++cell;
            taken >>= 1;
        }
        if (cell == puzzle::kBoardCells) {
            return left == Left{} ? 1 : 0;
        }
        // Five bits per count: no class has more than 20 pieces.
        uint64_t key = static_cast<uint64_t>(cell) << 6 | taken;
        for (int n : left) {
            key = key << 5 | static_cast<uint64_t>(n);
        }
        const auto known = _memo.find(key);
        if (known != _memo.end()) {
            return known->second;
        }
        int64_t total = 0;
        for (int k = 0; k < kClasses; ++k) {
            if (left[k] == 0 || !puzzle::fitsAt(kLetters[k], cell)) {
                continue;
            }
            // An empty cell is no piece but takes its one cell.
            const puzzle::PieceShape shape = k == 0 ? puzzle::shapeOfSize(1, 1) : puzzle::pieceShape(kLetters[k]);
            unsigned cells = 0;
            for (int j = 0; j < shape.cellCount; ++j) {
                cells |= 1u << shape.offsets[j];
            }
            if ((cells & taken) != 0) {
                continue;
            }
            --left[k];
            total += _fill(cell + 1, (taken | cells) >> 1, left);
            ++left[k];
        }
        _memo.emplace(key, total);
        return total;
    }

    std::unordered_map<uint64_t, int64_t> _memo;
};

bool isCell(int cell) {
    return cell >= 0 && cell < puzzle::kBoardCells;
}

}  // namespace

std::mutex PathSearchModule::AIMutex;

PathSearchModule::PathSearchModule(char* board, int maxDepth) {
    doWildFirstSearch(board, maxDepth, 17, 18);
}

PathSearchModule::PathSearchModule(char* board, int maxDepth, int nodeCapacity)
    : _nodeCapacity(std::max(nodeCapacity, 1)) {
    doWildFirstSearch(board, maxDepth, 17, 18);
}

PathSearchModule::~PathSearchModule() {
    delete[] _stepBoards;
}

int PathSearchModule::nodeCapacityFor(const char* board) {
    PmBm encoder(board);
    return capacityFor(encoder, board);
}

int PathSearchModule::wholeSpaceCapacityFor(const char* board) {
    // Each stored node but a second copy of the start has its own position.
    const int64_t layouts = LayoutCounter().count(puzzle::countPieces(board));
    return static_cast<int>(std::clamp<int64_t>(layouts + 1, 1, kLargestCapacity));
}

void PathSearchModule::doWildFirstSearch(char* board, int maxDepth, int goalCellA, int goalCellB) {
    delete[] _stepBoards;
    _stepBoards = nullptr;
    _success = false;
    _cursor = 0;
    _stepCount = 0;
    _nodesStored = 0;
    _storeFull = false;

    // 16K slots (128 KB) hold a search of 8K positions before the first
    // doubling; the classic opening keeps about 12K.
    puzzle::FingerprintSet visited(14);
    StepMove store(_nodeCapacity > 0 ? _nodeCapacity : nodeCapacityFor(board));
    // The packed fingerprint and mirror fingerprint of every stored node, so a
    // child's keys follow from its parent's and the move in a few operations.
    std::unique_ptr<uint64_t[]> keys(new uint64_t[2 * static_cast<size_t>(store.getCapacity())]);
    // A goal board has the block's class code in both goal cells; goal cells
    // off the board make a goal that never comes.
    const bool goalOnBoard = isCell(goalCellA) && isCell(goalCellB);
    const uint64_t goalMask = goalOnBoard ? puzzle::cellBits(goalCellA) | puzzle::cellBits(goalCellB) : 0;
    const uint64_t goalBits =
        goalOnBoard ? puzzle::cellBitsOf(goalCellA, 'Z') | puzzle::cellBitsOf(goalCellB, 'Z') : ~uint64_t{0};

    // The start board's key is not entered: it can be stored again later.
    if (store.zbrd(board, -1) == 0) {
        keys[0] = puzzle::packFingerprint(board);
        keys[1] = puzzle::mirrorPackedFingerprint(keys[0]);
    }
    int depth = 1;
    bool found = false;
    bool refused = false;
    while (depth <= maxDepth && !found && !refused) {
        const int levelEnd = store.getNodeCount();
        while (store.getHead() < levelEnd) {
            if (store.zbcd(board) != 0) {
                continue;
            }
            // The child's keys follow from the head's and the move just made.
            const int head = store.getHead();
            const PMZB& parent = store.getNode(head);
            const int move = store.getCursor() - 1;
            const int source = parent.sources[move];
            const int target = parent.targets[move];
            const int pieceClass = puzzle::lanes::classIndexOfCell(parent.board[source]);
            const puzzle::lanes::MoveFlips& from = puzzle::lanes::kMoveFlips.of[pieceClass][source];
            const puzzle::lanes::MoveFlips& to = puzzle::lanes::kMoveFlips.of[pieceClass][target];
            const uint64_t key = keys[2 * head] ^ from.key ^ to.key;
            if ((key & goalMask) == goalBits) {
                found = true;
                break;
            }
            if (depth == maxDepth) {
                continue;  // the last level is goal-tested, not kept
            }
            const uint64_t mirrorKey = keys[2 * head + 1] ^ from.mirrorKey ^ to.mirrorKey;
            // One entry stands for the board and its mirror image.
            if (!visited.insert(mirrorKey < key ? mirrorKey : key)) {
                continue;
            }
            if (store.zbrd(board, 0) != 0) {
                // A position the search must keep has no room: what lies
                // beyond it is unknown, so the search fails rather than
                // report a path it cannot vouch for.
                refused = true;
                break;
            }
            const int stored = store.getNodeCount() - 1;
            keys[2 * stored] = key;
            keys[2 * stored + 1] = mirrorKey;
        }
        ++depth;
    }
    _nodesStored = store.getNodeCount();
    _storeFull = refused;
    if (!found) {
        return;
    }

    // Walk the parent links from the goal's parent, stepCount - 1 moves deep,
    // up to the start node.
    const int stepCount = depth - 1;
    std::vector<int> path(static_cast<size_t>(stepCount));
    path[0] = store.getHead();
    for (int k = 1; k < stepCount; ++k) {
        path[k] = store.getParent(path[k - 1]);
    }
    _stepBoards = new char[static_cast<size_t>(stepCount + 1) * puzzle::kBoardCells];
    for (int k = stepCount - 1; k >= 0; --k) {
        std::memcpy(_stepBoards + static_cast<size_t>(stepCount - 1 - k) * puzzle::kBoardCells,
                    store.getNode(path[k]).board, puzzle::kBoardCells);
    }
    std::memcpy(_stepBoards + static_cast<size_t>(stepCount) * puzzle::kBoardCells, board, puzzle::kBoardCells);
    _success = true;
    _stepCount = stepCount;
}

char* PathSearchModule::getNextStep() {
    if (_stepBoards == nullptr || _cursor > _stepCount) {
        return nullptr;
    }
    return _stepBoards + static_cast<size_t>(_cursor++) * puzzle::kBoardCells;
}
