#pragma once
// The board of the game in progress: one-cell moves of the player's pieces,
// the two empty cells and the victory test. Pure logic; boards are trusted
// (use validateBoard from BoardValidation.h on outside input first).

#include <cstdint>

// Direction of a one-cell move; the values are fixed (0 to 4).
enum MoveDirection : int {
    MoveNone = 0,   // no move (the swipe was too short)
    MoveLeft = 1,   // one column left: first cell - 1
    MoveUp = 2,     // one row up: first cell - 4
    MoveRight = 3,  // one column right: first cell + 1
    MoveDown = 4,   // one row down: first cell + 4
};

class GameCore {
public:
    // Class letters indexed by piece identifier ("APPP...Z", 30 letters).
    static const char* const _piece_type;

    // Copies the 20 cells of board (the caller keeps it) and aims the 2x2
    // block's first cell at goalCell.
    GameCore(int goalCell, const char* board);
    ~GameCore() = default;

    // Recomputes the two empty cells and whether they form a pair.
    void updateBlankInfo();

    // True when piece id may move one cell in dir; changes nothing. False for
    // MoveNone, unknown directions, the empty identifier and absent pieces.
    bool isMovable(int id, MoveDirection dir) const;

    // First (top-left) cell of piece id; -1 for an identifier not on the board.
    int getIndexFromId(int id) const;

    // Moves piece id one cell and returns its new first cell; returns -1 and
    // changes nothing when the move is not allowed.
    int moveTo(int id, MoveDirection dir);

    // A fresh copy of the 20 cells; the caller owns it and releases it with delete[].
    char* getCurrentBoard() const;

    // True when the 2x2 block's first cell is the goal cell.
    bool isVictory() const;

    // Adopts newBoard (one solver move away from the current board) and
    // reports the piece that moved and the cell it now starts at. Returns false
    // and changes nothing when the boards are equal. The first-cell table is
    // left as it was: call setBoard with the same board before moving again.
    bool checkArrElementMoved(const char* newBoard, int* movedCell, int* movedId);

    // Replaces the board (the caller keeps it); the goal cell stays.
    void setBoard(const char* board);

    // Current content of one cell (0 to 19).
    int cellAt(int cell) const { return _board[cell]; }
    int getFirstBlank() const { return _firstBlank; }
    int getSecondBlank() const { return _secondBlank; }
    bool hasHorizontalPair() const { return _horizontalPair; }
    bool hasVerticalPair() const { return _verticalPair; }
    int getGoalCell() const { return _goalCell; }

private:
    void _buildFirstCells();
    bool _isBlank(int cell) const { return cell == _firstBlank || cell == _secondBlank; }

    char _board[20];
    int32_t _firstCell[30];
    int32_t _firstBlank;
    int32_t _secondBlank;
    bool _horizontalPair;
    bool _verticalPair;
    int32_t _goalCell;
};
