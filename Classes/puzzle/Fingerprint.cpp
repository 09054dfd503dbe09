#include "puzzle/Fingerprint.h"

#include <array>

#include "puzzle/PieceClasses.h"

namespace puzzle {
namespace {

constexpr uint8_t codeOfLetter(char letter) {
    switch (letter) {
    case 'A': return 1;
    case 'P': return 2;
    case 'V': return 3;
    case 'X': return 4;
    case 'Z': return 5;
    default: return 6;
    }
}

constexpr std::array<uint8_t, 256> makeCellCodes() {
    std::array<uint8_t, 256> codes{};
    for (int v = 0; v < 256; ++v) {
        codes[v] = codeOfLetter(classOf(static_cast<signed char>(v)));
    }
    return codes;
}

// One row of four 3-bit codes with the codes in reverse order.
constexpr std::array<uint16_t, 4096> makeRowMirrors() {
    std::array<uint16_t, 4096> rows{};
    for (int r = 0; r < 4096; ++r) {
        int mirrored = 0;
        for (int c = 0; c < 4; ++c) {
            mirrored |= ((r >> (3 * c)) & 7) << (3 * (3 - c));
        }
        rows[r] = static_cast<uint16_t>(mirrored);
    }
    return rows;
}

// For one class and first cell: the key bits of the cells the piece covers
// (cells off the board are left out, as zb leaves them alone), those cells
// filled with the empty code, and filled with the class's own code.
struct ShapeBits {
    uint64_t mask;
    uint64_t empty;
    uint64_t piece;
};

constexpr int kMovingClasses = 4;  // P, V, X, Z
constexpr char kMovingLetters[kMovingClasses] = {'P', 'V', 'X', 'Z'};

constexpr int classIndex(char letter) {
    switch (letter) {
    case 'P': return 0;
    case 'V': return 1;
    case 'X': return 2;
    case 'Z': return 3;
    default: return -1;
    }
}

constexpr ShapeBits makeShape(int classIdx, int first, bool mirrored) {
    const int offsets[4][4] = {{0, -1, -1, -1}, {0, 4, -1, -1}, {0, 1, -1, -1}, {0, 1, 4, 5}};
    ShapeBits bits{0, 0, 0};
    for (int offset : offsets[classIdx]) {
        if (offset < 0) {
            continue;
        }
        int cell = first + offset;
        if (cell < 0 || cell >= kBoardCells) {
            continue;
        }
        if (mirrored) {
            cell = mirrorCell(cell);
        }
        const int shift = 3 * cell;
        bits.mask |= uint64_t{7} << shift;
        bits.empty |= uint64_t{codeOfLetter('A')} << shift;
        bits.piece |= uint64_t{codeOfLetter(kMovingLetters[classIdx])} << shift;
    }
    return bits;
}

using ShapeTable = std::array<std::array<ShapeBits, kBoardCells>, kMovingClasses>;

constexpr ShapeTable makeShapes(bool mirrored) {
    ShapeTable table{};
    for (int k = 0; k < kMovingClasses; ++k) {
        for (int f = 0; f < kBoardCells; ++f) {
            table[k][f] = makeShape(k, f, mirrored);
        }
    }
    return table;
}

constexpr ShapeTable kShapes = makeShapes(false);
constexpr ShapeTable kMirrorShapes = makeShapes(true);

uint64_t applyMove(const ShapeTable& shapes, uint64_t key, char pieceClass, int source, int target) {
    const int k = classIndex(pieceClass);
    if (k < 0 || static_cast<unsigned>(source) >= kBoardCells || static_cast<unsigned>(target) >= kBoardCells) {
        return key;
    }
    const ShapeBits& from = shapes[k][source];
    const ShapeBits& to = shapes[k][target];
    key = (key & ~from.mask) | from.empty;
    return (key & ~to.mask) | to.piece;
}

constexpr std::array<uint8_t, 256> kCellCodes = makeCellCodes();
constexpr std::array<uint16_t, 4096> kRowMirrors = makeRowMirrors();
constexpr char kLetterOfCode[8] = {'?', 'A', 'P', 'V', 'X', 'Z', '?', '?'};

}  // namespace

uint8_t classCodeOfCell(char cell) { return kCellCodes[static_cast<unsigned char>(cell)]; }

uint64_t packFingerprint(const char* board) {
    uint64_t key = 0;
    for (int i = kBoardCells - 1; i >= 0; --i) {
        key = (key << 3) | kCellCodes[static_cast<unsigned char>(board[i])];
    }
    return key;
}

uint64_t mirrorPackedFingerprint(uint64_t key) {
    uint64_t mirrored = 0;
    for (int row = 0; row < kBoardRows; ++row) {
        mirrored |= uint64_t{kRowMirrors[(key >> (12 * row)) & 0xFFF]} << (12 * row);
    }
    return mirrored;
}

uint64_t movedFingerprint(uint64_t key, char pieceClass, int source, int target) {
    return applyMove(kShapes, key, pieceClass, source, target);
}

uint64_t movedMirrorFingerprint(uint64_t mirrorKey, char pieceClass, int source, int target) {
    return applyMove(kMirrorShapes, mirrorKey, pieceClass, source, target);
}

std::string unpackFingerprint(uint64_t key) {
    std::string text(kBoardCells, '?');
    for (int i = 0; i < kBoardCells; ++i) {
        text[i] = kLetterOfCode[(key >> (3 * i)) & 7];
    }
    return text;
}

}  // namespace puzzle
