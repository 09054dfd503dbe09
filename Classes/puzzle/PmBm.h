#pragma once
// Class-level keys of a board: two boards that differ only by exchanging
// pieces of one class (two pawns, two vertical or two horizontal pieces) get
// the same keys. Two kinds of key:
//  - the fingerprint, the 20 class letters in cell order, and its mirror twin;
//  - a numeric code below codeSpaceSize, ranking the block position, then the
//    horizontal, vertical and pawn arrangements in the combinatorial number
//    system, combined in mixed radix (block most significant, pawns least).
// The rank tables depend on the piece counts of the board given to the
// constructor. The numeric code is exact for boards with at least two two-cell
// pieces, at most 792 vertical ranks and (with three or more horizontal
// pieces) vertical pieces whose candidate numbers stay below 12 - 2 x
// horizontal count; outside that domain BM and dcBM return -1 when a mask or
// rank falls outside the tables. Fingerprints work for every board.

#include <cstdint>
#include <string>

class PmBm {
public:
    // Builds all tables from the piece classes of board (the caller keeps it).
    explicit PmBm(const char* board);
    ~PmBm();
    PmBm(const PmBm&) = delete;
    PmBm& operator=(const PmBm&) = delete;

    // Code of a board with the starting board's piece counts, 0 to
    // codeSpaceSize - 1; -1 when the board falls outside the tables.
    int32_t BM(const char* board) const;

    // Code of the board's left-right mirror image; -1 as for BM.
    int32_t dcBM(const char* board) const;

    // The 20 class letters of the board in cell order ('?' for a cell value
    // outside 0-29).
    std::string fingerPrint(const char* board) const;

    // The fingerprint of the board's left-right mirror image.
    std::string axialFingerPrint(const char* board) const;

    // Piece counts of the starting board.
    int getHorizontalCount() const { return _horizontalCount; }
    int getPawnCount() const { return _pawnCount; }
    int getVerticalCount() const { return _verticalCount; }

private:
    int16_t* _xRank;  // 3 x 4096 entries in one allocation: X, then V, then P
    int16_t* _vRank;
    int16_t* _pRank;
    int32_t _horizontalCount;
    int32_t _pawnCount;
    int32_t _verticalCount;
    int32_t* _xWeight;  // 2 x 792 entries in one allocation: X, then V
    int32_t* _vWeight;
    int32_t _blockWeight[12];

public:
    // Number of codes: 12 x (X ranks) x (V ranks) x (P ranks).
    int32_t codeSpaceSize;
};
