// The stage and record store against a real SQLite file in a temporary
// writable directory: statement texts, stage loading with its board-text
// rules and assertions, the record statements in their order.

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "TempDir.h"
#include "Utils/SqliteWrapper.h"
#include "Utils/StageStore.h"
#include "engine/files/FileUtils.h"

namespace {

const StoreCaller kLoadCaller{"Classes/MainScene", "void MainScene::_loadGame()"};
const StoreCaller kVictoryCaller{"Classes/MainScene", "void MainScene::_onGameVictory()"};

// Every test process gets its own writable directory before the store first
// opens its file there.
TempDir& writableDir() {
    static TempDir dir;
    static bool set = engine::FileUtils::getInstance()->setWritableDir(dir.path());
    (void)set;
    // The store never creates its file; an empty one is an empty database.
    static bool made = static_cast<bool>(std::ofstream(dir.path() + "huarong.sqlite"));
    (void)made;
    return dir;
}

void exec(const std::string& sql) {
    ASSERT_TRUE(SqliteWrapper::getInstance()->execUpdateSql(sql.c_str())) << sql;
}

// Rows of a query as "a|b|c" lines, SQL NULL as "NULL".
std::vector<std::string> rows(const std::string& sql) {
    char** table = nullptr;
    int rowCount = 0;
    int colCount = 0;
    std::vector<std::string> lines;
    if (!SqliteWrapper::getInstance()->execSelectSQL(sql.c_str(), &table, &rowCount, &colCount)) {
        lines.push_back("query failed");
        return lines;
    }
    for (int r = 1; r <= rowCount; ++r) {
        std::string line;
        for (int c = 0; c < colCount; ++c) {
            const char* value = table[r * colCount + c];
            line += (c > 0 ? "|" : "") + std::string(value != nullptr ? value : "NULL");
        }
        lines.push_back(line);
    }
    SqliteWrapper::getInstance()->freeDBResult(&table);
    return lines;
}

// The shipped schema, fresh for each test, with a log of every change made
// to tbl_records in the order the statements ran.
class StoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        writableDir();
        // The test's own files need no protection against power loss.
        exec("pragma synchronous=off; pragma journal_mode=memory;");
        exec(
            "drop table if exists tbl_stages; drop table if exists tbl_records; drop table if exists change_log;"
            "create table tbl_stages (id INTEGER PRIMARY KEY, name TEXT, min_moves INTEGER, board TEXT, goal INTEGER);"
            "create table tbl_records (id INTEGER PRIMARY KEY, steps INTEGER, time INTEGER, clear_times INTEGER);"
            "insert into tbl_records values (0, 0, 0, 0);");
        exec(
            "create table change_log (seq INTEGER PRIMARY KEY AUTOINCREMENT, what TEXT);"
            "create trigger log_insert after insert on tbl_records begin insert into change_log (what) values "
            "('insert ' || new.id || ' ' || new.steps || ' ' || new.time || ' ' || new.clear_times); end;"
            "create trigger log_time after update of time on tbl_records begin insert into change_log (what) values "
            "('time ' || new.id || ' ' || new.time); end;"
            "create trigger log_steps after update of steps on tbl_records begin insert into change_log (what) "
            "values ('steps ' || new.id || ' ' || new.steps); end;"
            "create trigger log_clears after update of clear_times on tbl_records begin insert into change_log "
            "(what) values ('clears ' || new.id || ' ' || new.clear_times); end;");
    }

    std::vector<std::string> changes() {
        std::vector<std::string> log = rows("select what from change_log order by seq");
        exec("delete from change_log");
        return log;
    }

    void addStage(int id, const std::string& board, const char* goal = "13") {
        exec("insert into tbl_stages values (" + std::to_string(id) + ", 'n', 5, '" + board + "', " + goal + ")");
    }
};

const char* const kClassic = "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4";

}  // namespace

TEST(StoreStatements, AreFixedFragmentsAndPlainDecimals) {
    EXPECT_EQ(storesql::selectStage(101), "select * from tbl_stages where id=101");
    EXPECT_EQ(storesql::selectStage(7), "select * from tbl_stages where id=7");
    EXPECT_EQ(storesql::selectRecord(999), "select * from tbl_records where id=999");
    EXPECT_EQ(storesql::insertRecord(12, 81, 305), "insert into tbl_records values (12,81,305,1)");
    EXPECT_EQ(storesql::raiseClearTimes(0), "update tbl_records set clear_times=clear_times+1 where id=0");
    EXPECT_EQ(storesql::raiseClearTimes(12), "update tbl_records set clear_times=clear_times+1 where id=12");
    EXPECT_EQ(storesql::updateTime(12, 59), "update tbl_records set time=59 where id=12");
    EXPECT_EQ(storesql::updateSteps(12, 80), "update tbl_records set steps=80 where id=12");
    EXPECT_EQ(storesql::selectClearedCount(), "select clear_times from tbl_records where id=0");
}

TEST(StageBoardText, FollowsTheStoreRules) {
    struct Case {
        const char* text;
        int commas;
        std::vector<int> cells;  // expected cells when commas is 19
    };
    const Case cases[] = {
        {kClassic, 19, {15, 29, 29, 16, 15, 29, 29, 16, 17, 22, 22, 18, 17, 1, 2, 18, 3, 0, 0, 4}},
        // Empty fields and leading zeros are plain values.
        {",,,,,,,,,,,,,,,,,,,", 19, std::vector<int>(20, 0)},
        {"007,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,2", 19, {7, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 2}},
        // Values go into the 8-bit cells as they are; other characters are
        // not part of the format and give wrong values, not an error: each
        // counts as the digit c - '0' (' ' is -16, '\t' -39, 'x' 72).
        {"300,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1", 19, {44, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                           1,  1, 1, 1, 1, 1, 1, 1, 1, 1}},
        {"2 9,\t5,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,1,x", 19, {49, 127, 1, 1, 1, 1, 1, 1, 1, 1,
                                                             1,  1,   1, 1, 1, 1, 1, 1, 1, 72}},
        {"1,2,3", 2, {}},
        {"", 0, {}},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0", 18, {}},
        {"15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4,5", 20, {}},
    };
    for (const Case& c : cases) {
        char board[20];
        std::memset(board, 99, sizeof board);
        EXPECT_EQ(parseStageBoardText(c.text, board), c.commas) << c.text;
        if (c.commas == 19) {
            EXPECT_EQ(std::vector<int>(board, board + 20), c.cells) << c.text;
        }
    }
}

TEST(StageBoardText, ManyCommasStayInsideTheBoard) {
    struct Guarded {
        char board[20];
        char after[16];
    } guarded;
    std::memset(&guarded, 7, sizeof guarded);
    const std::string text(40, ',');
    EXPECT_EQ(parseStageBoardText(text.c_str(), guarded.board), 40);
    EXPECT_EQ(std::string(guarded.after, sizeof guarded.after), std::string(16, 7));
    // A run of digits far beyond any integer wraps instead of overflowing.
    const std::string digits(200, '9');
    EXPECT_EQ(parseStageBoardText(digits.c_str(), guarded.board), 0);
}

TEST_F(StoreTest, LoadsTheStageRowByNumber) {
    addStage(101, kClassic);
    addStage(11, "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0", "7");
    char board[20];
    int goal = -1;
    loadStage(101, board, &goal, kLoadCaller);
    EXPECT_EQ(goal, 13);
    EXPECT_EQ(std::string(board, 20),
              std::string("\x0f\x1d\x1d\x10\x0f\x1d\x1d\x10\x11\x16\x16\x12\x11\x01\x02\x12\x03\x00\x00\x04", 20));
    loadStage(11, board, &goal, kLoadCaller);
    EXPECT_EQ(goal, 7);
}

TEST_F(StoreTest, GoalCellHasAtoiSemantics) {
    const struct {
        const char* goal;
        int expected;
    } cases[] = {{"'13'", 13}, {"'13abc'", 13}, {"' 9'", 9}, {"'abc'", 0}, {"NULL", 0}, {"12.7", 12}};
    int id = 1;
    for (const auto& c : cases) {
        addStage(id, kClassic, c.goal);
        char board[20];
        int goal = -1;
        loadStage(id, board, &goal, kLoadCaller);
        EXPECT_EQ(goal, c.expected) << c.goal;
        ++id;
    }
}

// The child of a death test runs the test again in a fresh process (with its
// own database), rather than sharing the parent's open connection.
class StoreDeathTest : public StoreTest {
protected:
    void SetUp() override {
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        StoreTest::SetUp();
    }
};

TEST_F(StoreDeathTest, BoardTextWithoutNineteenCommasEndsTheProgram) {
    addStage(1, "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0");
    addStage(2, "15,29,29,16,15,29,29,16,17,22,22,18,17,1,2,18,3,0,0,4,5");
    exec("insert into tbl_stages values (3, 'n', 5, NULL, 13)");
    char board[20];
    int goal = 0;
    const char* message = "Classes/MainScene, void MainScene::_loadGame\\(\\): 19 == arrIdx";
    EXPECT_DEATH(loadStage(1, board, &goal, kLoadCaller), message);
    EXPECT_DEATH(loadStage(2, board, &goal, kLoadCaller), message);
    EXPECT_DEATH(loadStage(3, board, &goal, kLoadCaller), message);
}

TEST_F(StoreDeathTest, MissingStageOrFailedQueryEndsTheProgram) {
    char board[20];
    int goal = 0;
    EXPECT_DEATH(loadStage(5, board, &goal, kLoadCaller),
                 "Classes/MainScene, void MainScene::_loadGame\\(\\): dbRows == 1");
    exec("drop table tbl_stages");
    EXPECT_DEATH(loadStage(5, board, &goal, kLoadCaller),
                 "Classes/MainScene, void MainScene::_loadGame\\(\\): "
                 "SqliteWrapper::getInstance\\(\\)->execSelectSQL\\(sql.c_str\\(\\), &dbResult, &dbRows, &dbCols\\)");
}

TEST_F(StoreTest, FirstClearInsertsTheRowAndRaisesTheCounter) {
    EXPECT_EQ(recordClear(12, 81, 305, kVictoryCaller), 1);
    EXPECT_EQ(changes(), (std::vector<std::string>{"insert 12 81 305 1", "clears 0 1"}));
    EXPECT_EQ(recordClear(13, 90, 400, kVictoryCaller), 2);
    EXPECT_EQ(changes(), (std::vector<std::string>{"insert 13 90 400 1", "clears 0 2"}));
    EXPECT_EQ(rows("select * from tbl_records order by id"),
              (std::vector<std::string>{"0|0|0|2", "12|81|305|1", "13|90|400|1"}));
}

TEST_F(StoreTest, LaterClearsLowerOnlyStrictlyBetterRecords) {
    recordClear(12, 81, 305, kVictoryCaller);
    changes();
    const struct {
        long steps;
        long seconds;
        std::vector<std::string> changes;
        const char* row;
    } clears[] = {
        // Equal to both records: only the count moves.
        {81, 305, {"clears 12 2"}, "12|81|305|2"},
        // Faster with more steps: time only.
        {95, 200, {"time 12 200", "clears 12 3"}, "12|81|200|3"},
        // Fewer steps but slower: steps only.
        {79, 250, {"steps 12 79", "clears 12 4"}, "12|79|200|4"},
        // Better in both: time first, then steps.
        {78, 199, {"time 12 199", "steps 12 78", "clears 12 5"}, "12|78|199|5"},
    };
    for (const auto& clear : clears) {
        EXPECT_EQ(recordClear(12, clear.steps, clear.seconds, kVictoryCaller), 1);
        EXPECT_EQ(changes(), clear.changes) << clear.steps << " steps, " << clear.seconds << " s";
        EXPECT_EQ(rows("select * from tbl_records where id=12"), std::vector<std::string>{clear.row});
    }
    EXPECT_EQ(rows("select * from tbl_records where id=0"), std::vector<std::string>{"0|0|0|1"});
}

TEST_F(StoreTest, MissingCounterRowReportsNoStagesCleared) {
    exec("delete from tbl_records where id=0");
    EXPECT_EQ(recordClear(5, 10, 20, kVictoryCaller), 0);
    EXPECT_EQ(rows("select * from tbl_records"), std::vector<std::string>{"5|10|20|1"});
}

TEST_F(StoreDeathTest, FailedRecordStatementsEndTheProgram) {
    exec("create trigger refuse_updates before update on tbl_records begin select raise(abort, 'read only'); end;");
    EXPECT_DEATH(recordClear(4, 10, 20, kVictoryCaller),
                 "Classes/MainScene, void MainScene::_onGameVictory\\(\\): "
                 "SqliteWrapper::getInstance\\(\\)->execUpdateSql\\(sql.c_str\\(\\)\\)");
    exec("drop table tbl_records");
    EXPECT_DEATH(recordClear(4, 10, 20, kVictoryCaller),
                 "Classes/MainScene, void MainScene::_onGameVictory\\(\\): "
                 "SqliteWrapper::getInstance\\(\\)->execSelectSQL\\(sql.c_str\\(\\),&dbResult,&dbRows,&dbCols\\)");
}

// A clear that fails part-way leaves the database as it was before it: the
// child that fails (forked, so it works on this test's file) rolls back the
// statements it ran. Without the transaction the insert, or the new time,
// would stay behind with the counter row not raised.
TEST_F(StoreTest, AClearThatFailsPartWayWritesNothing) {
    GTEST_FLAG_SET(death_test_style, "fast");
    const char* message =
        "Classes/MainScene, void MainScene::_onGameVictory\\(\\): "
        "SqliteWrapper::getInstance\\(\\)->execUpdateSql\\(sql.c_str\\(\\)\\)";
    recordClear(7, 30, 90, kVictoryCaller);
    changes();
    // The counter row refuses its raise after a first clear's insert.
    exec(
        "create trigger refuse_counter before update of clear_times on tbl_records when new.id=0 "
        "begin select raise(abort, 'refused'); end;");
    EXPECT_DEATH(recordClear(8, 10, 20, kVictoryCaller), message);
    // The steps refuse their update after a better time was written.
    exec(
        "create trigger refuse_steps before update of steps on tbl_records begin select raise(abort, 'refused'); end;");
    EXPECT_DEATH(recordClear(7, 20, 60, kVictoryCaller), message);
    EXPECT_EQ(rows("select * from tbl_records order by id"), (std::vector<std::string>{"0|0|0|1", "7|30|90|1"}));
    EXPECT_EQ(changes(), std::vector<std::string>{});
    // No transaction is left open: the next clear is written and kept.
    exec("drop trigger refuse_counter; drop trigger refuse_steps;");
    EXPECT_EQ(recordClear(8, 10, 20, kVictoryCaller), 2);
    EXPECT_EQ(changes(), (std::vector<std::string>{"insert 8 10 20 1", "clears 0 2"}));
    SqliteWrapper other((writableDir().path() + "huarong.sqlite").c_str());
    char** table = nullptr;
    int rowCount = 0;
    int colCount = 0;
    ASSERT_TRUE(other.execSelectSQL("select count(*) from tbl_records", &table, &rowCount, &colCount));
    EXPECT_STREQ(table[1], "3");
    other.freeDBResult(&table);
}

TEST_F(StoreDeathTest, TwoRecordRowsForOneStageEndTheProgram) {
    exec(
        "drop table tbl_records; create table tbl_records (id INTEGER, steps INTEGER, time INTEGER, "
        "clear_times INTEGER); insert into tbl_records values (0,0,0,1), (4,10,20,1), (4,11,21,1);");
    EXPECT_DEATH(recordClear(4, 10, 20, kVictoryCaller),
                 "Classes/MainScene, void MainScene::_onGameVictory\\(\\): 1==dbRows");
}

TEST(SqliteConnection, MissingOrDamagedFilesFailEveryStatement) {
    TempDir dir;
    const std::string damaged = dir.path() + "damaged.sqlite";
    std::ofstream(damaged) << std::string(3000, 'x');
    const std::string unreachable = dir.path() + "no/such/folder/huarong.sqlite";
    for (const std::string& path : {damaged, unreachable}) {
        SqliteWrapper db(path.c_str());
        char** table = nullptr;
        int rowCount = -1;
        int colCount = -1;
        EXPECT_FALSE(db.execSelectSQL("select * from tbl_stages where id=1", &table, &rowCount, &colCount)) << path;
        EXPECT_EQ(table, nullptr);
        EXPECT_EQ(rowCount, -1);
        EXPECT_FALSE(db.execUpdateSql("update tbl_records set clear_times=clear_times+1 where id=0")) << path;
    }
    // A file that is absent is not created: every statement fails and no
    // empty database is left for a later launch to take for the real one.
    SqliteWrapper fresh((dir.path() + "fresh.sqlite").c_str());
    EXPECT_FALSE(fresh.execUpdateSql("update tbl_records set steps=1 where id=0"));
    EXPECT_FALSE(std::filesystem::exists(dir.path() + "fresh.sqlite"));
}
