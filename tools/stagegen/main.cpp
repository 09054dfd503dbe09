// huarong-stagegen: explores the state spaces of the piece sets, chooses the
// 900 stages, checks each one with the game's solver and writes the stage
// database. The same seed gives the same database, byte for byte.
//
//   huarong-stagegen --out Resources/huarong.sqlite [--seed N]

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "StageCheck.h"
#include "StageDatabase.h"
#include "StagePlan.h"
#include "StateSpace.h"
#include "TraditionalOpenings.h"
#include "puzzle/PathSearchModule.h"

namespace {

using namespace stagegen;
using Clock = std::chrono::steady_clock;

// Used when no --seed is given, so plain runs repeat the same plan.
constexpr uint64_t kDefaultSeed = 20250611;

// The piece sets and how often each is drawn. All keep at most four pawns
// (at most ten moves per board) and at least two two-cell pieces, with at
// most 792 vertical ranks, so the solver's encoder sizes its node store.
struct SetChoice {
    PieceSet set;
    int weight;
};
// The first two numbers count the two-cell pieces and the third the pawns. Each row must cover 14
// cells, leaving room for the four-cell block and two empties: 4, 1, 4 gives 5 * 2 + 4 = 14, and
// 5, 1, 2 gives 6 * 2 + 2 = 14.
const SetChoice kSets[] = {
    {{4, 1, 4}, 4}, {{3, 2, 4}, 4}, {{2, 3, 4}, 3}, {{1, 4, 4}, 2}, {{0, 5, 4}, 1}, {{5, 0, 4}, 1},
    {{5, 1, 2}, 1}, {{4, 2, 2}, 1}, {{3, 3, 2}, 1}, {{2, 4, 2}, 1}, {{0, 6, 2}, 1},
};

double since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Returns the exit status for a bad command line, 2, which differs from the 1 used when planning,
// checking or writing fails.
int usage() {
    std::fprintf(stderr, "usage: huarong-stagegen --out FILE [--seed N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string out;
    uint64_t seed = kDefaultSeed;
    for (int i = 1; i < argc; ++i) {
        // An option given as the last argument has no value and falls through to usage. Otherwise
        // ++i consumes the value, so the loop does not read it as an option.
        if (std::strcmp(argv[i], "--out") == 0 && i + 1 < argc) {
            out = argv[++i];
        } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
            seed = std::strtoull(argv[++i], nullptr, 10);
        } else {
            return usage();
        }
    }
    if (out.empty()) {
        return usage();
    }
    const auto started = Clock::now();

    // Each space is held by pointer so its address stays put while the vector grows. The entries
    // of weighted point to these objects, so spaces must live as long as they are used.
    std::vector<std::unique_ptr<StateSpace>> spaces;
    std::vector<WeightedSpace> weighted;
    std::printf("piece set   positions  solvable  max moves  hardest  node capacity\n");
    for (const SetChoice& choice : kSets) {
        spaces.push_back(std::make_unique<StateSpace>(choice.set));
        const StateSpace& space = *spaces.back();
        weighted.push_back({&space, choice.weight});
        Board sample{};
        // Any goal position serves as the sample board for the capacity column; front() needs the
        // set to have at least one.
        boardFromKey(space.atDistance(0).front(), sample.data());
        std::printf("%-10s %10zu %9zu %10d %8zu %14d\n", choice.set.label().c_str(), space.positionCount(),
                    space.solvableCount(), space.maxDistance(), space.atDistance(space.maxDistance()).size(),
                    PathSearchModule::nodeCapacityFor(sample.data()));
        // Shows each row as soon as its set is explored, even when the output is buffered.
        std::fflush(stdout);
    }
    const double exploreSeconds = since(started);

    PlanSettings settings;
    settings.seed = seed;
    std::vector<Stage> stages;
    std::string error;
    if (!planStages(weighted, settings, stages, error)) {
        std::fprintf(stderr, "planning failed: %s\n", error.c_str());
        return 1;
    }

    const auto checking = Clock::now();
    std::map<std::string, int> mostNodes;
    std::map<std::string, int> stagesPerSet;
    double solveSeconds = 0.0;
    // All stages are checked before the database is written, so the first failing stage ends the
    // run without calling the writer.
    for (size_t i = 0; i < stages.size(); ++i) {
        const StageCheckResult result = checkStage(stages[i]);
        if (!result.ok) {
            std::fprintf(stderr, "stage %d (%s): %s\n", stages[i].id, boardText(stages[i].board).c_str(),
                         result.problem.c_str());
            return 1;
        }
        // Sums the seconds reported by each check, while checkSeconds below is the elapsed time of
        // the whole loop.
        solveSeconds += result.seconds;
        const std::string label = stages[i].set.label();
        // A label seen for the first time starts at zero, so the maximum needs no special case.
        mostNodes[label] = std::max(mostNodes[label], result.nodesStored);
        ++stagesPerSet[label];
        if ((i + 1) % 100 == 0) {
            std::fprintf(stderr, "checked %zu of %zu stages\n", i + 1, stages.size());
        }
    }
    const double checkSeconds = since(checking);

    if (!writeStageDatabase(out, stages, error)) {
        std::fprintf(stderr, "writing %s failed: %s\n", out.c_str(), error.c_str());
        return 1;
    }

    std::printf("\nstages per piece set (most nodes the solver stored):\n");
    // Both maps are filled in the same loop and hold the same labels, so the lookup in mostNodes
    // finds an existing entry.
    for (const auto& [label, count] : stagesPerSet) {
        std::printf("  %-10s %4d stages, %6d nodes\n", label.c_str(), count, mostNodes[label]);
    }
    std::printf("\ntraditional layouts:\n");
    for (const Stage& stage : stages) {
        if (stage.traditional) {
            std::printf("  stage %3d  %3d moves  %s\n", stage.id, stage.minMoves, stage.name.c_str());
        }
    }
    std::printf("\nmin_moves by stage:");
    for (const Stage& stage : stages) {
        // Samples stages 1, 101, 201 and so on to 901, then adds 999, the last dialable number.
        if (stage.id % 100 == 1 || stage.id == 999) {
            std::printf(" %d:%d", stage.id, stage.minMoves);
        }
    }
    std::printf("\nlast ten:");
    // The subtraction is unsigned and needs at least ten stages; a plan of 900 starts here at
    // index 890.
    for (size_t i = stages.size() - 10; i < stages.size(); ++i) {
        std::printf(" %d:%d", stages[i].id, stages[i].minMoves);
    }
    std::printf("\n\nexplore %.2f s, solve all %zu stages %.2f s (check %.2f s), total %.2f s\n", exploreSeconds,
                stages.size(), solveSeconds, checkSeconds, since(started));
    std::printf("wrote %s\n", out.c_str());
    return 0;
}
