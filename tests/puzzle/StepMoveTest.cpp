#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "Reference.h"
#include "puzzle/BoardValidation.h"
#include "puzzle/StepMove.h"

namespace {

using reference::Board;
using reference::fromText;
using Moves = std::vector<std::pair<int, int>>;

const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

Moves listMoves(const Board& board) {
    PMZB node;
    StepMove::zbFX(board.data(), &node);
    Moves moves;
    for (int j = 0; j < node.moveCount; ++j) moves.emplace_back(node.sources[j], node.targets[j]);
    return moves;
}

struct OrderCase {
    const char* name;
    const char* board;
    Moves moves;
};

const OrderCase kOrderCases[] = {
    // Four pawns around the pair 17/18: each gets the adjacent cell, then the
    // far one (pawn 1 at 13 turns the corner into 18).
    {"classic opening", kClassic, {{13, 17}, {13, 18}, {14, 17}, {14, 18}, {16, 17}, {16, 18}, {19, 17}, {19, 18}}},
    // Pawn 4 at 19 below 15 of the pair 14/15: around the corner to 14 first.
    {"pawn below the right cell of a pair",
     "15,29,29,16,15,29,29,16,17,22,22,1,17,2,0,0,3,5,6,4",
     {{11, 14}, {11, 15}, {13, 14}, {13, 15}, {18, 14}, {18, 15}, {19, 14}, {19, 15}}},
    // Vertical 15 at 0/4 above the pair 8/12: one cell down, then two.
    {"vertical above a vertical pair",
     "15,1,22,22,15,2,29,29,0,3,29,29,0,4,5,6,7,8,9,10",
     {{0, 4}, {0, 8}, {9, 8}, {9, 12}, {13, 8}, {13, 12}, {16, 8}, {16, 12}}},
    // Horizontal 22 at 0/1 left of the pair 2/3: one cell right, then two;
    // pawn 3 at 6 below 2 also reaches 3 around the corner.
    {"horizontal left of a horizontal pair",
     "22,22,0,0,1,2,3,4,15,29,29,16,15,29,29,16,5,6,7,8",
     {{0, 1}, {0, 2}, {6, 2}, {6, 3}, {7, 2}, {7, 3}}},
    // With a single empty cell to its right the horizontal piece moves one cell.
    {"horizontal beside a single empty cell",
     "22,22,0,1,2,0,3,4,15,29,29,16,15,29,29,16,5,6,7,8",
     {{0, 1}, {3, 2}, {4, 5}, {6, 2}, {6, 5}}},
    // The block moves down into the pair 13/14 and the horizontal piece under
    // the pair moves up into it; no pawn touches the pair.
    {"block above an aligned pair", "15,1,2,16,15,29,29,16,17,29,29,18,17,0,0,18,3,22,22,4", {{5, 9}, {17, 13}}},
    // The pair 14/15 is under one column of the block only.
    {"block beside a misaligned pair",
     "15,1,2,16,15,29,29,16,17,29,29,3,17,4,0,0,22,22,5,6",
     {{11, 14}, {11, 15}, {13, 14}, {13, 15}, {18, 14}, {18, 15}, {19, 14}, {19, 15}}},
    // Empty cells 6 and 9 apart: pawn 2 at 5 touches both and gets one move
    // into each, down first.
    {"pawn between two separate empty cells",
     "15,1,22,22,15,2,0,3,16,0,29,29,16,4,29,29,5,6,7,8",
     {{5, 9}, {5, 6}, {7, 6}, {13, 9}}},
};

TEST(MoveOrder, HandCheckedBoards) {
    for (const OrderCase& c : kOrderCases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(puzzle::validateBoard(fromText(c.board).data()));
        EXPECT_EQ(listMoves(fromText(c.board)), c.moves);
    }
}

// On many random boards of many piece sets: the moves are the ones a literal
// scan of the rules lists, in the same order; applied, they give exactly the
// boards one solver move away (computed from unit steps), each once.
TEST(MoveOrder, MatchesTheRulesAndTheUnitStepReference) {
    std::mt19937 rng(13);
    const reference::PieceSet sets[] = {{4, 1, 4}, {3, 2, 4},  {2, 2, 6}, {0, 0, 14}, {5, 0, 4},
                                        {1, 3, 6}, {0, 1, 12}, {6, 0, 2}, {2, 4, 2},  {3, 0, 8}};
    for (int round = 0; round < 4000; ++round) {
        const auto& set = sets[round % 10];
        const Board board =
            round % 2 == 0 ? reference::randomBoard(set, rng) : reference::randomNearGoal(set, round % 7, rng);
        const Moves moves = listMoves(board);
        ASSERT_EQ(moves, reference::literalMoves(board)) << reference::toText(board);
        std::set<Board> produced;
        for (const auto& move : moves) {
            Board child = board;
            StepMove::zb(child.data(), move.first, move.second);
            ASSERT_TRUE(produced.insert(child).second) << "duplicate move on " << reference::toText(board);
        }
        const std::vector<Board> expected = reference::children(board);
        ASSERT_EQ(produced, std::set<Board>(expected.begin(), expected.end())) << reference::toText(board);
        if (set.pawns <= 4) {
            ASSERT_LE(moves.size(), 10u) << reference::toText(board);
        }
    }
}

TEST(MoveOrder, MostMovesABoardCanHave) {
    // Six pawns around the pair 5/6: two moves each.
    const Board sixPawns = fromText("7,1,2,8,3,0,0,4,15,5,6,16,15,29,29,16,9,29,29,10");
    EXPECT_EQ(listMoves(sixPawns).size(), 12u);
    // One horizontal piece, four vertical pieces and four pawns: the pawns
    // beside the vertical pair 9/13 and the vertical piece above it reach ten,
    // the most a board with at most four pawns has.
    const Board ten = fromText("18,17,29,29,18,17,29,29,1,0,2,16,15,0,4,16,15,3,22,22");
    ASSERT_TRUE(puzzle::validateBoard(ten.data()));
    EXPECT_EQ(listMoves(ten).size(), 10u);
}

TEST(MoveApply, EmptySourceChangesNothing) {
    Board board = fromText(kClassic);
    const Board before = board;
    StepMove::zb(board.data(), 17, 13);
    EXPECT_EQ(board, before);
}

TEST(NodeStore, FullStoreRefusesAndKeepsItsNodes) {
    StepMove store(2);
    const Board board = fromText(kClassic);
    EXPECT_EQ(store.zbrd(board.data(), -1), 0);
    EXPECT_EQ(store.zbrd(board.data(), 0), 0);
    EXPECT_TRUE(store.isFull());
    EXPECT_EQ(store.zbrd(board.data(), 0), 1);
    EXPECT_EQ(store.getNodeCount(), 2);
}

TEST(NodeStore, ChildrenInMoveOrderThenTheHeadMovesOn) {
    const Board board = fromText(kClassic);
    StepMove store(16);
    ASSERT_EQ(store.zbrd(board.data(), -1), 0);
    const Moves moves = listMoves(board);
    char out[20];
    for (size_t j = 0; j < moves.size(); ++j) {
        ASSERT_EQ(store.zbcd(out), 0);
        Board expected = board;
        StepMove::zb(expected.data(), moves[j].first, moves[j].second);
        EXPECT_TRUE(std::equal(out, out + 20, expected.begin())) << "move " << j;
        if (j == 2) {
            ASSERT_EQ(store.zbrd(out, 0), 0);  // keep the third child
        }
    }
    EXPECT_EQ(store.getHead(), 0);
    EXPECT_EQ(store.zbcd(out), 1);  // list used up: the head moves on
    EXPECT_EQ(store.getHead(), 1);
    EXPECT_EQ(store.getCursor(), 0);
    EXPECT_EQ(store.getParent(1), 0);
    EXPECT_EQ(store.getMoveIndex(1), 2);
}

TEST(NodeStore, NodeWithoutMovesIsPassedAfterOneCall) {
    // No empty cell at all: nothing can move.
    const Board full = fromText("29,29,15,16,29,29,15,16,17,18,19,20,17,18,19,20,1,2,3,4");
    ASSERT_TRUE(listMoves(full).empty());
    StepMove store(4);
    store.zbrd(full.data(), -1);
    char out[20];
    EXPECT_EQ(store.zbcd(out), 1);
    EXPECT_EQ(store.getHead(), 1);
}

// Expands a store breadth-first without a visited set and looks, node by node,
// at which pieces its children moved.
TEST(NodeStore, SamePieceIsNotMovedAgainExceptBelowTheStart) {
    const Board board = fromText(kClassic);
    StepMove store(4096);
    store.zbrd(board.data(), -1);
    std::vector<int> depthOf{0};
    char out[20];
    int checkedDeep = 0;
    int repeatedBelowStart = 0;
    while (store.getHead() < store.getNodeCount() && store.getNodeCount() < 2000) {
        const int head = store.getHead();
        const PMZB& node = store.getNode(head);
        // The piece that produced this node, found in its parent's board.
        int mover = 0;
        if (head != 0) {
            const PMZB& parent = store.getNode(store.getParent(head));
            mover = parent.board[static_cast<int>(parent.sources[store.getMoveIndex(head)])];
        }
        std::multiset<int> offered;
        while (store.getHead() == head) {
            const int cursor = store.getCursor();
            if (store.zbcd(out) == 0) {
                offered.insert(node.board[static_cast<int>(node.sources[cursor])]);
                store.zbrd(out, 0);
                depthOf.push_back(depthOf[head] + 1);
            }
        }
        if (depthOf[head] >= 2) {
            ++checkedDeep;
            EXPECT_EQ(offered.count(mover), 0u) << "node " << head << " moved piece " << mover << " again";
        } else if (depthOf[head] == 1 && offered.count(mover) > 0) {
            ++repeatedBelowStart;
        }
    }
    EXPECT_GT(checkedDeep, 100);
    // The start's children may move the same piece again (pawn 3 back and on).
    EXPECT_GT(repeatedBelowStart, 0);
}

}  // namespace
