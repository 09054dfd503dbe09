#include "Utils/StageStore.h"

#include <cstdint>
#include <cstdlib>
#include <string>

#include "Utils/GameAssert.h"
#include "Utils/SqliteWrapper.h"

// The store's assertion, reported for the caller's source and function.
#define STORE_ASSERT(caller, condition)                                              \
    do {                                                                             \
        if (!(condition)) {                                                          \
            ::game::assertionFailed((caller).source, (caller).function, #condition); \
        }                                                                            \
    } while (false)

// The same inside the transaction of a clear: the statements run so far are
// rolled back before the program ends, so nothing of the clear is written.
#define RECORD_ASSERT(caller, condition)                                             \
    do {                                                                             \
        if (!(condition)) {                                                          \
            rollBackClear();                                                         \
            ::game::assertionFailed((caller).source, (caller).function, #condition); \
        }                                                                            \
    } while (false)

namespace {

constexpr int kBoardCells = 20;
constexpr int kBoardColumn = 3;
constexpr int kGoalColumn = 4;

// Value of row 1, column `column` of a select result; "" for a SQL NULL or
// a column the table does not have.
const char* field(char** result, int cols, int column) {
    if (column >= cols || result[cols + column] == nullptr) {
        return "";
    }
    return result[cols + column];
}

void rollBackClear() {
    SqliteWrapper::getInstance()->execUpdateSql("rollback");
}

}  // namespace

namespace storesql {

std::string selectStage(int stageId) {
    return "select * from tbl_stages where id=" + std::to_string(stageId);
}

std::string selectRecord(int stageId) {
    return "select * from tbl_records where id=" + std::to_string(stageId);
}

std::string insertRecord(int stageId, long steps, long seconds) {
    return "insert into tbl_records values (" + std::to_string(stageId) + "," + std::to_string(steps) + "," +
           std::to_string(seconds) + ",1)";
}

std::string raiseClearTimes(int stageId) {
    return "update tbl_records set clear_times=clear_times+1 where id=" + std::to_string(stageId);
}

std::string updateTime(int stageId, long seconds) {
    return "update tbl_records set time=" + std::to_string(seconds) + " where id=" + std::to_string(stageId);
}

std::string updateSteps(int stageId, long steps) {
    return "update tbl_records set steps=" + std::to_string(steps) + " where id=" + std::to_string(stageId);
}

std::string selectClearedCount() {
    return "select clear_times from tbl_records where id=0";
}

std::string beginClear() {
    return "begin immediate";
}

std::string commitClear() {
    return "commit";
}

}  // namespace storesql

int parseStageBoardText(const char* text, char* board) {
    // Unsigned, so a long run of digits wraps instead of overflowing; the
    // low 8 bits stored are the same either way.
    uint32_t value = 0;
    int arrIdx = 0;
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == ',') {
            if (arrIdx < kBoardCells) {
                board[arrIdx] = static_cast<char>(value);
            }
            ++arrIdx;
            value = 0;
        } else {
            // Every other character counts as a digit, c - '0': the format has
            // no spaces or signs, and text that holds them loads as the wrong
            // values rather than as a quietly repaired board.
            value = value * 10 + (static_cast<uint32_t>(static_cast<unsigned char>(*c)) - uint32_t{'0'});
        }
    }
    if (arrIdx == kBoardCells - 1) {
        board[kBoardCells - 1] = static_cast<char>(value);
    }
    return arrIdx;
}

// The condition texts of the assertions below are the ones the game names;
// the formatter leaves them as written.
// clang-format off
void loadStage(int stageId, char* board, int* goalCell, const StoreCaller& caller) {
    const std::string sql = storesql::selectStage(stageId);
    char** dbResult = nullptr;
    int dbRows = 0;
    int dbCols = 0;
    STORE_ASSERT(caller, SqliteWrapper::getInstance()->execSelectSQL(sql.c_str(), &dbResult, &dbRows, &dbCols));
    STORE_ASSERT(caller, dbRows == 1);
    *goalCell = std::atoi(field(dbResult, dbCols, kGoalColumn));
    const int arrIdx = parseStageBoardText(field(dbResult, dbCols, kBoardColumn), board);
    STORE_ASSERT(caller, 19 == arrIdx);
    SqliteWrapper::getInstance()->freeDBResult(&dbResult);
}

// The statements of one clear run in one transaction: a failure rolls back
// what ran before it, and a crash between them leaves a journal that SQLite
// rolls back at the next open, so the counter row never gets out of step
// with the record rows. Beginning and committing report like the other
// statements without result rows.
int recordClear(int stageId, long steps, long seconds, const StoreCaller& caller) {
    std::string sql = storesql::beginClear();
    STORE_ASSERT(caller, SqliteWrapper::getInstance()->execUpdateSql(sql.c_str()));

    sql = storesql::selectRecord(stageId);
    char** dbResult = nullptr;
    int dbRows = 0;
    int dbCols = 0;
    RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execSelectSQL(sql.c_str(),&dbResult,&dbRows,&dbCols));
    if (dbRows == 0) {
        sql = storesql::insertRecord(stageId, steps, seconds);
        RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execUpdateSql(sql.c_str()));
        sql = storesql::raiseClearTimes(0);
        RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execUpdateSql(sql.c_str()));
    } else {
        RECORD_ASSERT(caller, 1==dbRows);
        const long recordSteps = std::atol(field(dbResult, dbCols, 1));
        const long recordTime = std::atol(field(dbResult, dbCols, 2));
        // Strictly better only: equalling a record leaves it as it is.
        if (seconds < recordTime) {
            sql = storesql::updateTime(stageId, seconds);
            RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execUpdateSql(sql.c_str()));
        }
        if (steps < recordSteps) {
            sql = storesql::updateSteps(stageId, steps);
            RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execUpdateSql(sql.c_str()));
        }
        sql = storesql::raiseClearTimes(stageId);
        RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execUpdateSql(sql.c_str()));
    }
    SqliteWrapper::getInstance()->freeDBResult(&dbResult);

    sql = storesql::selectClearedCount();
    RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execSelectSQL(sql.c_str(),&dbResult,&dbRows,&dbCols));
    // A database without its counter row reports no stages cleared rather
    // than reading past the result.
    const int cleared = dbRows >= 1 ? std::atoi(field(dbResult, dbCols, 0)) : 0;
    SqliteWrapper::getInstance()->freeDBResult(&dbResult);

    sql = storesql::commitClear();
    RECORD_ASSERT(caller, SqliteWrapper::getInstance()->execUpdateSql(sql.c_str()));
    return cleared;
}
// clang-format on
