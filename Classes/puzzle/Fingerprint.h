#pragma once
// Fingerprints packed into one integer. A fingerprint is the 20 class letters
// of a board in cell order; with five classes (plus a sixth for cell values
// outside 0-29) three bits per cell hold a letter, so 60 bits hold the whole
// text without loss and two packed keys are equal exactly when the texts are.
// Cell i occupies bits 3i to 3i + 2; row r is the 12 bits starting at 12r.

#include <cstdint>
#include <string>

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

// The packed fingerprint after a move of a piece of pieceClass ('P', 'V',
// 'X' or 'Z') whose first cell goes from source to target: exactly the key of
// the board StepMove::zb produces. Other classes leave the key unchanged.
uint64_t movedFingerprint(uint64_t key, char pieceClass, int source, int target);

// The same move seen in the mirror image: updates the mirror key.
uint64_t movedMirrorFingerprint(uint64_t mirrorKey, char pieceClass, int source, int target);

// The 20-letter text of a packed key.
std::string unpackFingerprint(uint64_t key);

}  // namespace puzzle
