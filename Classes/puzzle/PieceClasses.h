#pragma once
// Piece identifiers, their classes and cell geometry of the 4 x 5 board.
// A board is 20 cells in row-major order (cell = row * 4 + column, row 0 at
// the top); each cell holds the identifier of the piece covering it, 0 when
// empty. The identifier alone decides the class:
//   0 A empty, 1-14 P pawn (1x1), 15-21 V vertical (1 wide, 2 tall),
//   22-28 X horizontal (2 wide, 1 tall), 29 Z the 2x2 block.
// Everything else here (identifier ranges, shapes, piece counts) follows from
// the class table and the widths and heights of pieceShape.

#include <cstdint>

namespace puzzle {

constexpr int kBoardCells = 20;
constexpr int kBoardColumns = 4;
constexpr int kBoardRows = 5;
constexpr int kPieceIds = 30;
constexpr int kBlockId = 29;

// Class letters indexed by identifier; they compare as A < P < V < X < Z.
constexpr const char kClassLetters[] = "APPPPPPPPPPPPPPVVVVVVVXXXXXXXZ";

// Letter given to a cell value outside 0-29 (only malformed boards have one).
constexpr char kUnknownClass = '?';

// Class letter of any cell value, including values outside 0-29.
constexpr char classOf(int id) {
    return id >= 0 && id < kPieceIds ? kClassLetters[id] : kUnknownClass;
}

constexpr int columnOf(int cell) {
    return cell % kBoardColumns;
}
constexpr int rowOf(int cell) {
    return cell / kBoardColumns;
}

// The cell in the same row reflected left to right.
constexpr int mirrorCell(int cell) {
    return rowOf(cell) * kBoardColumns + 3 - columnOf(cell);
}

// Lowest and highest identifier of a class letter (0 for the empty class);
// -1 for a letter that names no class.
constexpr int firstIdOf(char letter) {
    for (int id = 0; id < kPieceIds; ++id) {
        if (kClassLetters[id] == letter) {
            return id;
        }
    }
    return -1;
}
constexpr int lastIdOf(char letter) {
    for (int id = kPieceIds - 1; id >= 0; --id) {
        if (kClassLetters[id] == letter) {
            return id;
        }
    }
    return -1;
}

// The most cells one piece covers (the 2x2 block).
constexpr int kMostPieceCells = 4;

// The shape of a piece class: its size in cells and the cells it covers,
// relative to its first (top-left, lowest-numbered) cell, in increasing order.
struct PieceShape {
    int width;
    int height;
    int cellCount;                 // width x height
    int offsets[kMostPieceCells];  // the first cellCount entries are used
};

constexpr PieceShape shapeOfSize(int width, int height) {
    PieceShape shape{width, height, width * height, {0, 0, 0, 0}};
    int n = 0;
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            shape.offsets[n++] = row * kBoardColumns + column;
        }
    }
    return shape;
}

// The shape of the pieces of a class letter; the empty class and unknown
// letters cover no cell.
constexpr PieceShape pieceShape(char letter) {
    switch (letter) {
        case 'P':
            return shapeOfSize(1, 1);
        case 'V':
            return shapeOfSize(1, 2);
        case 'X':
            return shapeOfSize(2, 1);
        case 'Z':
            return shapeOfSize(2, 2);
        default:
            return shapeOfSize(0, 0);
    }
}

// True when a piece of class letter with first cell first lies wholly on the
// board: it neither wraps past the right edge nor runs off the bottom.
constexpr bool fitsAt(char letter, int first) {
    const PieceShape shape = pieceShape(letter);
    return first >= 0 && first < kBoardCells && columnOf(first) + shape.width <= kBoardColumns &&
           rowOf(first) + shape.height <= kBoardRows;
}

// The number of first cells where a piece of class letter fits on the board
// (20 for a pawn, 16 for a vertical piece, 15 for a horizontal one, 12 for the
// block).
constexpr int placesOf(char letter) {
    int places = 0;
    for (int cell = 0; cell < kBoardCells; ++cell) {
        places += fitsAt(letter, cell) ? 1 : 0;
    }
    return places;
}

// The number of pieces of each class on a board: the cells of the class
// divided by the cells of one piece (rounded down on a malformed board), and
// the number of empty cells. Cells outside 0-29 count nowhere.
struct PieceCounts {
    int pawns = 0;
    int vertical = 0;
    int horizontal = 0;
    int blocks = 0;
    int empty = 0;
};

constexpr PieceCounts countPieces(const char* board) {
    int pawnCells = 0;
    int verticalCells = 0;
    int horizontalCells = 0;
    int blockCells = 0;
    PieceCounts counts;
    for (int i = 0; i < kBoardCells; ++i) {
        switch (classOf(board[i])) {
            case 'A':
                ++counts.empty;
                break;
            case 'P':
                ++pawnCells;
                break;
            case 'V':
                ++verticalCells;
                break;
            case 'X':
                ++horizontalCells;
                break;
            case 'Z':
                ++blockCells;
                break;
            default:
                break;
        }
    }
    counts.pawns = pawnCells / pieceShape('P').cellCount;
    counts.vertical = verticalCells / pieceShape('V').cellCount;
    counts.horizontal = horizontalCells / pieceShape('X').cellCount;
    counts.blocks = blockCells / pieceShape('Z').cellCount;
    return counts;
}

}  // namespace puzzle
