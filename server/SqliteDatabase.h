#pragma once
// The store's database in one SQLite file: written ahead to a log and synced at each commit,
// so that what a commit accepted survives the process being killed; other processes on the
// machine (verifiers) open the same file and wait their turn for its lock.
#include "server/Database.h"

#include <string>

struct sqlite3;

class SqliteDatabase : public Database {
public:
    // Throws StoreError when the file cannot be opened or made.
    explicit SqliteDatabase(const std::string& path);
    ~SqliteDatabase() override;
    SqliteDatabase(const SqliteDatabase&) = delete;
    SqliteDatabase& operator=(const SqliteDatabase&) = delete;

    std::vector<SqlRow> run(const std::string& sql,
                            const std::vector<SqlValue>& parameters) override;
    std::int64_t changed() override;

    static SqlDialect dialect();

private:
    sqlite3* db_ = nullptr;
};
