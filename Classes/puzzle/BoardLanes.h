#pragma once
// Internal tables of the move lister (StepMove.h) and the solver's inner loop
// (PathSearchModule.cpp). The board is handled as byte lanes of three words
// (cells 0-7, 8-15, 16-19), lane i holding cell i.

#include <cstdint>
#include <cstring>

#include "puzzle/PieceClasses.h"

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "board lanes assume a little-endian target");

namespace puzzle {
namespace lanes {

// Classes that move, as small indices; 0 for empty cells and unknown values.
constexpr int kNoClass = 0;
constexpr int kClassIndices = 5;  // none, P, V, X, Z

// Class letter of each class index.
inline constexpr char kLetterOfClassIndex[kClassIndices] = {'A', 'P', 'V', 'X', 'Z'};

constexpr int classIndexOfLetter(char letter) {
    for (int k = 1; k < kClassIndices; ++k) {
        if (kLetterOfClassIndex[k] == letter) {
            return k;
        }
    }
    return kNoClass;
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

// 0xFF in the byte lane of each cell a piece covers (cells off the board are
// left out).
struct Lanes {
    uint64_t low;   // cells 0-7
    uint64_t mid;   // cells 8-15
    uint32_t high;  // cells 16-19
};

constexpr Lanes makeLanes(int classIdx, int first) {
    Lanes lanes{0, 0, 0};
    const PieceShape shape = pieceShape(kLetterOfClassIndex[classIdx]);
    for (int k = 0; k < shape.cellCount; ++k) {
        const int cell = first + shape.offsets[k];
        if (cell >= kBoardCells) {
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

// For a legal move the source shape holds the piece's code and, once it is
// cleared, the target shape holds the empty code: the child's key is the
// parent's with both shapes flipped between the two codes. One entry per
// class and first cell, for the key and for the mirror key (cells off the
// board are left out).
struct MoveFlips {
    uint64_t key;
    uint64_t mirrorKey;
};

struct MoveFlipTable {
    MoveFlips of[kClassIndices][kBoardCells];
};

constexpr MoveFlips makeMoveFlips(int classIdx, int first) {
    MoveFlips flips{0, 0};
    const uint64_t flip = codeOfLetter(kLetterOfClassIndex[classIdx]) ^ codeOfLetter('A');
    const PieceShape shape = pieceShape(kLetterOfClassIndex[classIdx]);
    for (int k = 0; k < shape.cellCount; ++k) {
        const int cell = first + shape.offsets[k];
        if (cell >= kBoardCells) {
            continue;
        }
        flips.key |= flip << (3 * cell);
        flips.mirrorKey |= flip << (3 * mirrorCell(cell));
    }
    return flips;
}

constexpr MoveFlipTable makeMoveFlipTable() {
    MoveFlipTable table{};
    for (int k = 0; k < kClassIndices; ++k) {
        for (int f = 0; f < kBoardCells; ++f) {
            table.of[k][f] = makeMoveFlips(k, f);
        }
    }
    return table;
}

inline constexpr MoveFlipTable kMoveFlips = makeMoveFlipTable();

}  // namespace lanes
}  // namespace puzzle
