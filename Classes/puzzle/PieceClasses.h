#pragma once
// Piece identifiers, their classes and cell geometry of the 4 x 5 board.
// A board is 20 cells in row-major order (cell = row * 4 + column, row 0 at
// the top); each cell holds the identifier of the piece covering it, 0 when
// empty. The identifier alone decides the class:
//   0 A empty, 1-14 P pawn (1x1), 15-21 V vertical (1 wide, 2 tall),
//   22-28 X horizontal (2 wide, 1 tall), 29 Z the 2x2 block.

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

}  // namespace puzzle
