/*
 * Turns a board into keys that ignore which piece of a class stands where. The constructor counts
 * the pieces and builds rank and weight tables; BM then scans a board once, numbers the places
 * open to each class, collects the occupied ones in bit masks and adds up the weighted ranks of
 * those masks. dcBM sends a mirrored copy through BM, while the fingerprint methods use no tables.
 */
#include "puzzle/PmBm.h"

#include "puzzle/PieceClasses.h"

namespace {

constexpr int kMasks = 4096;         // all 12-bit masks
constexpr int kWeightEntries = 792;  // the largest rank count of the domain
constexpr int16_t kUnranked = -1;    // a mask no arrangement of the counts produces

// 2^exponent as a bound on masks; a bound of 1 keeps only the empty mask when
// the exponent is 0 or below.
int maskBound(int exponent) {
    return exponent <= 0 ? 1 : 1 << exponent;
}

}  // namespace

// Members initialise in declaration order, so _xRank and _xWeight are allocated before the
// pointers into their blocks are derived from them.
PmBm::PmBm(const char* board)
    : _xRank(new int16_t[3 * kMasks]),
      _vRank(_xRank + kMasks),
      _pRank(_xRank + 2 * kMasks),
      _horizontalCount(0),
      _pawnCount(0),
      _verticalCount(0),
      _xWeight(new int32_t[2 * kWeightEntries]()),
      _vWeight(_xWeight + kWeightEntries),
      _blockWeight(),
      codeSpaceSize(0) {
    const puzzle::PieceCounts counts = puzzle::countPieces(board);
    _horizontalCount = counts.horizontal;
    _verticalCount = counts.vertical;
    _pawnCount = counts.pawns;

    const int nX = _horizontalCount;
    const int nV = _verticalCount;
    const int nP = _pawnCount;
    // A horizontal piece has at most 11 places beside the block: 3 in each row without it, plus 1
    // in each of its two rows when it touches a side.
    const int xBound = 1 << 11;
    const int vBound = maskBound(12 - 2 * nX);
    // The block and the two-cell pieces leave 16 - 2nX - 2nV cells for pawns and empties.
    const int pBound = maskBound(16 - 2 * nX - 2 * nV);
    int cX = 0;
    int cV = 0;
    int cP = 0;
    uint8_t bitCount[kMasks];
    bitCount[0] = 0;
    for (int k = 0; k < kMasks; ++k) {
        if (k > 0) {
            bitCount[k] = static_cast<uint8_t>(bitCount[k >> 1] + (k & 1));
        }
        const int bits = bitCount[k];
        _xRank[k] = kUnranked;
        _vRank[k] = kUnranked;
        _pRank[k] = kUnranked;
        // Masks come in increasing order, so a counter ranks them: with two bits set, 3, 5, 6 and
        // 9 get 0, 1, 2 and 3.
        if (bits == nX && k < xBound) {
            _xRank[k] = static_cast<int16_t>(cX++);
        }
        if (bits == nV && k < vBound) {
            _vRank[k] = static_cast<int16_t>(cV++);
        }
        if (bits == nP && k < pBound) {
            _pRank[k] = static_cast<int16_t>(cP++);
        }
    }
    for (int k = 0; k < kWeightEntries; ++k) {
        if (k < 12) {
            _blockWeight[k] = k * cP * cV * cX;
        }
        if (k < cX) {
            _xWeight[k] = k * cP * cV;
        }
        if (k < cV) {
            _vWeight[k] = k * cP;
        }
    }
    // For 1 horizontal piece, 4 vertical ones and 4 pawns this is 12 x 15 x 210 x 11 = 415800.
    codeSpaceSize = 12 * cP * cV * cX;
}

PmBm::~PmBm() {
    delete[] _xRank;
    delete[] _xWeight;
}

int32_t PmBm::BM(const char* board) const {
    int cx = -1;
    int cv = -1;
    int cp = -1;
    uint32_t mx = 0;
    uint32_t mv = 0;
    uint32_t mp = 0;
    int z = -1;
    // Indexed only after classOf gave Z, X or V, so id is within 0-29.
    bool seen[puzzle::kPieceIds] = {};
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        const int id = board[i];
        const char k = puzzle::classOf(id);
        if (k == 'Z') {
            if (!seen[id]) {
                // A block never starts in column 3, so each row counts three places: first cell 13
                // gives 10.
                z = i - puzzle::rowOf(i);
                seen[id] = true;
            }
            continue;
        }
        // Cell i is a place where a horizontal piece could start, given the block.
        if (puzzle::columnOf(i) < 3 && puzzle::classOf(board[i + 1]) < 'Z') {
            ++cx;
        }
        if (k == 'X') {
            // The piece's second cell may advance cx too, but only the first sets a bit.
            if (!seen[id]) {
                if (cx < 0 || cx >= 12) {
                    return -1;
                }
                mx += 1u << cx;
                seen[id] = true;
            }
            continue;
        }
        // A place where a vertical piece could start, given block and horizontals.
        if (puzzle::rowOf(i) < 4 && puzzle::classOf(board[i + 4]) < 'X') {
            ++cv;
        }
        if (k == 'V') {
            if (!seen[id]) {
                if (cv < 0 || cv >= 12) {
                    return -1;
                }
                mv += 1u << cv;
                seen[id] = true;
            }
            continue;
        }
        if (k < 'V') {
            ++cp;
        }
        if (k == 'P') {
            if (cp >= 12) {
                return -1;
            }
            mp += 1u << cp;
        }
    }
    // A block whose first cell is in the bottom row or the last column (only
    // on a malformed board) has no place among the 12 positions.
    if (z < 0 || z >= 12 || mx >= kMasks || mv >= kMasks || mp >= kMasks) {
        return -1;
    }
    const int xr = _xRank[mx];
    const int vr = _vRank[mv];
    const int pr = _pRank[mp];
    // Six vertical pieces without a horizontal one have 924 masks, so a rank can pass the 792
    // weights.
    if (xr < 0 || vr < 0 || pr < 0 || xr >= kWeightEntries || vr >= kWeightEntries) {
        return -1;
    }
    return pr + _vWeight[vr] + _xWeight[xr] + _blockWeight[z];
}

// Mirroring the cells lets BM find each piece's new first cell: a horizontal piece on 4 and 5
// lands on 6 and 7 and now starts at 6.
int32_t PmBm::dcBM(const char* board) const {
    char mirrored[puzzle::kBoardCells];
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        mirrored[i] = board[puzzle::mirrorCell(i)];
    }
    return BM(mirrored);
}

std::string PmBm::fingerPrint(const char* board) const {
    std::string text(puzzle::kBoardCells, ' ');
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        text[i] = puzzle::classOf(board[i]);
    }
    return text;
}

std::string PmBm::axialFingerPrint(const char* board) const {
    std::string text(puzzle::kBoardCells, ' ');
    for (int i = 0; i < puzzle::kBoardCells; ++i) {
        text[i] = puzzle::classOf(board[puzzle::mirrorCell(i)]);
    }
    return text;
}
