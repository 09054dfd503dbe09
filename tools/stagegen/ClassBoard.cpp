#include "ClassBoard.h"

#include "puzzle/Fingerprint.h"
#include "puzzle/PieceClasses.h"

namespace stagegen {

std::string PieceSet::label() const {
    return std::to_string(vertical) + "V " + std::to_string(horizontal) + "H " + std::to_string(pawns) + "P";
}

PieceSet pieceSetOf(const char* board) {
    int cells[128] = {};
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        ++cells[static_cast<unsigned char>(puzzle::classOf(board[i]))];
    }
    PieceSet set;
    set.vertical = cells[int{'V'}] / 2;
    set.horizontal = cells[int{'X'}] / 2;
    set.pawns = cells[int{'P'}];
    return set;
}

bool boardFromLetters(const std::string& letters, char* board) {
    if (letters.size() != static_cast<size_t>(puzzle::kBoardCells)) {
        return false;
    }
    bool covered[puzzle::kBoardCells] = {};
    int nextPawn = 1;
    int nextVertical = 15;
    int nextHorizontal = 22;
    int blocks = 0;
    auto claim = [&](int cell, char letter, int id) {
        if (cell >= puzzle::kBoardCells || covered[cell] || letters[cell] != letter) {
            return false;
        }
        covered[cell] = true;
        board[cell] = static_cast<char>(id);
        return true;
    };
    for (int cell = 0; cell < puzzle::kBoardCells; ++cell) {
        if (covered[cell]) {
            continue;
        }
        const int column = puzzle::columnOf(cell);
        const char letter = letters[cell];
        bool ok = false;
        switch (letter) {
            case 'A':
                ok = claim(cell, 'A', 0);
                break;
            case 'P':
                ok = nextPawn <= 14 && claim(cell, 'P', nextPawn++);
                break;
            case 'V':
                ok = nextVertical <= 21 && claim(cell, 'V', nextVertical) && claim(cell + 4, 'V', nextVertical);
                ++nextVertical;
                break;
            case 'X':
                ok = column < 3 && nextHorizontal <= 28 && claim(cell, 'X', nextHorizontal) &&
                     claim(cell + 1, 'X', nextHorizontal);
                ++nextHorizontal;
                break;
            case 'Z':
                ok = column < 3 && blocks++ == 0 && claim(cell, 'Z', puzzle::kBlockId) &&
                     claim(cell + 1, 'Z', puzzle::kBlockId) && claim(cell + 4, 'Z', puzzle::kBlockId) &&
                     claim(cell + 5, 'Z', puzzle::kBlockId);
                break;
            default:
                break;
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

bool boardFromKey(uint64_t key, char* board) {
    return boardFromLetters(puzzle::unpackFingerprint(key), board);
}

uint64_t canonicalKey(uint64_t key) {
    return puzzle::canonicalFingerprint(key);
}

uint64_t keyOf(const char* board) {
    return puzzle::packFingerprint(board);
}

int blockCellOf(const char* board) {
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        if (board[i] == puzzle::kBlockId) {
            return i;
        }
    }
    return -1;
}

}  // namespace stagegen
