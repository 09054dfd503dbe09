// The shipped stage database, read the way the game reads it: every
// dialable stage loads through the store's loading function and the game's
// own solver (depth 200) solves it in exactly its min_moves without filling
// its node store; difficulty rises; no two stages are the same position.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <vector>

#include "../utils/TempDir.h"
#include "Utils/SqliteWrapper.h"
#include "Utils/StageStore.h"
#include "engine/files/FileUtils.h"
#include "puzzle/BoardValidation.h"
#include "puzzle/Fingerprint.h"
#include "puzzle/PathSearchModule.h"
#include "puzzle/PieceClasses.h"

namespace {

// The loading function takes a description of its caller; these tests pass the play scene's.
const StoreCaller kCaller{"Classes/MainScene", "void MainScene::_loadGame()"};

// Puts a copy of Resources/huarong.sqlite into a temporary writable
// directory, as start-up does, before the store first opens it.
void useShippedDatabase() {
    // Static, so the directory outlives the single test: the shared database connection goes on
    // using the file in it across the whole suite.
    static TempDir dir;
    // The initialiser runs once per process, at the first SetUp. Running it again would throw,
    // since copy_file refuses an existing target; later tests only recheck the stored result.
    static bool ready = [] {
        // The environment variable takes precedence over the path compiled in.
        const char* root = std::getenv("HUARONG_SOURCE_ROOT");
        const std::filesystem::path shipped =
            std::filesystem::path(root != nullptr ? root : HUARONG_DEFAULT_SOURCE_ROOT) / "Resources" /
            "huarong.sqlite";
        std::filesystem::copy_file(shipped, dir.path() + "huarong.sqlite");
        return engine::FileUtils::getInstance()->setWritableDir(dir.path());
    }();
    // A fatal failure here ends SetUp, and the test framework then skips the test body, so no test
    // queries a database that was not put in place.
    ASSERT_TRUE(ready);
}

// Returns the data rows as text through the shared connection. A failed query adds a test failure
// and gives an empty result, so callers must not index rows without checking that there are some.
std::vector<std::vector<std::string>> query(const std::string& sql) {
    char** table = nullptr;
    int rows = 0;
    int cols = 0;
    std::vector<std::vector<std::string>> result;
    if (!SqliteWrapper::getInstance()->execSelectSQL(sql.c_str(), &table, &rows, &cols)) {
        ADD_FAILURE() << "query failed: " << sql;
        return result;
    }
    // Row 0 of the flat table holds the column names, so data starts at row 1, at index cols.
    for (int r = 1; r <= rows; ++r) {
        std::vector<std::string> row;
        for (int c = 0; c < cols; ++c) {
            const char* value = table[r * cols + c];
            row.push_back(value != nullptr ? value : "NULL");
        }
        result.push_back(row);
    }
    SqliteWrapper::getInstance()->freeDBResult(&table);
    return result;
}

// The numbers 1 to 999 without the multiples of ten: 999 less 99 leaves 900, in ascending order.
std::vector<int> dialableNumbers() {
    std::vector<int> ids;
    for (int id = 1; id <= 999; ++id) {
        if (id % 10 != 0) {
            ids.push_back(id);
        }
    }
    return ids;
}

// min_moves of every stage, by id.
std::map<int, int> minMoves() {
    std::map<int, int> moves;
    for (const auto& row : query("select id, min_moves from tbl_stages")) {
        moves[std::atoi(row[0].c_str())] = std::atoi(row[1].c_str());
    }
    return moves;
}

// Describes which pieces a board has, ignoring where they stand. Upright and flat pieces cover two
// cells each, so their cell counts are halved; single-cell pieces count as they are.
// VZZVVZZVVXXVVPPVPAAP has 8 V, 2 X and 4 P cells and gives "4V 1H 4P". A class that is absent
// counts as 0.
std::string pieceSetOf(const char* board) {
    std::map<char, int> cells;
    for (int i = 0; i < 20; ++i) {
        ++cells[puzzle::classOf(board[i])];
    }
    return std::to_string(cells['V'] / 2) + "V " + std::to_string(cells['X'] / 2) + "H " + std::to_string(cells['P']) +
           "P";
}

class ShippedStages : public ::testing::Test {
protected:
    void SetUp() override { useShippedDatabase(); }
};

}  // namespace

TEST_F(ShippedStages, HoldEveryDialableNumberAndNoOther) {
    std::vector<int> ids;
    for (const auto& row : query("select id from tbl_stages order by id")) {
        ids.push_back(std::atoi(row[0].c_str()));
    }
    // Both lists ascend, so this one comparison catches a missing number, an extra one and a
    // duplicate.
    EXPECT_EQ(ids, dialableNumbers());
}

TEST_F(ShippedStages, RecordTableHoldsOnlyTheCounterRow) {
    EXPECT_EQ(query("select id, steps, time, clear_times from tbl_records"),
              (std::vector<std::vector<std::string>>{{"0", "0", "0", "0"}}));
}

TEST_F(ShippedStages, EveryStageIsSolvedInItsMinMoves) {
    const std::map<int, int> moves = minMoves();
    double solveSeconds = 0.0;
    int largestStore = 0;
    for (int id : dialableNumbers()) {
        char board[20];
        // Starts at a value that the goal check below rejects, so a load that leaves it unset
        // can't pass.
        int goal = -1;
        loadStage(id, board, &goal, kCaller);
        std::string reason;
        // The board is validated before it reaches the solver, so a malformed stage is reported
        // with its reason and not as a failed search.
        ASSERT_TRUE(puzzle::validateBoard(board, &reason)) << "stage " << id << ": " << reason;
        // On a board four cells wide, 13 is row 3, column 1 counting from 0. A two-by-two block
        // with its upper left cell there also covers 14, 17 and 18.
        ASSERT_EQ(goal, 13) << "stage " << id;
        // Already solved: the block covers cells 17 and 18.
        ASSERT_FALSE(board[17] == puzzle::kBlockId && board[18] == puzzle::kBlockId) << "stage " << id;
        char work[20];
        std::copy(board, board + 20, work);
        const auto start = std::chrono::steady_clock::now();
        // Held until the end of the iteration, so it covers both the search and the reading of its
        // results. The constructor does the whole search, which is why the clock is read right
        // after it.
        std::lock_guard<std::mutex> lock(PathSearchModule::AIMutex);
        PathSearchModule search(work, 200);
        solveSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        ASSERT_TRUE(search.isSuccess()) << "stage " << id;
        ASSERT_FALSE(search.isStoreFull()) << "stage " << id;
        // at() throws for a stage without a min_moves row, where operator[] would quietly insert
        // 0.
        ASSERT_EQ(search.getStepCount(), moves.at(id)) << "stage " << id;
        largestStore = std::max(largestStore, search.getNodesStored());
    }
    std::printf("solved 900 stages in %.2f s; largest node store %d\n", solveSeconds, largestStore);
}

TEST_F(ShippedStages, DifficultyNeverDrops) {
    const std::map<int, int> moves = minMoves();
    ASSERT_EQ(moves.size(), 900u);
    EXPECT_GE(moves.at(1), 1);
    EXPECT_LE(moves.at(1), 3);
    int previous = 0;
    // The map iterates in id order, so each stage is compared with the one before it; 11 follows
    // 9, since 10 doesn't exist. Equal counts are allowed.
    for (const auto& [id, count] : moves) {
        EXPECT_GE(count, previous) << "stage " << id;
        previous = count;
    }
    EXPECT_GE(moves.at(999), 100);
}

TEST_F(ShippedStages, AreDistinctVariedAndIncludeTheClassicOpening) {
    std::set<uint64_t> positions;
    std::set<std::string> pieceSets;
    std::map<std::string, int> movesByLayout;
    const std::map<int, int> moves = minMoves();
    for (int id : dialableNumbers()) {
        char board[20];
        int goal = 0;
        loadStage(id, board, &goal, kCaller);
        const uint64_t key = puzzle::packFingerprint(board);
        // insert reports false when the key is already there. The canonical form is what decides
        // whether two stages repeat each other, while the message and the layout map use the board
        // as it stands.
        EXPECT_TRUE(positions.insert(puzzle::canonicalFingerprint(key)).second)
            << "stage " << id << " repeats " << puzzle::unpackFingerprint(key);
        pieceSets.insert(pieceSetOf(board));
        movesByLayout[puzzle::unpackFingerprint(key)] = moves.at(id);
    }
    EXPECT_GE(pieceSets.size(), 4u);
    // Five rows of four letters, top row first, with A for an empty cell. The lookup needs this
    // exact orientation, as the map is keyed by plain fingerprints.
    const auto classic = movesByLayout.find("VZZVVZZVVXXVVPPVPAAP");
    ASSERT_NE(classic, movesByLayout.end());
    EXPECT_EQ(classic->second, 81);
}
