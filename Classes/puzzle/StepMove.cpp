#include "puzzle/StepMove.h"

#include <cstring>

#include "puzzle/PieceClasses.h"

namespace {

// Value of an empty cell that was not found; never equal to a cell nor to a
// cell plus or minus the offsets the rules test.
constexpr int kNoBlank = -100;

struct MoveList {
    PMZB* node;
    void add(int source, int target) {
        node->sources[node->moveCount] = static_cast<char>(source);
        node->targets[node->moveCount] = static_cast<char>(target);
        ++node->moveCount;
    }
};

// Writes id into the cells of its class's shape at first cell f; cells
// outside the board (only a malformed board can ask for one) are left alone.
void stamp(char* board, char pieceClass, int f, char id) {
    auto put = [board, id](int cell) {
        if (static_cast<unsigned>(cell) < static_cast<unsigned>(puzzle::kBoardCells)) {
            board[cell] = id;
        }
    };
    switch (pieceClass) {
    case 'P': put(f); break;
    case 'V': put(f); put(f + 4); break;
    case 'X': put(f); put(f + 1); break;
    case 'Z': put(f); put(f + 1); put(f + 4); put(f + 5); break;
    default: break;
    }
}

}  // namespace

StepMove::StepMove(int capacity)
    : _nodes(new PMZB[capacity > 0 ? capacity : 0]),
      _nodeCount(0),
      _parents(new int32_t[2 * static_cast<size_t>(capacity > 0 ? capacity : 0)]),
      _moveIndices(_parents + (capacity > 0 ? capacity : 0)),
      _head(0),
      _cursor(0),
      _capacity(capacity > 0 ? capacity : 0) {}

StepMove::~StepMove() {
    delete[] _nodes;
    delete[] _parents;
}

void StepMove::zbFX(const char* board, PMZB* node) {
    std::memcpy(node->board, board, sizeof node->board);
    node->moveCount = 0;
    int b1 = kNoBlank;
    int b2 = kNoBlank;
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        if (board[i] == 0) {
            b1 = b2;
            b2 = i;
        }
    }
    int state = 0;  // 1: vertical pair, 2: horizontal pair
    if (b1 >= 0 && b2 == b1 + 4) {
        state = 1;
    } else if (b1 >= 0 && b2 == b1 + 1 && b1 % 4 < 3) {
        state = 2;
    }
    auto empty = [b1, b2](int cell) { return cell == b1 || cell == b2; };

    MoveList moves{node};
    // A pawn next to a pair can reach both cells: the adjacent one, then the
    // far one straight on or around the corner; b1 is listed first either way.
    auto pawnMove = [&](int p, int target) {
        if (state == 0) {
            moves.add(p, target);
        } else {
            moves.add(p, b1);
            moves.add(p, b2);
        }
    };

    bool seen[puzzle::kPieceIds] = {};
    for (int p = 0; p < puzzle::kBoardCells; ++p) {
        const int id = board[p];
        const char pieceClass = puzzle::classOf(id);
        if (pieceClass == 'A' || pieceClass == puzzle::kUnknownClass) {
            continue;
        }
        if (pieceClass != 'P') {
            if (seen[id]) {
                continue;
            }
            seen[id] = true;
        }
        const int c = p % 4;
        switch (pieceClass) {
        case 'P':
            if (empty(p + 4)) pawnMove(p, p + 4);
            if (empty(p - 4)) pawnMove(p, p - 4);
            if (c < 3 && empty(p + 1)) pawnMove(p, p + 1);
            if (c > 0 && empty(p - 1)) pawnMove(p, p - 1);
            break;
        case 'V':
            if (empty(p + 8)) {
                moves.add(p, p + 4);
                if (state == 1) moves.add(p, b1);
            }
            if (empty(p - 4)) {
                moves.add(p, p - 4);
                if (state == 1) moves.add(p, b1);
            }
            if (c < 3 && p + 1 == b1 && state == 1) moves.add(p, p + 1);
            if (c > 0 && p - 1 == b1 && state == 1) moves.add(p, p - 1);
            break;
        case 'X':
            if (p + 4 == b1 && state == 2) moves.add(p, p + 4);
            if (p - 4 == b1 && state == 2) moves.add(p, p - 4);
            if (c < 2 && empty(p + 2)) {
                moves.add(p, p + 1);
                if (state == 2) moves.add(p, b1);
            }
            if (c > 0 && empty(p - 1)) {
                moves.add(p, p - 1);
                if (state == 2) moves.add(p, b1);
            }
            break;
        case 'Z':
            if (p + 8 == b1 && state == 2) moves.add(p, p + 4);
            if (p - 4 == b1 && state == 2) moves.add(p, p - 4);
            if (c < 2 && p + 2 == b1 && state == 1) moves.add(p, p + 1);
            if (c > 0 && p - 1 == b1 && state == 1) moves.add(p, p - 1);
            break;
        default:
            break;
        }
    }
}

void StepMove::zb(char* board, int source, int target) {
    if (static_cast<unsigned>(source) >= static_cast<unsigned>(puzzle::kBoardCells)) {
        return;
    }
    const char id = board[source];
    const char pieceClass = puzzle::classOf(id);
    // Clear first, then write: cells the piece keeps come out covered.
    stamp(board, pieceClass, source, 0);
    stamp(board, pieceClass, target, id);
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
    const int source = node.sources[_cursor];
    const int target = node.targets[_cursor];
    const int parent = _parents[_head];
    if (parent != 0) {
        // Moving the piece that produced this node again ends on the parent
        // or on a board one move from the parent, which the parent's own
        // children already cover.
        const PMZB& parentNode = _nodes[parent];
        const char movedPiece = parentNode.board[static_cast<int>(parentNode.sources[_moveIndices[_head]])];
        if (movedPiece == node.board[source]) {
            ++_cursor;
            return 1;
        }
    }
    std::memcpy(out, node.board, sizeof node.board);
    zb(out, source, target);
    ++_cursor;
    return 0;
}
