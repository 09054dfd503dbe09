/*
 * Generates the legal layouts of a piece set by backtracking, then measures how far each one is
 * from a goal. The constructor runs both stages in order: enumeration yields sorted, distinct
 * canonical keys and picks out the goals, and the search expands those goals level by level. Only
 * the goals and the position count pass between the stages. The search fills two matching views,
 * keys by distance and distance by key, which the lookups afterwards only read.
 */
#include "StateSpace.h"

#include <algorithm>
#include <string>

#include "PuzzleMoves.h"
#include "puzzle/PieceClasses.h"

namespace stagegen {
namespace {

// Fills the free cells of a layout in cell order with the remaining pieces.
class LayoutFiller {
public:
    LayoutFiller(const PieceSet& set, std::vector<uint64_t>& keys) : _left(set), _keys(keys) {}

    void run() {
        _letters.assign(20, '.');
        fill(0, 2, true);
    }

private:
    // Decides the first free cell at or after cell, so each letter layout arises once. A block
    // placed at 0 also covers 1, 4 and 5, so the call for cell 1 skips ahead to 2.
    void fill(int cell, int empties, bool blockLeft) {
        while (cell < 20 && _letters[cell] != '.') {
            ++cell;
        }
        if (cell == 20) {
            // A full board counts only if the whole set was used, with both empties and the block.
            if (empties == 0 && !blockLeft && _left.vertical == 0 && _left.horizontal == 0 && _left.pawns == 0) {
                char board[20];
                if (boardFromLetters(_letters, board)) {
                    // A layout and its mirror image push the same key, so keys may hold duplicates
                    // here.
                    _keys.push_back(canonicalKey(keyOf(board)));
                }
            }
            return;
        }
        if (empties > 0) {
            place(cell, 'A', [&] { fill(cell + 1, empties - 1, blockLeft); });
        }
        if (_left.pawns > 0) {
            // The count is lowered only while the recursion runs and restored after it, so the
            // later choices for this cell see the same stock.
            --_left.pawns;
            place(cell, 'P', [&] { fill(cell + 1, empties, blockLeft); });
            ++_left.pawns;
        }
        if (_left.vertical > 0) {
            --_left.vertical;
            place(cell, 'V', [&] { fill(cell + 1, empties, blockLeft); });
            ++_left.vertical;
        }
        if (_left.horizontal > 0) {
            --_left.horizontal;
            place(cell, 'X', [&] { fill(cell + 1, empties, blockLeft); });
            ++_left.horizontal;
        }
        if (blockLeft) {
            place(cell, 'Z', [&] { fill(cell + 1, empties, false); });
        }
    }

    // Writes a piece of class letter (an empty cell for 'A') with its first
    // cell at cell when it fits on the board over free cells, runs next and
    // takes the piece away again.
    template <typename Next>
    void place(int cell, char letter, Next next) {
        // An empty cell is no piece but takes its one cell of the layout.
        const puzzle::PieceShape shape = letter == 'A' ? puzzle::shapeOfSize(1, 1) : puzzle::pieceShape(letter);
        if (!puzzle::fitsAt(letter, cell)) {
            return;
        }
        for (int k = 0; k < shape.cellCount; ++k) {
            if (_letters[cell + shape.offsets[k]] != '.') {
                return;
            }
        }
        for (int k = 0; k < shape.cellCount; ++k) {
            _letters[cell + shape.offsets[k]] = letter;
        }
        next();
        for (int k = 0; k < shape.cellCount; ++k) {
            _letters[cell + shape.offsets[k]] = '.';
        }
    }

    PieceSet _left;
    std::vector<uint64_t>& _keys;
    std::string _letters;
};

// Gives atDistance something to refer to that outlives the call.
const std::vector<uint64_t> kNoPositions;

}  // namespace

StateSpace::StateSpace(const PieceSet& set) : _set(set) {
    std::vector<uint64_t> goals;
    enumerate(goals);
    search(goals);
}

void StateSpace::enumerate(std::vector<uint64_t>& goals) {
    std::vector<uint64_t> keys;
    LayoutFiller(_set, keys).run();
    std::sort(keys.begin(), keys.end());
    // unique drops only neighbouring duplicates, so the sort must come first.
    keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    _positions = keys.size();
    char board[20];
    for (uint64_t key : keys) {
        boardFromKey(key, board);
        if (blockCellOf(board) == kGoalBlockCell) {
            goals.push_back(key);
        }
    }
}

void StateSpace::search(const std::vector<uint64_t>& goals) {
    _distance.reserve(_positions);
    std::vector<uint64_t> level = goals;
    for (uint64_t key : level) {
        _distance.emplace(key, 0);
    }
    std::vector<Board> children;
    char board[20];
    while (!level.empty()) {
        // A level is stored after its expansion, so the number of stored levels is the distance of
        // the one being expanded.
        const int depth = static_cast<int>(_levels.size());
        std::vector<uint64_t> next;
        for (uint64_t key : level) {
            boardFromKey(key, board);
            children.clear();
            _mostMoves = std::max(_mostMoves, listChildren(board, children));
            for (const Board& child : children) {
                const uint64_t childKey = canonicalKey(keyOf(child.data()));
                // emplace refuses a known key, so the first and shortest distance stands and no
                // position is queued twice.
                if (_distance.emplace(childKey, depth + 1).second) {
                    next.push_back(childKey);
                }
            }
        }
        std::sort(level.begin(), level.end());
        _levels.push_back(std::move(level));
        level = std::move(next);
    }
}

const std::vector<uint64_t>& StateSpace::atDistance(int d) const {
    if (d < 0 || d >= static_cast<int>(_levels.size())) {
        return kNoPositions;
    }
    return _levels[d];
}

int StateSpace::distanceOf(uint64_t key) const {
    auto found = _distance.find(canonicalKey(key));
    return found == _distance.end() ? -1 : found->second;
}

}  // namespace stagegen
