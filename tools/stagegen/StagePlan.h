#pragma once
// Chooses the 900 stages from the explored state spaces.
//
// The stage numbers are the dialable ones, 1 to 999 without those ending in
// 0, in increasing order. Difficulty is the solver distance (min_moves) and
// never decreases from one stage to the next:
//  - the last `finalHardest` stages are the hardest positions of the deepest
//    piece set, hardest last;
//  - the stages before them follow a power curve from `firstMoves` up to one
//    below the easiest of those, so each distance gets a run of stages, the
//    runs getting shorter towards the top; where a distance has fewer
//    positions left than its run, the rest moves down to the next distance;
//  - each stage of a run draws its piece set by weight among the sets that
//    still have positions at that distance, then the position among a few
//    random candidates of that set, preferring the block far from the exit;
//  - the traditional layouts take a place in the run of their own distance.
// No position is used twice, up to same-class exchanges and mirroring.

#include <cstdint>
#include <string>
#include <vector>

#include "ClassBoard.h"
#include "PuzzleMoves.h"
#include "StateSpace.h"

namespace stagegen {

struct Stage {
    int id = 0;
    std::string name;
    int minMoves = 0;
    Board board{};
    PieceSet set;
    bool traditional = false;
};

struct WeightedSpace {
    const StateSpace* space = nullptr;
    int weight = 1;
};

struct PlanSettings {
    uint64_t seed = 0;
    int firstMoves = 2;
    double curvePower = 1.1;
    int finalHardest = 10;
    int candidatesPerPick = 8;
};

// The dialable stage numbers in increasing order (900 of them).
std::vector<int> dialableStageIds();

// Builds the plan; on failure returns false with a reason in error.
bool planStages(const std::vector<WeightedSpace>& spaces, const PlanSettings& settings, std::vector<Stage>& stages,
                std::string& error);

// The board text stored in the database: 20 decimal identifiers, 19 commas.
std::string boardText(const Board& board);

}  // namespace stagegen
