#include "StateSpace.h"

#include <algorithm>
#include <string>

#include "PuzzleMoves.h"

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
    void fill(int cell, int empties, bool blockLeft) {
        while (cell < 20 && _letters[cell] != '.') {
            ++cell;
        }
        if (cell == 20) {
            if (empties == 0 && !blockLeft && _left.vertical == 0 && _left.horizontal == 0 && _left.pawns == 0) {
                char board[20];
                if (boardFromLetters(_letters, board)) {
                    _keys.push_back(canonicalKey(keyOf(board)));
                }
            }
            return;
        }
        const int row = cell / 4;
        const int column = cell % 4;
        if (empties > 0) {
            place(cell, {}, 'A', [&] { fill(cell + 1, empties - 1, blockLeft); });
        }
        if (_left.pawns > 0) {
            --_left.pawns;
            place(cell, {}, 'P', [&] { fill(cell + 1, empties, blockLeft); });
            ++_left.pawns;
        }
        if (_left.vertical > 0 && row < 4) {
            --_left.vertical;
            place(cell, {cell + 4}, 'V', [&] { fill(cell + 1, empties, blockLeft); });
            ++_left.vertical;
        }
        if (_left.horizontal > 0 && column < 3) {
            --_left.horizontal;
            place(cell, {cell + 1}, 'X', [&] { fill(cell + 1, empties, blockLeft); });
            ++_left.horizontal;
        }
        if (blockLeft && row < 4 && column < 3) {
            place(cell, {cell + 1, cell + 4, cell + 5}, 'Z', [&] { fill(cell + 1, empties, false); });
        }
    }

    template <typename Next>
    void place(int cell, std::initializer_list<int> others, char letter, Next next) {
        for (int other : others) {
            if (_letters[other] != '.') {
                return;
            }
        }
        _letters[cell] = letter;
        for (int other : others) {
            _letters[other] = letter;
        }
        next();
        _letters[cell] = '.';
        for (int other : others) {
            _letters[other] = '.';
        }
    }

    PieceSet _left;
    std::vector<uint64_t>& _keys;
    std::string _letters;
};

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
        const int depth = static_cast<int>(_levels.size());
        std::vector<uint64_t> next;
        for (uint64_t key : level) {
            boardFromKey(key, board);
            children.clear();
            _mostMoves = std::max(_mostMoves, listChildren(board, children));
            for (const Board& child : children) {
                const uint64_t childKey = canonicalKey(keyOf(child.data()));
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
