/*
 * Converts a position between a board of piece identifiers, a string of class letters and a packed
 * key. The way in goes through boardFromLetters, which checks the layout while it numbers the
 * pieces; a key is first unpacked to letters. Identifiers are handed out afresh there, so a board
 * rebuilt from its key keeps the layout but not necessarily the numbering it had before.
 */
#include "ClassBoard.h"

#include "puzzle/Fingerprint.h"
#include "puzzle/PieceClasses.h"

namespace stagegen {

std::string PieceSet::label() const {
    return std::to_string(vertical) + "V " + std::to_string(horizontal) + "H " + std::to_string(pawns) + "P";
}

PieceSet pieceSetOf(const char* board) {
    const puzzle::PieceCounts counts = puzzle::countPieces(board);
    PieceSet set;
    set.vertical = counts.vertical;
    set.horizontal = counts.horizontal;
    set.pawns = counts.pawns;
    return set;
}

bool boardFromLetters(const std::string& letters, char* board) {
    if (letters.size() != static_cast<size_t>(puzzle::kBoardCells)) {
        return false;
    }
    bool covered[puzzle::kBoardCells] = {};
    // The next identifier of each piece class, indexed by class letter.
    int nextId[128] = {};
    for (const char letter : {'P', 'V', 'X', 'Z'}) {
        nextId[static_cast<int>(letter)] = puzzle::firstIdOf(letter);
    }
    // Cells are visited in ascending order, so the first uncovered cell met is taken as the first
    // cell of a new piece, and its other cells are claimed at once and skipped later.
    for (int cell = 0; cell < puzzle::kBoardCells; ++cell) {
        if (covered[cell]) {
            continue;
        }
        const char letter = letters[cell];
        if (letter == 'A') {
            covered[cell] = true;
            board[cell] = 0;
            continue;
        }
        if (letter != 'P' && letter != 'V' && letter != 'X' && letter != 'Z') {
            return false;
        }
        const int id = nextId[static_cast<int>(letter)]++;
        // The fit is tested before any offset is added to cell, because the loop below indexes
        // covered and letters without a bounds check.
        if (id > puzzle::lastIdOf(letter) || !puzzle::fitsAt(letter, cell)) {
            return false;
        }
        const puzzle::PieceShape shape = puzzle::pieceShape(letter);
        for (int k = 0; k < shape.cellCount; ++k) {
            const int part = cell + shape.offsets[k];
            if (covered[part] || letters[part] != letter) {
                return false;
            }
            covered[part] = true;
            board[part] = static_cast<char>(id);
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
    // All four cells of the block hold the same identifier, so the ascending scan stops at its
    // top-left one.
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        if (board[i] == puzzle::kBlockId) {
            return i;
        }
    }
    return -1;
}

}  // namespace stagegen
