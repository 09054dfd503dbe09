/*
 * Keeps three views of one position: the cells, the first cell of each piece, and the two blanks
 * with their pair flags. The move test reads only the last two, so it needs no board scan, but any
 * change to the cells must be followed by a refresh. The constructor, setBoard and moveTo bring
 * both up to date; checkArrElementMoved refreshes the blanks alone.
 */
#include "puzzle/GameCore.h"

#include <cstring>

#include "puzzle/PieceClasses.h"

namespace {

// Value of a blank that was not found; no cell arithmetic of a move test
// (first cell - 4 to first cell + 8) can reach it, so a board with fewer than
// two empty cells never offers a move into a missing blank.
constexpr int32_t kNoBlank = -100;

}  // namespace

const char* const GameCore::_piece_type = puzzle::kClassLetters;

GameCore::GameCore(int goalCell, const char* board) : _goalCell(goalCell) {
    std::memcpy(_board, board, sizeof _board);
    _buildFirstCells();
    updateBlankInfo();
}

void GameCore::_buildFirstCells() {
    bool seen[31] = {};
    for (int32_t& cell : _firstCell) {
        cell = -1;  // absent pieces report -1 and never move
    }
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        int id = _board[i];
        // The scan ascends, so the first sighting of a piece is its top-left cell, and seen keeps
        // its later cells from overwriting that.
        if (id < 0 || id >= puzzle::kPieceIds || seen[id]) {
            continue;
        }
        seen[id] = true;
        _firstCell[id] = i;
    }
}

void GameCore::updateBlankInfo() {
    _firstBlank = kNoBlank;
    _secondBlank = kNoBlank;
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        if (_board[i] == 0) {
            // Shifting keeps the blanks in ascending order, which the pair tests rely on. A lone
            // blank ends up in _secondBlank while _firstBlank stays kNoBlank.
            _firstBlank = _secondBlank;
            _secondBlank = i;
        }
    }
    // The column test rejects blanks 3 and 4, which are consecutive numbers but lie in different
    // rows.
    _horizontalPair = _secondBlank == _firstBlank + 1 && _firstBlank >= 0 && _firstBlank % 4 < 3;
    _verticalPair = _secondBlank == _firstBlank + 4 && _firstBlank >= 0;
}

// Compares the cells the piece would newly enter with the blanks. A single cell may match either
// blank; two cells need both, so the first must be _firstBlank and the pair must lie in the
// matching direction.
bool GameCore::isMovable(int id, MoveDirection dir) const {
    // An absent piece has to stop here: with its first cell at -1, f + 1 would be 0, a real cell
    // that may be blank.
    if (id <= 0 || id >= puzzle::kPieceIds || _firstCell[id] < 0) {
        return false;
    }
    const int f = _firstCell[id];
    const int c = f % 4;
    switch (_piece_type[id]) {
        case 'P':
            switch (dir) {
                case MoveLeft:
                    // For a pawn at cell 8, f - 1 is 7, the end of the row above, so the sideways
                    // cases need a column test. Up and down need none, because a cell number off
                    // the board matches no blank.
                    return c > 0 && _isBlank(f - 1);
                case MoveUp:
                    return _isBlank(f - 4);
                case MoveRight:
                    return c < 3 && _isBlank(f + 1);
                case MoveDown:
                    return _isBlank(f + 4);
                default:
                    return false;
            }
        case 'V':
            switch (dir) {
                case MoveLeft:
                    return c > 0 && f - 1 == _firstBlank && _verticalPair;
                case MoveUp:
                    return _isBlank(f - 4);
                case MoveRight:
                    return c < 3 && f + 1 == _firstBlank && _verticalPair;
                case MoveDown:
                    // A vertical piece at 5 covers 5 and 9, so moving down it enters 13, which is
                    // f + 8.
                    return _isBlank(f + 8);
                default:
                    return false;
            }
        case 'X':
            switch (dir) {
                case MoveLeft:
                    return c > 0 && _isBlank(f - 1);
                case MoveUp:
                    return f - 4 == _firstBlank && _horizontalPair;
                case MoveRight:
                    return c < 2 && _isBlank(f + 2);
                case MoveDown:
                    return f + 4 == _firstBlank && _horizontalPair;
                default:
                    return false;
            }
        case 'Z':
            switch (dir) {
                case MoveLeft:
                    return c > 0 && f - 1 == _firstBlank && _verticalPair;
                case MoveUp:
                    return f - 4 == _firstBlank && _horizontalPair;
                // The block's right column is f + 1, so it enters f + 2 and the cell below: from
                // 13 these are 15 and 19, which must be the vertical pair.
                case MoveRight:
                    return c < 2 && f + 2 == _firstBlank && _verticalPair;
                case MoveDown:
                    return f + 8 == _firstBlank && _horizontalPair;
                default:
                    return false;
            }
        default:
            return false;
    }
}

int GameCore::getIndexFromId(int id) const {
    if (id < 0 || id >= puzzle::kPieceIds) {
        return -1;
    }
    return _firstCell[id];
}

int GameCore::moveTo(int id, MoveDirection dir) {
    if (!isMovable(id, dir)) {
        return -1;
    }
    const int f = _firstCell[id];
    int n = f;
    switch (dir) {
        case MoveLeft:
            n = f - 1;
            break;
        case MoveUp:
            n = f - 4;
            break;
        case MoveRight:
            n = f + 1;
            break;
        case MoveDown:
            n = f + 4;
            break;
        default:
            return -1;
    }
    const puzzle::PieceShape shape = puzzle::pieceShape(_piece_type[id]);
    // Clear first, then write: cells the piece keeps come out covered. Cells
    // off the board can only come from a malformed piece; they are skipped.
    for (int k = 0; k < shape.cellCount; ++k) {
        if (f + shape.offsets[k] < puzzle::kBoardCells) {
            _board[f + shape.offsets[k]] = 0;
        }
    }
    // Old and new cells can overlap: a horizontal piece moving right from 4 clears 4 and 5, then
    // writes 5 and 6. In the opposite order cell 5 would end up empty.
    for (int k = 0; k < shape.cellCount; ++k) {
        if (n + shape.offsets[k] < puzzle::kBoardCells) {
            _board[n + shape.offsets[k]] = static_cast<char>(id);
        }
    }
    _firstCell[id] = n;
    updateBlankInfo();
    return n;
}

char* GameCore::getCurrentBoard() const {
    char* copy = new char[puzzle::kBoardCells];
    std::memcpy(copy, _board, puzzle::kBoardCells);
    return copy;
}

bool GameCore::isVictory() const {
    // Relies on the first-cell table, so after checkArrElementMoved the answer still describes the
    // earlier board until setBoard is called.
    return _firstCell[puzzle::kBlockId] == _goalCell;
}

// Scans both boards in step. If the first changed cell is filled in newBoard, it is the piece's
// new first cell; if it was emptied, the piece went right or down and the scan goes on to find it.
// When horizontal piece 22 goes from 4 to 5, cell 4 empties and cell 5, which holds 22 in both
// boards, is reported.
bool GameCore::checkArrElementMoved(const char* newBoard, int* movedCell, int* movedId) {
    bool found = false;
    bool pending = false;
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        // The piece left a cell earlier in the scan: its new first cell is the
        // first cell that now holds it, whether changed or not.
        if (pending && !found && newBoard[i] == *movedId) {
            *movedCell = i;
            found = true;
        }
        if (_board[i] == newBoard[i]) {
            continue;
        }
        if (!found) {
            if (newBoard[i] != 0) {
                *movedId = newBoard[i];
                *movedCell = i;
                found = true;
            } else {
                *movedId = _board[i];
                pending = true;
            }
        }
        // Overwritten only now, because the branch above may still need the old content to
        // identify the piece.
        _board[i] = newBoard[i];
    }
    if (found) {
        updateBlankInfo();
    }
    return found;
}

// The copy comes first because both refreshes read _board.
void GameCore::setBoard(const char* board) {
    std::memcpy(_board, board, sizeof _board);
    _buildFirstCells();
    updateBlankInfo();
}
