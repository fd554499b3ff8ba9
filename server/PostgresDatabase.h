#pragma once
// The store's database on a PostgreSQL server, which several servers and verifiers on several
// machines may share.
#include "server/Database.h"

#include <string>

struct pg_conn;

class PostgresDatabase : public Database {
public:
    // `connection` is a libpq connection string ("host=... dbname=..." or a postgresql URI);
    // throws StoreError when the server cannot be reached.
    explicit PostgresDatabase(const std::string& connection);
    ~PostgresDatabase() override;
    PostgresDatabase(const PostgresDatabase&) = delete;
    PostgresDatabase& operator=(const PostgresDatabase&) = delete;

    std::vector<SqlRow> run(const std::string& sql,
                            const std::vector<SqlValue>& parameters) override;
    std::int64_t changed() override { return changed_; }

    static SqlDialect dialect();

private:
    pg_conn* connection_ = nullptr;
    std::int64_t changed_ = 0;
};
