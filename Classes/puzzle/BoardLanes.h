#pragma once
// Internal tables of the move lister and the solver's inner loop, shared by
// the inline functions of StepMove.h and Fingerprint.h. The board is handled
// as byte lanes of three words (cells 0-7, 8-15, 16-19), lane i holding cell i.

#include <cstdint>
#include <cstring>

#include "puzzle/PieceClasses.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "board lanes assume a little-endian target");

namespace puzzle {
namespace lanes {

// Classes that move, as small indices; 0 for empty cells and unknown values.
constexpr int kNoClass = 0;
constexpr int kClassIndices = 5;  // none, P, V, X, Z

constexpr int classIndexOfLetter(char letter) {
    switch (letter) {
        case 'P':
            return 1;
        case 'V':
            return 2;
        case 'X':
            return 3;
        case 'Z':
            return 4;
        default:
            return kNoClass;
    }
}

struct ClassIndexTable {
    int8_t of[256];
};

constexpr ClassIndexTable makeClassIndices() {
    ClassIndexTable table{};
    for (int v = 0; v < 256; ++v) {
        table.of[v] = static_cast<int8_t>(classIndexOfLetter(classOf(static_cast<signed char>(v))));
    }
    return table;
}

inline constexpr ClassIndexTable kClassIndex = makeClassIndices();

inline int classIndexOfCell(char cell) {
    return kClassIndex.of[static_cast<unsigned char>(cell)];
}

// Cells covered by a piece of each class, relative to its first cell.
inline constexpr int kShapeOffsets[kClassIndices][4] = {
    {-1, -1, -1, -1}, {0, -1, -1, -1}, {0, 4, -1, -1}, {0, 1, -1, -1}, {0, 1, 4, 5}};

// 0xFF in the byte lane of each cell a piece covers (cells off the board are
// left out).
struct Lanes {
    uint64_t low;   // cells 0-7
    uint64_t mid;   // cells 8-15
    uint32_t high;  // cells 16-19
};

constexpr Lanes makeLanes(int classIdx, int first) {
    Lanes lanes{0, 0, 0};
    for (int offset : kShapeOffsets[classIdx]) {
        const int cell = first + offset;
        if (offset < 0 || cell < 0 || cell >= kBoardCells) {
            continue;
        }
        if (cell < 8) {
            lanes.low |= uint64_t{0xFF} << (8 * cell);
        } else if (cell < 16) {
            lanes.mid |= uint64_t{0xFF} << (8 * (cell - 8));
        } else {
            lanes.high |= uint32_t{0xFF} << (8 * (cell - 16));
        }
    }
    return lanes;
}

struct LaneTable {
    Lanes of[kClassIndices][kBoardCells];
};

constexpr LaneTable makeLaneTable() {
    LaneTable table{};
    for (int k = 0; k < kClassIndices; ++k) {
        for (int f = 0; f < kBoardCells; ++f) {
            table.of[k][f] = makeLanes(k, f);
        }
    }
    return table;
}

inline constexpr LaneTable kLanes = makeLaneTable();

// 3-bit fingerprint code of a class letter: A 1, P 2, V 3, X 4, Z 5, unknown 6.
constexpr uint8_t codeOfLetter(char letter) {
    switch (letter) {
        case 'A':
            return 1;
        case 'P':
            return 2;
        case 'V':
            return 3;
        case 'X':
            return 4;
        case 'Z':
            return 5;
        default:
            return 6;
    }
}

// For one class and first cell: the packed-key bits of the cells the piece
// covers, those cells holding the empty code, and holding the class's code;
// for the board itself and for its mirror image.
struct ShapeBits {
    uint64_t mask;
    uint64_t empty;
    uint64_t piece;
};

constexpr ShapeBits makeShapeBits(int classIdx, int first, bool mirrored) {
    constexpr char kLetters[kClassIndices] = {'A', 'P', 'V', 'X', 'Z'};
    ShapeBits bits{0, 0, 0};
    for (int offset : kShapeOffsets[classIdx]) {
        int cell = first + offset;
        if (offset < 0 || cell < 0 || cell >= kBoardCells) {
            continue;
        }
        if (mirrored) {
            cell = mirrorCell(cell);
        }
        const int shift = 3 * cell;
        bits.mask |= uint64_t{7} << shift;
        bits.empty |= uint64_t{codeOfLetter('A')} << shift;
        bits.piece |= uint64_t{codeOfLetter(kLetters[classIdx])} << shift;
    }
    return bits;
}

struct ShapeBitsTable {
    ShapeBits of[kClassIndices][kBoardCells];
};

constexpr ShapeBitsTable makeShapeBitsTable(bool mirrored) {
    ShapeBitsTable table{};
    for (int k = 0; k < kClassIndices; ++k) {
        for (int f = 0; f < kBoardCells; ++f) {
            table.of[k][f] = makeShapeBits(k, f, mirrored);
        }
    }
    return table;
}

inline constexpr ShapeBitsTable kShapeBits = makeShapeBitsTable(false);
inline constexpr ShapeBitsTable kMirrorShapeBits = makeShapeBitsTable(true);

// For a legal move the source shape holds the piece's code and, once it is
// cleared, the target shape holds the empty code: the child's key is the
// parent's with both shapes flipped between the two codes. One entry per
// class and first cell, for the key and for the mirror key.
struct MoveFlips {
    uint64_t key;
    uint64_t mirrorKey;
};

struct MoveFlipTable {
    MoveFlips of[kClassIndices][kBoardCells];
};

constexpr MoveFlipTable makeMoveFlips() {
    MoveFlipTable table{};
    for (int k = 0; k < kClassIndices; ++k) {
        for (int f = 0; f < kBoardCells; ++f) {
            const ShapeBits plain = makeShapeBits(k, f, false);
            const ShapeBits mirrored = makeShapeBits(k, f, true);
            table.of[k][f] = {plain.piece ^ plain.empty, mirrored.piece ^ mirrored.empty};
        }
    }
    return table;
}

inline constexpr MoveFlipTable kMoveFlips = makeMoveFlips();

}  // namespace lanes
}  // namespace puzzle
