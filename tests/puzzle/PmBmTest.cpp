#include <gtest/gtest.h>

#include <map>
#include <random>
#include <utility>

#include "Reference.h"
#include "puzzle/BoardLanes.h"
#include "puzzle/Fingerprint.h"
#include "puzzle/PmBm.h"
#include "puzzle/StepMove.h"

namespace {

using reference::Board;
using reference::fromText;

// V15 Z Z V16 / V15 Z Z V16 / V17 X22 X22 V18 / V17 P1 P2 V18 / P3 . . P4
const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

// Rank of a mask among masks with the same number of bits, by the
// combinatorial number system: sum of binomial(position, j) over the set
// bits, j counting them from 1.
int combinatorialRank(unsigned mask) {
    auto binomial = [](int n, int k) {
        if (k > n)
            return 0;
        long long r = 1;
        for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
        return static_cast<int>(r);
    };
    int rank = 0;
    int j = 0;
    for (int position = 0; position < 12; ++position) {
        if (mask & (1u << position))
            rank += binomial(position, ++j);
    }
    return rank;
}

TEST(PmBmCodeSpace, SizesFollowThePieceCounts) {
    // One horizontal, four vertical, four pawns: 12 x 15 x 210 x 11.
    EXPECT_EQ(PmBm(fromText(kClassic).data()).codeSpaceSize, 12 * 15 * 210 * 11);
    // Two horizontal, three vertical, four pawns: 12 x 15 x 56 x 55.
    const Board twoHorizontal = fromText("15,29,29,16,15,29,29,16,17,22,22,1,17,23,23,2,3,0,0,4");
    EXPECT_EQ(PmBm(twoHorizontal.data()).codeSpaceSize, 12 * 15 * 56 * 55);
}

TEST(PmBmCodes, ClassicLayoutByHand) {
    const Board board = fromText(kClassic);
    PmBm encoder(board.data());
    EXPECT_EQ(encoder.fingerPrint(board.data()), "VZZVVZZVVXXVVPPVPAAP");
    EXPECT_EQ(encoder.axialFingerPrint(board.data()), "VZZVVZZVVXXVVPPVPAAP");
    // Block position 1, masks mx = 2, mv = 51, mp = 39; weights 15 x 210 x 11
    // for the block, 15 x 210 for X ranks, 15 for V ranks.
    const int expected =
        combinatorialRank(39) + 15 * combinatorialRank(51) + 15 * 210 * combinatorialRank(2) + 15 * 210 * 11 * 1;
    EXPECT_EQ(expected, 37940);
    EXPECT_EQ(encoder.BM(board.data()), expected);
    EXPECT_EQ(encoder.dcBM(board.data()), expected);  // symmetric layout
}

TEST(PmBmCodes, SameClassSwapsShareKeys) {
    const Board board = fromText(kClassic);
    Board swapped = board;
    for (char& cell : swapped) {
        if (cell == 15)
            cell = 18;
        else if (cell == 18)
            cell = 15;
        else if (cell == 1)
            cell = 4;
        else if (cell == 4)
            cell = 1;
    }
    PmBm encoder(board.data());
    EXPECT_EQ(encoder.fingerPrint(swapped.data()), encoder.fingerPrint(board.data()));
    EXPECT_EQ(encoder.BM(swapped.data()), encoder.BM(board.data()));
    EXPECT_EQ(encoder.dcBM(swapped.data()), encoder.dcBM(board.data()));
}

TEST(PmBmCodes, BlockOneColumnRightRaisesItsPosition) {
    // The block's position is the most significant digit of the code.
    const Board left = fromText("29,29,15,16,29,29,15,16,17,22,22,18,17,1,2,18,3,0,0,4");
    const Board right = fromText("15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4");
    PmBm encoder(left.data());
    const int perPosition = encoder.codeSpaceSize / 12;
    EXPECT_EQ(encoder.BM(left.data()) / perPosition, 0);
    EXPECT_EQ(encoder.BM(right.data()) / perPosition, 1);
}

// On random boards of several piece sets: codes lie in the code space, equal
// fingerprints give equal codes and different fingerprints different codes,
// and mirror keys are the keys of the mirror. With three horizontal pieces
// some placements fall outside the encoder's domain and get -1 instead.
TEST(PmBmCodes, CodesAreExactAndMirrorKeysAgreeOnRandomBoards) {
    std::mt19937 rng(3);
    const reference::PieceSet sets[] = {{4, 1, 4}, {3, 2, 4}, {2, 2, 6}, {1, 1, 10}, {5, 0, 4}, {0, 2, 10}, {2, 3, 4}};
    for (const auto& set : sets) {
        SCOPED_TRACE(testing::Message() << "set V" << set.vertical << " X" << set.horizontal << " P" << set.pawns);
        const Board first = reference::randomBoard(set, rng);
        PmBm encoder(first.data());
        std::map<std::string, int> codeOf;
        std::map<int, std::string> fingerprintOf;
        for (int round = 0; round < 3000; ++round) {
            const Board board = reference::randomBoard(set, rng);
            const Board mirror = reference::mirrored(board);
            const std::string text = encoder.fingerPrint(board.data());
            const int code = encoder.BM(board.data());
            ASSERT_EQ(text, reference::classText(board));
            if (code < 0 && set.horizontal >= 3) {
                continue;
            }
            ASSERT_GE(code, 0) << reference::toText(board);
            ASSERT_LT(code, encoder.codeSpaceSize);
            ASSERT_EQ(encoder.axialFingerPrint(board.data()), encoder.fingerPrint(mirror.data()));
            ASSERT_EQ(encoder.dcBM(board.data()), encoder.BM(mirror.data()));
            const auto known = codeOf.emplace(text, code);
            ASSERT_EQ(known.first->second, code) << "one fingerprint, two codes";
            const auto owner = fingerprintOf.emplace(code, text);
            ASSERT_EQ(owner.first->second, text) << "two fingerprints share code " << code;
        }
    }
}

TEST(PmBmCodes, OutsideTheDomainRefusesToEncode) {
    // Fourteen pawns and the block: the pawn masks do not fit 12 bits.
    const Board pawns = fromText("1,29,29,2,3,29,29,4,5,6,7,8,9,10,11,12,13,0,0,14");
    PmBm encoder(pawns.data());
    EXPECT_EQ(encoder.BM(pawns.data()), -1);
    EXPECT_EQ(encoder.fingerPrint(pawns.data()), "PZZPPZZPPPPPPPPPPAAP");
    // A lone block cell in the bottom row has no block position.
    Board lone{};
    lone[18] = 29;
    EXPECT_EQ(PmBm(lone.data()).BM(lone.data()), -1);
}

TEST(Fingerprints, PackedKeysMatchTheTextAndFollowMoves) {
    std::mt19937 rng(5);
    const reference::PieceSet sets[] = {{4, 1, 4}, {2, 2, 6}, {0, 0, 14}, {3, 2, 4}};
    for (int round = 0; round < 400; ++round) {
        const Board board = reference::randomBoard(sets[round % 4], rng);
        PmBm encoder(board.data());
        const uint64_t key = puzzle::packFingerprint(board.data());
        const uint64_t mirrorKey = puzzle::mirrorPackedFingerprint(key);
        ASSERT_EQ(puzzle::unpackFingerprint(key), encoder.fingerPrint(board.data()));
        ASSERT_EQ(puzzle::unpackFingerprint(mirrorKey), encoder.axialFingerPrint(board.data()));
        ASSERT_EQ(puzzle::canonicalFingerprint(mirrorKey), puzzle::canonicalFingerprint(key));
        // The solver's key update: a move flips the codes of the piece's
        // source and target cells between the piece's class and empty.
        PMZB node;
        StepMove::zbFX(board.data(), &node);
        for (int j = 0; j < node.moveCount; ++j) {
            const int source = node.sources[j];
            const int target = node.targets[j];
            Board child = board;
            StepMove::zb(child.data(), source, target);
            const int pieceClass = puzzle::lanes::classIndexOfCell(board[source]);
            const puzzle::lanes::MoveFlips& from = puzzle::lanes::kMoveFlips.of[pieceClass][source];
            const puzzle::lanes::MoveFlips& to = puzzle::lanes::kMoveFlips.of[pieceClass][target];
            ASSERT_EQ(key ^ from.key ^ to.key, puzzle::packFingerprint(child.data()));
            ASSERT_EQ(mirrorKey ^ from.mirrorKey ^ to.mirrorKey,
                      puzzle::mirrorPackedFingerprint(puzzle::packFingerprint(child.data())));
        }
    }
}

}  // namespace
