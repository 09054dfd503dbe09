/*
 * Checks the rules about piece classes that the puzzle code builds on: which identifiers belong to
 * a class, what cells a piece covers, where it fits, and how many pieces a board holds. Shapes and
 * fits are compared with the separately written geometry in the reference namespace. Ranges and
 * places are compared with literal tables, and piece counts with boards drawn from a known piece
 * set. The random boards come from a fixed seed, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "Reference.h"
#include "puzzle/PieceClasses.h"

namespace {

// Every identifier's shape, and where it fits, against the reference's own
// geometry: the covered cells of a piece placed at each first cell must lie
// on the board in the piece's rows and columns.
TEST(PieceClasses, ShapesAgreeWithTheReferenceForEveryIdentifierAndCell) {
    for (int id = 0; id < puzzle::kPieceIds; ++id) {
        SCOPED_TRACE(testing::Message() << "identifier " << id);
        const puzzle::PieceShape shape = puzzle::pieceShape(puzzle::classOf(id));
        const std::vector<int> expected = reference::shapeOffsets(reference::shapeOf(id));
        ASSERT_EQ(shape.cellCount, static_cast<int>(expected.size()));
        ASSERT_EQ(shape.cellCount, shape.width * shape.height);
        for (int k = 0; k < shape.cellCount; ++k) {
            EXPECT_EQ(shape.offsets[k], expected[k]);
        }
        // Identifier 0 is the empty cell and has no offsets, so the loop below would call it
        // fitting everywhere.
        if (id == 0) {
            continue;
        }
        for (int first = 0; first < puzzle::kBoardCells; ++first) {
            bool fits = true;
            for (int offset : expected) {
                // Row and column are added separately to catch wrapping: a horizontal piece at
                // cell 3 would cover 3 and 4, both valid indices, but its column comes to 4.
                const int row = first / 4 + offset / 4;
                const int column = first % 4 + offset % 4;
                fits = fits && row < 5 && column < 4;
            }
            EXPECT_EQ(puzzle::fitsAt(puzzle::classOf(id), first), fits) << "first cell " << first;
        }
    }
}

TEST(PieceClasses, IdentifierRangesAndPlacesPerClass) {
    struct Case {
        char letter;
        int first;
        int last;
        int places;
        int width;
        int height;
    };
    // Places are the possible top-left cells: a vertical piece has 4 rows by 4 columns, a
    // horizontal one 5 by 3, the block 4 by 3.
    const Case cases[] = {
        {'P', 1, 14, 20, 1, 1},
        {'V', 15, 21, 16, 1, 2},
        {'X', 22, 28, 15, 2, 1},
        {'Z', 29, 29, 12, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.letter);
        EXPECT_EQ(puzzle::firstIdOf(c.letter), c.first);
        EXPECT_EQ(puzzle::lastIdOf(c.letter), c.last);
        EXPECT_EQ(puzzle::placesOf(c.letter), c.places);
        EXPECT_EQ(puzzle::pieceShape(c.letter).width, c.width);
        EXPECT_EQ(puzzle::pieceShape(c.letter).height, c.height);
    }
    EXPECT_EQ(puzzle::firstIdOf('A'), 0);
    EXPECT_EQ(puzzle::lastIdOf('A'), 0);
    EXPECT_EQ(puzzle::firstIdOf('?'), -1);
    EXPECT_EQ(puzzle::pieceShape('?').cellCount, 0);
}

TEST(PieceClasses, CountsThePiecesOfEachClass) {
    std::mt19937 rng(11);
    const reference::PieceSet sets[] = {{4, 1, 4}, {0, 0, 14}, {2, 2, 6}, {5, 2, 0}, {0, 6, 2}};
    for (const reference::PieceSet& set : sets) {
        const reference::Board board = reference::randomBoard(set, rng);
        const puzzle::PieceCounts counts = puzzle::countPieces(board.data());
        EXPECT_EQ(counts.vertical, set.vertical) << reference::toText(board);
        EXPECT_EQ(counts.horizontal, set.horizontal) << reference::toText(board);
        EXPECT_EQ(counts.pawns, set.pawns) << reference::toText(board);
        EXPECT_EQ(counts.blocks, 1) << reference::toText(board);
        EXPECT_EQ(counts.empty, 2) << reference::toText(board);
    }
    // Cell values outside 0-29 count nowhere; a lone cell of a two-cell class
    // is no whole piece.
    const reference::Board odd = reference::fromText("15,29,29,16,15,29,29,1,30,22,22,0,0,2,3,4,5,6,7,8");
    const puzzle::PieceCounts counts = puzzle::countPieces(odd.data());
    // The counted pieces and empty cells cover 2 + 2 + 8 + 4 + 2 = 18 cells; the other two are the
    // lone 16 and the 30.
    EXPECT_EQ(counts.vertical, 1);
    EXPECT_EQ(counts.horizontal, 1);
    EXPECT_EQ(counts.pawns, 8);
    EXPECT_EQ(counts.blocks, 1);
    EXPECT_EQ(counts.empty, 2);
}

}  // namespace
