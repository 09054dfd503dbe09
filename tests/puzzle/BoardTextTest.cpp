/*
 * Exercises the path a board takes from text to a checked position, and the set that stores 64-bit
 * keys. The parser and validator cases compare whole messages, so they fix the wording, the
 * numbering and which fault is reported first when a board has several. Random boards and keys use
 * fixed seeds, so a failure can be repeated.
 */
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "Reference.h"
#include "puzzle/BoardText.h"
#include "puzzle/BoardValidation.h"
#include "puzzle/FingerprintSet.h"

namespace {

// Five rows of four cells, top row first. A piece repeats its identifier in every cell it covers,
// and the two zeros at cells 17 and 18 are empty.
const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

TEST(BoardText, ParsesAndFormatsTheStageFormat) {
    char board[20];
    std::string error;
    ASSERT_TRUE(puzzle::parseBoardText(kClassic, board, &error)) << error;
    EXPECT_EQ(board[0], 15);
    EXPECT_EQ(board[1], 29);
    EXPECT_EQ(board[19], 4);
    EXPECT_EQ(puzzle::formatBoardText(board), kClassic);
}

TEST(BoardText, RejectsWithAPreciseReason) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Fields and columns count from one: thirteen two-digit fields with their commas fill 39
    // columns, so the minus sign stands at column 40. A bad character or field is reported before
    // a wrong count: "15;29" and "15,30,29,16" are both too short, yet neither message mentions
    // that. The twenty nines do not fit in 64 bits and must still read as above 29, not wrap to a
    // small number.
    const Case cases[] = {
        {"", "the board text is empty; expected 20 identifiers separated by commas"},
        {"15,29,29", "expected 20 identifiers, found 3"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4,5", "expected 20 identifiers, found 21"},
        {"15,29,,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4", "field 3 is empty"},
        {",15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4", "field 1 is empty"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,", "field 20 is empty"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4,", "field 21 is empty"},
        {"15, 29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4",
         "unexpected a space at column 4; only digits and commas are allowed"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,-1,2,18,3,0,0,4",
         "unexpected '-' at column 40; only digits and commas are allowed"},
        {"15;29", "unexpected ';' at column 3; only digits and commas are allowed"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4\r",
         "unexpected byte 0x0d at column 54; only digits and commas are allowed"},
        {"15,30,29,16", "field 2 is above 29; identifiers run from 0 to 29"},
        {"15,99999999999999999999,29", "field 2 is above 29; identifiers run from 0 to 29"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        char board[20];
        std::string error;
        EXPECT_FALSE(puzzle::parseBoardText(c.text, board, &error));
        EXPECT_EQ(error, c.error);
    }
}

TEST(BoardValidation, AcceptsWellFormedBoards) {
    std::mt19937 rng(23);
    // In each set, twice the first two numbers plus the third is 14: for {4, 1, 4}, 2 x 5 + 4. The
    // 2x2 block and two empty cells fill the remaining six of the 20 cells.
    const reference::PieceSet sets[] = {{4, 1, 4}, {0, 0, 14}, {2, 4, 2}, {6, 0, 2}, {1, 6, 0}};
    for (int round = 0; round < 500; ++round) {
        const reference::Board board = reference::randomBoard(sets[round % 5], rng);
        std::string reason;
        ASSERT_TRUE(puzzle::validateBoard(board.data(), &reason)) << reference::toText(board) << ": " << reason;
    }
}

TEST(BoardValidation, SaysWhatIsWrong) {
    struct Case {
        const char* board;
        const char* reason;
    };
    // Placement is reported before too small a count: piece 19 covers one cell of its two, and the
    // expected reason is the bottom edge. Too large a count is reported as such, as for pawn 1.
    // Piece 22 at cells 3 and 7 has the right count, so only its position can be at fault.
    const Case cases[] = {
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,5,4", "the board has 1 empty cell; it needs exactly 2"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,0,2,18,3,0,0,4", "the board has 3 empty cells; it needs exactly 2"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,1", "piece 1 (pawn) covers 2 cells; its shape has 1"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,15",
         "piece 15 (vertical) covers 3 cells; its shape has 2"},
        {"15,29,29,22,15,29,29,22,17,1,2,18,17,3,4,18,5,0,0,6",
         "piece 22 (horizontal) at cell 3 wraps past the right edge"},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,19",
         "piece 19 (vertical) at cell 19 runs off the bottom of the board"},
        {"15,1,2,16,15,3,4,16,17,22,22,18,17,5,6,18,29,29,0,0",
         "piece 29 (2x2 block) at cell 16 runs off the bottom of the board"},
        {"15,1,2,16,15,3,4,16,17,22,22,29,17,5,6,29,7,8,0,0",
         "piece 29 (2x2 block) at cell 11 wraps past the right edge"},
        {"15,29,29,16,15,29,29,16,17,22,1,18,17,22,2,18,3,0,0,4",
         "piece 22 (horizontal) at cell 9 must cover cells 9 and 10 but cell 10 holds 1"},
        {"29,15,29,16,29,15,29,16,17,22,22,18,17,1,2,18,3,0,0,4",
         "piece 29 (2x2 block) at cell 0 must cover cells 0, 1, 4 and 5 but cell 1 holds 15"},
        {"15,1,2,16,15,3,4,16,17,22,22,18,17,5,6,18,7,0,0,8", "the board has no 2x2 block (identifier 29)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.board);
        const reference::Board board = reference::fromText(c.board);
        std::string reason;
        EXPECT_FALSE(puzzle::validateBoard(board.data(), &reason));
        EXPECT_EQ(reason, c.reason);
    }
    // Values outside 0-29 cannot come from the text format but from memory.
    reference::Board board = reference::fromText(kClassic);
    board[7] = 31;
    std::string reason;
    EXPECT_FALSE(puzzle::validateBoard(board.data(), &reason));
    EXPECT_EQ(reason, "cell 7 holds identifier 31; identifiers run from 0 to 29");
    board[7] = -3;
    // The reason pointer may be null when only the verdict is wanted.
    EXPECT_FALSE(puzzle::validateBoard(board.data(), nullptr));
}

TEST(FingerprintSet, KeepsEveryKeyAcrossGrowth) {
    // Starts tiny so that 5000 insertions force the table to grow.
    puzzle::FingerprintSet set(2);
    std::mt19937_64 rng(29);
    // The shift keeps keys below 2^60 and the low bit makes them odd. No key is therefore zero,
    // and the even number 2, looked up at the end, is certain to be absent.
    std::set<uint64_t> keys;
    while (keys.size() < 5000) keys.insert((rng() >> 4) | 1);
    for (uint64_t key : keys) ASSERT_TRUE(set.insert(key));
    // A second insertion must report a duplicate, which fails if growth lost or misplaced a key.
    for (uint64_t key : keys) ASSERT_FALSE(set.insert(key));
    EXPECT_EQ(set.size(), keys.size());
    // At most half the slots may be in use: 5000 keys need at least 10000.
    EXPECT_GE(set.slotCount(), 2 * keys.size());
    for (uint64_t key : keys) ASSERT_TRUE(set.contains(key));
    EXPECT_FALSE(set.contains(2));
}

}  // namespace
