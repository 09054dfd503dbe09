/*
 * Checks a board in two passes and returns at the first fault. The pass over the cells rejects
 * identifiers out of range, counts the cells of each one and notes where it first appears. The
 * pass over the identifiers then lays the class shape at that first cell and compares it with the
 * board. The range check has to come first, because identifiers index the arrays both passes
 * share.
 */
#include "puzzle/BoardValidation.h"

#include <string>

#include "puzzle/PieceClasses.h"

namespace puzzle {
namespace {

const char* className(char pieceClass) {
    switch (pieceClass) {
        case 'P':
            return "pawn";
        case 'V':
            return "vertical";
        case 'X':
            return "horizontal";
        default:
            return "2x2 block";
    }
}

bool fail(std::string* reason, std::string text) {
    if (reason != nullptr) {
        *reason = std::move(text);
    }
    return false;
}

std::string pieceName(int id, int firstCell) {
    return "piece " + std::to_string(id) + " (" + className(classOf(id)) + ") at cell " + std::to_string(firstCell);
}

}  // namespace

bool validateBoard(const char* board, std::string* reason) {
    int empty = 0;
    int cellsOf[kPieceIds] = {};
    // Not initialized: an entry has meaning only where cellsOf is above 0, and the second pass
    // skips the other identifiers.
    int firstCell[kPieceIds];
    for (int i = 0; i < kBoardCells; ++i) {
        const int id = board[i];
        if (id < 0 || id >= kPieceIds) {
            return fail(reason, "cell " + std::to_string(i) + " holds identifier " + std::to_string(id) +
                                    "; identifiers run from 0 to 29");
        }
        if (id == 0) {
            ++empty;
            continue;
        }
        if (cellsOf[id]++ == 0) {
            firstCell[id] = i;
        }
    }
    if (empty != 2) {
        return fail(reason, "the board has " + std::to_string(empty) + (empty == 1 ? " empty cell" : " empty cells") +
                                "; it needs exactly 2");
    }
    for (int id = 1; id < kPieceIds; ++id) {
        if (cellsOf[id] == 0) {
            continue;
        }
        const char pieceClass = classOf(id);
        const int f = firstCell[id];
        const PieceShape shape = pieceShape(pieceClass);
        // Has to precede the cell list below, which is used to index board: a shape that does not
        // fit could reach past cell 19.
        if (!fitsAt(pieceClass, f)) {
            // A vertical piece at cell 17 starts in row 4, and 4 + 2 exceeds the 5 rows, so it is
            // reported as off the bottom.
            const bool offBottom = rowOf(f) + shape.height > kBoardRows;
            return fail(reason, pieceName(id, f) +
                                    (offBottom ? " runs off the bottom of the board" : " wraps past the right edge"));
        }
        const int count = shape.cellCount;
        int cells[kMostPieceCells];
        for (int k = 0; k < count; ++k) {
            cells[k] = f + shape.offsets[k];
        }
        for (int k = 0; k < count; ++k) {
            if (board[cells[k]] != id) {
                std::string covered;
                for (int j = 0; j < count; ++j) {
                    // Builds "3", "3 and 7" or "4, 5, 8 and 9", depending on the number of cells.
                    covered += (j == 0 ? "" : j + 1 == count ? " and " : ", ") + std::to_string(cells[j]);
                }
                return fail(reason, pieceName(id, f) + " must cover cell" + (count > 1 ? "s " : " ") + covered +
                                        " but cell " + std::to_string(cells[k]) + " holds " +
                                        std::to_string(static_cast<int>(board[cells[k]])));
            }
        }
        // The shape is complete by now, so a different count means further cells elsewhere. A pawn
        // identifier in cells 3 and 10 passes the shape test at 3 and fails here with 2 cells
        // against 1.
        if (cellsOf[id] != count) {
            return fail(reason, "piece " + std::to_string(id) + " (" + className(pieceClass) + ") covers " +
                                    std::to_string(cellsOf[id]) + " cells; its shape has " + std::to_string(count));
        }
    }
    // Only absence is left to test, since a second block would have failed the count above with 8
    // cells against 4.
    if (cellsOf[kBlockId] == 0) {
        return fail(reason, "the board has no 2x2 block (identifier 29)");
    }
    return true;
}

}  // namespace puzzle
