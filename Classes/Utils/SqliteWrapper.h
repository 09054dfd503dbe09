#pragma once
// The one connection to the stage and record database, huarong.sqlite in the
// writable directory. Callers compose their SQL from fixed fragments and
// decimal numbers; the store runs it and reports success as a boolean.

struct sqlite3;

class SqliteWrapper {
public:
    // The process-wide instance. The first call opens the writable directory's
    // huarong.sqlite read-write; a missing file is not created. A failed open
    // logs one line and shows in every later query failing. Never destroyed.
    static SqliteWrapper* getInstance();

    // Opens the existing database at path (read-write, never created), as
    // getInstance does for the game's file; tools and tests use it for a
    // connection of their own.
    explicit SqliteWrapper(const char* path);
    ~SqliteWrapper();
    SqliteWrapper(const SqliteWrapper&) = delete;
    SqliteWrapper& operator=(const SqliteWrapper&) = delete;

    // Runs a query. On success *result holds (*rows + 1) x *cols texts: the
    // column names, then the values row after row (row r from 1, column c at
    // r * *cols + c; a SQL NULL is a null pointer), released with
    // freeDBResult. Returns false, with the out-parameters untouched, when
    // SQLite reports any error (missing or damaged file, bad SQL).
    bool execSelectSQL(const char* sql, char*** result, int* rows, int* cols);

    // Releases a table that execSelectSQL returned.
    void freeDBResult(char*** result);

    // Runs statements without result rows; false when SQLite reports an error.
    bool execUpdateSql(const char* sql);

private:
    sqlite3* _db;

    static SqliteWrapper* _this_ptr;
};
