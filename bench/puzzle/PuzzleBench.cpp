// Benchmarks of the solver and the encoder. Besides time, each search case
// reports the moves of its solution, the nodes stored, the bytes of node
// store those nodes occupy, and the process's peak resident memory so far
// (ru_maxrss covers the whole run, so read it from a run of one case, e.g.
// --benchmark_filter=BM_SolveClassic).
//
//   build/bench/puzzle/puzzle_bench --benchmark_repetitions=10
//       --benchmark_report_aggregates_only=true

#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstring>

#include "puzzle/BoardText.h"
#include "puzzle/Fingerprint.h"
#include "puzzle/PathSearchModule.h"
#include "puzzle/PmBm.h"
#include "puzzle/StepMove.h"

namespace {

struct Layout {
    const char* text;
    char board[20];
};

Layout layout(const char* text) {
    Layout l{text, {}};
    if (!puzzle::parseBoardText(text, l.board)) {
        std::abort();
    }
    return l;
}

// V Z Z V / V Z Z V / V X X V / V P P V / P . . P: 81 moves.
const Layout kClassic = layout("15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4");
// V Z Z . / V Z Z P / V X X V / V . V V / P P V P: the position of the classic
// opening's component farthest from the goal, 93 moves.
const Layout kHard = layout("15,29,29,0,15,29,29,4,18,22,22,16,18,0,17,16,3,1,17,2");
// V X X V / V P P V / V Z Z V / V Z Z V / P . . P: the block one move above the goal.
const Layout kOneMove = layout("15,22,22,16,15,1,2,16,17,29,29,18,17,29,29,18,3,0,0,4");

double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void solveLayout(benchmark::State& state, const Layout& l) {
    int moves = 0;
    int nodes = 0;
    for (auto _ : state) {
        char board[20];
        std::memcpy(board, l.board, sizeof board);
        PathSearchModule search(board, 200);
        moves = search.getStepCount();
        nodes = search.getNodesStored();
        benchmark::DoNotOptimize(search.isSuccess());
    }
    state.counters["moves"] = moves;
    state.counters["nodes_stored"] = nodes;
    // Each node is a record plus its parent and move index.
    state.counters["store_KiB_used"] = nodes * (sizeof(PMZB) + 2 * sizeof(int32_t)) / 1024.0;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
}

void BM_SolveClassic(benchmark::State& state) {
    solveLayout(state, kClassic);
}
void BM_SolveHard(benchmark::State& state) {
    solveLayout(state, kHard);
}
void BM_SolveOneMove(benchmark::State& state) {
    solveLayout(state, kOneMove);
}

void BM_EncoderConstruction(benchmark::State& state) {
    for (auto _ : state) {
        PmBm encoder(kClassic.board);
        benchmark::DoNotOptimize(encoder.codeSpaceSize);
    }
}

void BM_FingerprintText(benchmark::State& state) {
    PmBm encoder(kClassic.board);
    for (auto _ : state) {
        std::string text = encoder.fingerPrint(kClassic.board);
        benchmark::DoNotOptimize(text.data());
    }
}

void BM_FingerprintPackedCanonical(benchmark::State& state) {
    char board[20];
    std::memcpy(board, kClassic.board, sizeof board);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board);
        uint64_t key = puzzle::canonicalFingerprint(puzzle::packFingerprint(board));
        benchmark::DoNotOptimize(key);
    }
}

void BM_NumericCode(benchmark::State& state) {
    PmBm encoder(kClassic.board);
    char board[20];
    std::memcpy(board, kClassic.board, sizeof board);
    for (auto _ : state) {
        benchmark::DoNotOptimize(board);
        benchmark::DoNotOptimize(encoder.BM(board));
    }
}

}  // namespace

BENCHMARK(BM_SolveClassic)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveHard)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveOneMove)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EncoderConstruction)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FingerprintText);
BENCHMARK(BM_FingerprintPackedCanonical);
BENCHMARK(BM_NumericCode);

BENCHMARK_MAIN();
