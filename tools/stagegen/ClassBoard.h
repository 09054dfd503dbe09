#pragma once
// Class-level positions for the stage generator. A position is the layout of
// piece classes on the board; which pawn (or which vertical or horizontal
// piece) stands where does not matter, so a position is named by its packed
// fingerprint, and one representative per mirror pair (the smaller key) names
// it up to left-right mirroring.

#include <cstdint>
#include <string>

namespace stagegen {

// The numbers of vertical, horizontal and 1 x 1 pieces of a stage; every set
// has exactly one 2 x 2 block, and the pieces cover 18 cells.
struct PieceSet {
    int vertical = 0;
    int horizontal = 0;
    int pawns = 0;

    // "4V 1H 4P".
    std::string label() const;
    bool operator==(const PieceSet& other) const {
        return vertical == other.vertical && horizontal == other.horizontal && pawns == other.pawns;
    }
};

// Counts the pieces of a well-formed board.
PieceSet pieceSetOf(const char* board);

// Writes the board of a layout of 20 class letters (A empty, P, V, X, Z; a
// two-cell or 2 x 2 piece is written on all its cells), numbering the pieces
// of each class in cell order (pawns from 1, vertical pieces from 15,
// horizontal ones from 22, the block 29). Returns false, leaving board in an
// unspecified state, when the letters do not tile into whole pieces.
bool boardFromLetters(const std::string& letters, char* board);

// The board of a packed fingerprint key (see boardFromLetters).
bool boardFromKey(uint64_t key, char* board);

// Representative of the key's mirror pair.
uint64_t canonicalKey(uint64_t key);

// Packed key of a board's class layout.
uint64_t keyOf(const char* board);

// The first cell of the 2 x 2 block, or -1.
int blockCellOf(const char* board);

// The first cell the block must reach: it then covers cells 17 and 18.
constexpr int kGoalBlockCell = 13;

}  // namespace stagegen
