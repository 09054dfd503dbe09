#pragma once
// Moves of the solver and its search tree. A solver move is one piece sliding
// into the empty cells in a single motion: one or two cells straight on, or a
// pawn turning a corner. The store keeps nodes (a board with its move list) in
// the order they were appended, with the index of the node each came from; a
// head walks through the nodes and a cursor through the head's moves.

#include <cstdint>
#include <cstring>

#include "puzzle/BoardLanes.h"

// The most moves a well-formed board can have: six pawns around two empty
// cells side by side, two moves each (no cell next to the empty cells gives
// more than two, and two separate empty cells have at most eight neighbours).
constexpr int kMaxSolverMoves = 12;

// One node of the store: a board and its legal moves, in generation order.
struct PMZB {
    char board[20];
    char sources[kMaxSolverMoves];  // first cell of the piece that moves
    char targets[kMaxSolverMoves];  // first cell of that piece after the move
    int32_t moveCount;
};

class StepMove {
public:
    // Allocates room for capacity nodes once (the memory is touched only as
    // nodes are appended); the store never grows.
    explicit StepMove(int capacity);
    ~StepMove();
    StepMove(const StepMove&) = delete;
    StepMove& operator=(const StepMove&) = delete;

    // Copies board into node and lists its moves: cells in order, each piece
    // at its first cell, each piece's rules down, up, right, left. A malformed
    // board that would list more than kMaxSolverMoves keeps the first ones.
    // The short name is kept on purpose: the game's interface names it so.
    static void zbFX(const char* board, PMZB* node);

    // Applies the move of the piece whose first cell is source so that its
    // first cell becomes target (both 0 to 19; other cells change nothing).
    // An empty source changes nothing.
    static inline void zb(char* board, int source, int target);

    // Appends a node built from board: the start node when mode is -1, else a
    // child of the head made by the move the last zbcd used. Returns 0 when
    // stored, 1 when the store is full (nothing is stored then).
    int zbrd(const char* board, int mode);

    // Writes the next child of the head node into out and returns 0; returns 1
    // without a board when the head's moves are used up (the head then moves
    // on) or when the move belongs to the piece that produced the head (below
    // the start node's children only).
    inline int zbcd(char* out);

    int getNodeCount() const { return _nodeCount; }
    int getCapacity() const { return _capacity; }
    int getHead() const { return _head; }
    int getCursor() const { return _cursor; }
    bool isFull() const { return _nodeCount >= _capacity; }
    // The node at index (below getNodeCount()).
    const PMZB& getNode(int index) const { return _nodes[index]; }
    // The node index was produced from; 0 for the start node.
    int getParent(int index) const { return _parents[index]; }
    // The index of the move in the parent's list that produced the node.
    int getMoveIndex(int index) const { return _moveIndices[index]; }

private:
    PMZB* _nodes;
    int32_t _nodeCount;
    int32_t* _parents;  // 2 x capacity entries in one allocation: parents, then move indices
    int32_t* _moveIndices;
    int32_t _head;
    int32_t _cursor;
    int32_t _capacity;
    char _headMover;  // the piece that produced the head node, 0 for none (set at cursor 0)
};

// zb and zbcd run once per generated child: inline, so that the solver's loop
// compiles into one piece.

inline void StepMove::zb(char* board, int source, int target) {
    if (static_cast<unsigned>(source) >= 20u || static_cast<unsigned>(target) >= 20u) {
        return;
    }
    const char id = board[source];
    const int k = puzzle::lanes::classIndexOfCell(id);
    const puzzle::lanes::Lanes& from = puzzle::lanes::kLanes.of[k][source];
    const puzzle::lanes::Lanes& to = puzzle::lanes::kLanes.of[k][target];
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

inline int StepMove::zbcd(char* out) {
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
    // A source cell always holds a piece, so no mover (0) matches none.
    if (node.board[source] == _headMover) {
        return 1;
    }
    std::memcpy(out, node.board, sizeof node.board);
    zb(out, source, node.targets[_cursor - 1]);
    return 0;
}
