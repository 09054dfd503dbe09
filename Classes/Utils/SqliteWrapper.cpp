#include "Utils/SqliteWrapper.h"

#include <sqlite3.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

SqliteWrapper* SqliteWrapper::_this_ptr = nullptr;

namespace {
const char* const kDatabaseFileName = "huarong.sqlite";
}

SqliteWrapper* SqliteWrapper::getInstance() {
    if (_this_ptr == nullptr) {
        // The writable path already ends with a separator.
        const std::string path = engine::FileUtils::getInstance()->getWritableDir() + kDatabaseFileName;
        _this_ptr = new SqliteWrapper(path.c_str());
    }
    return _this_ptr;
}

SqliteWrapper::SqliteWrapper(const char* path) : _db(nullptr) {
    // Read-write, never created: a missing copy must not turn into an empty
    // database that every later launch would take for the real one. The
    // outcome shows in the first query; a failed open still leaves a handle
    // that reports the error (null only without memory).
    if (sqlite3_open_v2(path, &_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        engine::log("SqliteWrapper: cannot open %s: %s", path, _db ? sqlite3_errmsg(_db) : "out of memory");
    }
}

SqliteWrapper::~SqliteWrapper() {
    sqlite3_close(_db);
}

bool SqliteWrapper::execSelectSQL(const char* sql, char*** result, int* rows, int* cols) {
    if (_db == nullptr) {
        return false;
    }
    char** table = nullptr;
    int tableRows = 0;
    int tableCols = 0;
    char* message = nullptr;
    const int status = sqlite3_get_table(_db, sql, &table, &tableRows, &tableCols, &message);
    sqlite3_free(message);
    if (status != SQLITE_OK) {
        sqlite3_free_table(table);
        return false;
    }
    *result = table;
    *rows = tableRows;
    *cols = tableCols;
    return true;
}

void SqliteWrapper::freeDBResult(char*** result) {
    sqlite3_free_table(*result);
}

bool SqliteWrapper::execUpdateSql(const char* sql) {
    if (_db == nullptr) {
        return false;
    }
    char* message = nullptr;
    const int status = sqlite3_exec(_db, sql, nullptr, nullptr, &message);
    sqlite3_free(message);
    return status == SQLITE_OK;
}
