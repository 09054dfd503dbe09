#pragma once
// Fingerprints packed into one integer. A fingerprint is the 20 class letters
// of a board in cell order; with five classes (plus a sixth for cell values
// outside 0-29) three bits per cell hold a letter, so 60 bits hold the whole
// text without loss and two packed keys are equal exactly when the texts are.
// Cell i occupies bits 3i to 3i + 2; row r is the 12 bits starting at 12r.

#include <cstdint>
#include <string>

#include "puzzle/BoardLanes.h"

namespace puzzle {

// 3-bit code of a class letter: A 1, P 2, V 3, X 4, Z 5, unknown 6. No code is
// 0, so no packed key is 0 and 0 can mark an empty slot of a table.
uint8_t classCodeOfCell(char cell);

// Packed fingerprint of a board (the text fingerPrint returns).
uint64_t packFingerprint(const char* board);

// Packed fingerprint of the left-right mirror image of a packed key.
uint64_t mirrorPackedFingerprint(uint64_t key);

// The smaller of a key and its mirror: one representative per mirror pair.
inline uint64_t canonicalFingerprint(uint64_t key) {
    uint64_t mirrored = mirrorPackedFingerprint(key);
    return mirrored < key ? mirrored : key;
}

// The 20-letter text of a packed key.
std::string unpackFingerprint(uint64_t key);

// The packed-key bits of cell: its 3-bit class code.
constexpr uint64_t cellBits(int cell) {
    return uint64_t{7} << (3 * cell);
}

// The packed-key bits of cell when it holds the given class letter.
constexpr uint64_t cellBitsOf(int cell, char letter) {
    return uint64_t{lanes::codeOfLetter(letter)} << (3 * cell);
}

}  // namespace puzzle
