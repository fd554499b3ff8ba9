#pragma once
// A connection to an SQL database, as the store needs it: statements with numbered
// parameters ($1, $2, ...) passed apart from the text, and their rows. SqliteDatabase and
// PostgresDatabase are its two back ends.
#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

using SqlValue = std::variant<std::nullptr_t, std::int64_t, std::string, std::vector<std::uint8_t>>;
using SqlRow = std::vector<SqlValue>;

class Database {
public:
    virtual ~Database() = default;
    // Runs one statement and returns its rows; throws StoreError when the database refuses.
    virtual std::vector<SqlRow> run(const std::string& sql,
                                    const std::vector<SqlValue>& parameters = {}) = 0;
    // Rows changed by the last statement run.
    virtual std::int64_t changed() = 0;
};

// What differs between the back ends' SQL.
struct SqlDialect {
    // Creates the tables and indexes when missing.
    std::vector<std::string> schema;
    // Opens a transaction that takes the write lock at once.
    std::string begin;
    // Run first in a transaction that counts the queue before adding to it, so that two
    // servers never both take the last place.
    std::string lockQueue;
    // Ends the claim's query: rows another verifier is taking are passed over, not waited for.
    std::string claimLocking;
};

std::int64_t sqlInteger(const SqlValue& value);
std::string sqlText(const SqlValue& value);
