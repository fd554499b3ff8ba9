/*
 * Runs SQL text against one SQLite connection and hands the rows back as plain SqlValue lists.
 * Each call of run rewrites the placeholders, prepares a fresh statement, binds the parameters,
 * then steps through the results and copies them out, so no statement outlives its call. A failure
 * to open, prepare or step surfaces as StoreError. dialect supplies the table definitions and
 * transaction wording that suit a database with a single writer.
 */
#include "server/SqliteDatabase.h"

#include "server/Store.h"

#include <memory>
#include <sqlite3.h>

namespace {

// How long a statement waits for another process's lock before it gives up.
constexpr int kBusyMilliseconds = 10'000;

struct StatementCloser {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

// The shared SQL numbers its parameters $1, $2, ...; SQLite's numbered ones are ?1, ?2, ...
std::string withSqliteParameters(std::string sql) {
    // Only the sign changes, so "$12" becomes "?12". Testing i + 1 < size copes with empty text,
    // where size - 1 would wrap around.
    for (std::size_t i = 0; i + 1 < sql.size(); ++i) {
        if (sql[i] == '$' && sql[i + 1] >= '0' && sql[i + 1] <= '9') sql[i] = '?';
    }
    return sql;
}

void bind(sqlite3_stmt* s, int index, const SqlValue& value) {
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
        sqlite3_bind_int64(s, index, *n);
    } else if (const auto* text = std::get_if<std::string>(&value)) {
        // SQLITE_TRANSIENT makes SQLite take its own copy, so the value need not outlive this
        // call.
        sqlite3_bind_text(s, index, text->data(), static_cast<int>(text->size()), SQLITE_TRANSIENT);
    } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&value)) {
        sqlite3_bind_blob(s, index, bytes->data(), static_cast<int>(bytes->size()),
                          SQLITE_TRANSIENT);
    } else {
        sqlite3_bind_null(s, index);
    }
}

SqlValue column(sqlite3_stmt* s, int index) {
    switch (sqlite3_column_type(s, index)) {
    case SQLITE_INTEGER:
        return std::int64_t{sqlite3_column_int64(s, index)};
    case SQLITE_TEXT:
        return std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, index)),
                           static_cast<std::size_t>(sqlite3_column_bytes(s, index)));
    case SQLITE_BLOB: {
        const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, index));
        // Copied out because SQLite's pointer is good only until the next step or finalize.
        return std::vector<std::uint8_t>(data, data + sqlite3_column_bytes(s, index));
    }
    default:
        return nullptr;
    }
}

} // namespace

SqliteDatabase::SqliteDatabase(const std::string& path) {
    const int opened = sqlite3_open_v2(
        path.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
        nullptr);
    if (opened != SQLITE_OK) {
        // SQLite usually hands out a handle even when opening fails; it holds the message, so the
        // text is copied before the close. The destructor will not run after this throw, hence the
        // close here.
        const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
        sqlite3_close(db_);
        throw StoreError("cannot open " + path + ": " + why);
    }
    sqlite3_busy_timeout(db_, kBusyMilliseconds);
    run("PRAGMA journal_mode=WAL", {});
    // In WAL mode FULL syncs the log at every commit; NORMAL could lose the latest commits in a
    // power cut. The setting belongs to the connection, so each opening repeats it.
    run("PRAGMA synchronous=FULL", {});
}

SqliteDatabase::~SqliteDatabase() {
    // sqlite3_close refuses while a statement is still open; run has finalized its own by the time
    // it returns or throws.
    sqlite3_close(db_);
}

std::vector<SqlRow> SqliteDatabase::run(const std::string& sql,
                                        const std::vector<SqlValue>& parameters) {
    sqlite3_stmt* raw = nullptr;
    const std::string text = withSqliteParameters(sql);
    if (sqlite3_prepare_v2(db_, text.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        throw StoreError(std::string("the store refused a statement: ") + sqlite3_errmsg(db_));
    }
    Statement statement(raw);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        // SQLite counts parameters from 1 but result columns from 0.
        bind(raw, static_cast<int>(i + 1), parameters[i]);
    }
    std::vector<SqlRow> rows;
    for (;;) {
        const int step = sqlite3_step(raw);
        if (step == SQLITE_DONE) return rows;
        if (step != SQLITE_ROW) {
            throw StoreError(std::string("the store failed: ") + sqlite3_errmsg(db_));
        }
        SqlRow& row = rows.emplace_back();
        for (int c = 0; c < sqlite3_column_count(raw); ++c) row.push_back(column(raw, c));
    }
}

// Counts the rows of the latest INSERT, UPDATE or DELETE on this connection, so ask before running
// another.
std::int64_t SqliteDatabase::changed() {
    return sqlite3_changes64(db_);
}

// BEGIN IMMEDIATE takes the write lock at the start, so what a transaction reads cannot be changed
// by another process before it writes. That lock covers the whole file, which is why both locking
// clauses are empty.
SqlDialect SqliteDatabase::dialect() {
    return {
        .schema = {"CREATE TABLE IF NOT EXISTS submissions ("
                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                   "name TEXT NOT NULL, address TEXT NOT NULL, received_at INTEGER NOT NULL, "
                   "scene INTEGER NOT NULL, difficulty INTEGER NOT NULL, skill INTEGER NOT NULL, "
                   "challenge_seed INTEGER, off_board INTEGER NOT NULL, "
                   "claimed_score INTEGER NOT NULL, claimed_frames INTEGER NOT NULL, "
                   "state TEXT NOT NULL, lease TEXT, lease_until INTEGER, "
                   "attempts INTEGER NOT NULL DEFAULT 0, score INTEGER, frames INTEGER, "
                   "departed_at INTEGER, reason TEXT, replay BLOB NOT NULL)",
                   "CREATE TABLE IF NOT EXISTS challenges ("
                   "week INTEGER PRIMARY KEY, seed INTEGER NOT NULL)"},
        .begin = "BEGIN IMMEDIATE",
        .lockQueue = "",
        .claimLocking = "",
    };
}
