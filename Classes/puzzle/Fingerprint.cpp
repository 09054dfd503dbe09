/*
 * Packs boards into keys, mirrors keys and turns them back into text by table lookup. The
 * cell-code and row-mirror tables are computed at compile time. Mirroring works on whole 12-bit
 * rows, so it needs one lookup per row and never unpacks single cells.
 */
#include "puzzle/Fingerprint.h"

#include <array>

#include "puzzle/PieceClasses.h"

namespace puzzle {
namespace {

constexpr std::array<uint8_t, 256> makeCellCodes() {
    std::array<uint8_t, 256> codes{};
    for (int v = 0; v < 256; ++v) {
        codes[v] = lanes::codeOfLetter(classOf(static_cast<signed char>(v)));
    }
    return codes;
}

// One row of four 3-bit codes with the codes in reverse order.
constexpr std::array<uint16_t, 4096> makeRowMirrors() {
    std::array<uint16_t, 4096> rows{};
    for (int r = 0; r < 4096; ++r) {
        int mirrored = 0;
        for (int c = 0; c < 4; ++c) {
            // The code in column c goes to column 3 - c. Codes 1, 2, 3, 4 make the row value 2257
            // and come out as 4, 3, 2, 1, which is 668.
            mirrored |= ((r >> (3 * c)) & 7) << (3 * (3 - c));
        }
        rows[r] = static_cast<uint16_t>(mirrored);
    }
    return rows;
}

constexpr std::array<uint8_t, 256> kCellCodes = makeCellCodes();
constexpr std::array<uint16_t, 4096> kRowMirrors = makeRowMirrors();
constexpr char kLetterOfCode[8] = {'?', 'A', 'P', 'V', 'X', 'Z', '?', '?'};

}  // namespace

uint8_t classCodeOfCell(char cell) {
    return kCellCodes[static_cast<unsigned char>(cell)];
}

uint64_t packFingerprint(const char* board) {
    uint64_t key = 0;
    // Goes from the last cell down, so cell 0 is shifted least and ends in the lowest three bits.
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

std::string unpackFingerprint(uint64_t key) {
    std::string text(kBoardCells, '?');
    for (int i = 0; i < kBoardCells; ++i) {
        text[i] = kLetterOfCode[(key >> (3 * i)) & 7];
    }
    return text;
}

}  // namespace puzzle
