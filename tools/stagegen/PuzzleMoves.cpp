/*
 * Expands a board by one move: StepMove lists source and target pairs, and each is applied to its
 * own copy, leaving board unchanged.
 */
#include "PuzzleMoves.h"

#include <cstring>

#include "puzzle/StepMove.h"

namespace stagegen {

int listChildren(const char* board, std::vector<Board>& children) {
    PMZB node;
    StepMove::zbFX(board, &node);
    for (int j = 0; j < node.moveCount; ++j) {
        Board child;
        std::memcpy(child.data(), board, child.size());
        StepMove::zb(child.data(), node.sources[j], node.targets[j]);
        children.push_back(child);
    }
    return node.moveCount;
}

}  // namespace stagegen
