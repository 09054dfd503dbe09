/*
 * Builds the database in a temporary file and moves it into place at the end. writeStageDatabase
 * owns the connection and the file, while writeInto creates the tables and inserts all rows in one
 * transaction. An error sets the message once and leads to the removal of the temporary file, so
 * path is replaced only by a committed and closed database.
 */
#include "StageDatabase.h"

#include <sqlite3.h>

#include <cstdio>

namespace stagegen {
namespace {

const char* const kSchema =
    "CREATE TABLE tbl_stages (id INTEGER PRIMARY KEY, name TEXT, min_moves INTEGER, board TEXT, goal INTEGER);"
    "CREATE TABLE tbl_records (id INTEGER PRIMARY KEY, steps INTEGER, time INTEGER, clear_times INTEGER);"
    "INSERT INTO tbl_records VALUES (0, 0, 0, 0);";

// The goal cell every stage names: the solver's target, block on 17 and 18.
constexpr int kGoalCell = 13;

bool fail(sqlite3* db, const std::string& what, std::string& error) {
    // sqlite3_errmsg describes the most recent call on db, so fail has to run before any other
    // call on it. A null db means sqlite3_open could not allocate a handle.
    error = what + ": " + (db != nullptr ? sqlite3_errmsg(db) : "out of memory");
    return false;
}

bool writeInto(sqlite3* db, const std::vector<Stage>& stages, std::string& error) {
    // Without a journal there is no rollback, which is acceptable because a failed file is deleted
    // as a whole.
    if (sqlite3_exec(db, "PRAGMA journal_mode=OFF; BEGIN;", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(db, "creating the tables", error);
    }
    sqlite3_stmt* insert = nullptr;
    if (sqlite3_prepare_v2(db, "INSERT INTO tbl_stages VALUES (?, ?, ?, ?, ?)", -1, &insert, nullptr) != SQLITE_OK) {
        return fail(db, "preparing the insert", error);
    }
    bool ok = true;
    for (const Stage& stage : stages) {
        const std::string board = boardText(stage.board);
        sqlite3_bind_int(insert, 1, stage.id);
        sqlite3_bind_text(insert, 2, stage.name.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, stage.minMoves);
        sqlite3_bind_text(insert, 4, board.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 5, kGoalCell);
        if (sqlite3_step(insert) != SQLITE_DONE) {
            ok = fail(db, "inserting stage " + std::to_string(stage.id), error);
            // Leaves the loop instead of returning, so the statement is still finalized; an open
            // statement would make sqlite3_close fail.
            break;
        }
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    if (ok && sqlite3_exec(db, "COMMIT;", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return fail(db, "committing", error);
    }
    return ok;
}

}  // namespace

bool writeStageDatabase(const std::string& path, const std::vector<Stage>& stages, std::string& error) {
    const std::string temporary = path + ".part";
    // A leftover from an earlier run would already contain the tables and make CREATE TABLE fail.
    std::remove(temporary.c_str());
    sqlite3* db = nullptr;
    bool ok = sqlite3_open(temporary.c_str(), &db) == SQLITE_OK ? writeInto(db, stages, error)
                                                                : fail(db, "opening " + temporary, error);
    if (sqlite3_close(db) != SQLITE_OK && ok) {
        error = "cannot close " + temporary;
        ok = false;
    }
    if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
        error = "cannot rename " + temporary + " to " + path;
        ok = false;
    }
    if (!ok) {
        std::remove(temporary.c_str());
    }
    return ok;
}

}  // namespace stagegen
