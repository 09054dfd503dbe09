/*
 * Puts one planned stage through a chain of checks and returns at the first failure with the
 * reason in problem. The board is validated before the solver sees it, and ok is set only after
 * the last check, so an early return always reads as a failure.
 */
#include "StageCheck.h"

#include <chrono>
#include <cstring>
#include <mutex>

#include "puzzle/BoardValidation.h"
#include "puzzle/PathSearchModule.h"

namespace stagegen {

StageCheckResult checkStage(const Stage& stage) {
    StageCheckResult result;
    std::string reason;
    if (!puzzle::validateBoard(stage.board.data(), &reason)) {
        result.problem = "malformed board: " + reason;
        return result;
    }
    if (blockCellOf(stage.board.data()) == kGoalBlockCell) {
        result.problem = "already solved";
        return result;
    }
    result.capacity = PathSearchModule::nodeCapacityFor(stage.board.data());
    // The search gets a copy through a mutable pointer, which keeps stage.board intact for the
    // comparison with the first solution board.
    Board work = stage.board;
    const auto start = std::chrono::steady_clock::now();
    std::lock_guard<std::mutex> lock(PathSearchModule::AIMutex);
    PathSearchModule search(work.data(), kGameSearchDepth);
    result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    result.nodesStored = search.getNodesStored();
    // Tested before isSuccess so that a full store is reported under its own reason.
    if (search.isStoreFull()) {
        result.problem = "node store full";
        return result;
    }
    if (!search.isSuccess()) {
        result.problem = "no solution within " + std::to_string(kGameSearchDepth) + " moves";
        return result;
    }
    const char* first = search.getNextStep();
    if (first == nullptr || std::memcmp(first, stage.board.data(), stage.board.size()) != 0) {
        result.problem = "solution does not start at the stage board";
        return result;
    }
    // The stage board was already taken by the first getNextStep, so counting starts at 1: a
    // 3-move solution yields 4 boards.
    int boards = 1;
    while (search.getNextStep() != nullptr) {
        ++boards;
    }
    if (search.getStepCount() != stage.minMoves || boards != stage.minMoves + 1) {
        result.problem = "solver needs " + std::to_string(search.getStepCount()) + " moves, planned " +
                         std::to_string(stage.minMoves);
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace stagegen
