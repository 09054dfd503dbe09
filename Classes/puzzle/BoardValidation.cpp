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

// The cells a piece starting at f covers; false when the shape leaves the
// board or wraps past the right edge.
bool shapeCells(char pieceClass, int f, int cells[4], int* count) {
    const int c = f % kBoardColumns;
    switch (pieceClass) {
        case 'P':
            cells[0] = f;
            *count = 1;
            return true;
        case 'V':
            cells[0] = f;
            cells[1] = f + 4;
            *count = 2;
            return f + 4 < kBoardCells;
        case 'X':
            cells[0] = f;
            cells[1] = f + 1;
            *count = 2;
            return c < 3;
        default:
            cells[0] = f;
            cells[1] = f + 1;
            cells[2] = f + 4;
            cells[3] = f + 5;
            *count = 4;
            return c < 3 && f + 5 < kBoardCells;
    }
}

}  // namespace

bool validateBoard(const char* board, std::string* reason) {
    int empty = 0;
    int cellsOf[kPieceIds] = {};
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
        int cells[4];
        int count = 0;
        if (!shapeCells(pieceClass, f, cells, &count)) {
            const bool offBottom = (pieceClass == 'V' || pieceClass == 'Z') && f + 4 >= kBoardCells;
            return fail(reason, pieceName(id, f) +
                                    (offBottom ? " runs off the bottom of the board" : " wraps past the right edge"));
        }
        for (int k = 0; k < count; ++k) {
            if (board[cells[k]] != id) {
                std::string shape;
                for (int j = 0; j < count; ++j) {
                    shape += (j == 0 ? "" : j + 1 == count ? " and " : ", ") + std::to_string(cells[j]);
                }
                return fail(reason, pieceName(id, f) + " must cover cell" + (count > 1 ? "s " : " ") + shape +
                                        " but cell " + std::to_string(cells[k]) + " holds " +
                                        std::to_string(static_cast<int>(board[cells[k]])));
            }
        }
        if (cellsOf[id] != count) {
            return fail(reason, "piece " + std::to_string(id) + " (" + className(pieceClass) + ") covers " +
                                    std::to_string(cellsOf[id]) + " cells; its shape has " + std::to_string(count));
        }
    }
    if (cellsOf[kBlockId] == 0) {
        return fail(reason, "the board has no 2x2 block (identifier 29)");
    }
    return true;
}

}  // namespace puzzle
