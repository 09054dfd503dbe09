#pragma once
// Checks a planned stage the way the game will meet it: a well-formed board
// that is not already solved, solved by the game's own PathSearchModule with
// depth 200 without its node store filling up, in exactly min_moves moves.

#include <string>

#include "StagePlan.h"

namespace stagegen {

struct StageCheckResult {
    bool ok = false;
    std::string problem;  // why not, when !ok
    int nodesStored = 0;
    int capacity = 0;
    double seconds = 0.0;
};

// The solver's depth limit in the game.
constexpr int kGameSearchDepth = 200;

StageCheckResult checkStage(const Stage& stage);

}  // namespace stagegen
