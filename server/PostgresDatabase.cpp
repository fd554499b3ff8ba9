#include "server/PostgresDatabase.h"

#include "server/Store.h"

#include <cstdlib>
#include <libpq-fe.h>
#include <memory>

namespace {

// Type numbers of the columns the store reads (pg_type.oid).
constexpr Oid kBool = 16;
constexpr Oid kBytea = 17;
constexpr Oid kInt8 = 20;
constexpr Oid kInt2 = 21;
constexpr Oid kInt4 = 23;

struct ResultClearer {
    void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultClearer>;

std::int64_t bigEndian(const char* bytes, int length) {
    std::uint64_t n = 0;
    for (int i = 0; i < length; ++i) n = n << 8 | static_cast<std::uint8_t>(bytes[i]);
    // Sign-extend the narrower integers.
    const int unused = 64 - 8 * length;
    return unused == 0 ? static_cast<std::int64_t>(n)
                       : static_cast<std::int64_t>(n << unused) >> unused;
}

// Results come in binary, each column by its type.
SqlValue column(const PGresult* r, int row, int c) {
    if (PQgetisnull(r, row, c)) return nullptr;
    const char* bytes = PQgetvalue(r, row, c);
    const int length = PQgetlength(r, row, c);
    switch (PQftype(r, c)) {
    case kBool:
    case kInt2:
    case kInt4:
    case kInt8:
        return bigEndian(bytes, length);
    case kBytea:
        return std::vector<std::uint8_t>(bytes, bytes + length);
    default:
        return std::string(bytes, static_cast<std::size_t>(length));
    }
}

} // namespace

PostgresDatabase::PostgresDatabase(const std::string& connection)
    : connection_(PQconnectdb(connection.c_str())) {
    if (PQstatus(connection_) != CONNECTION_OK) {
        const std::string why = PQerrorMessage(connection_);
        PQfinish(connection_);
        throw StoreError("cannot reach the PostgreSQL server: " + why);
    }
    run("SET client_min_messages = warning", {});
}

PostgresDatabase::~PostgresDatabase() {
    PQfinish(connection_);
}

std::vector<SqlRow> PostgresDatabase::run(const std::string& sql,
                                          const std::vector<SqlValue>& parameters) {
    // A connection the server dropped (a restart) is made again; a failed one throws below.
    if (PQstatus(connection_) != CONNECTION_OK) PQreset(connection_);
    // Numbers and text go as text, bytes as bytes; the server infers each one's type.
    std::vector<std::string> texts(parameters.size());
    std::vector<const char*> values(parameters.size(), nullptr);
    std::vector<int> lengths(parameters.size(), 0);
    std::vector<int> formats(parameters.size(), 0);
    for (std::size_t i = 0; i < parameters.size(); ++i) {
        const SqlValue& p = parameters[i];
        if (const auto* n = std::get_if<std::int64_t>(&p)) {
            texts[i] = std::to_string(*n);
            values[i] = texts[i].c_str();
        } else if (const auto* text = std::get_if<std::string>(&p)) {
            values[i] = text->c_str();
        } else if (const auto* bytes = std::get_if<std::vector<std::uint8_t>>(&p)) {
            values[i] = reinterpret_cast<const char*>(bytes->data());
            lengths[i] = static_cast<int>(bytes->size());
            formats[i] = 1;
        }
    }
    const Result r(PQexecParams(connection_, sql.c_str(), static_cast<int>(parameters.size()),
                                nullptr, values.data(), lengths.data(), formats.data(), 1));
    const ExecStatusType status = PQresultStatus(r.get());
    if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
        throw StoreError(std::string("the store failed: ") + PQerrorMessage(connection_));
    }
    changed_ = std::atoll(PQcmdTuples(r.get()));
    std::vector<SqlRow> rows;
    for (int row = 0; row < PQntuples(r.get()); ++row) {
        SqlRow& out = rows.emplace_back();
        for (int c = 0; c < PQnfields(r.get()); ++c) out.push_back(column(r.get(), row, c));
    }
    return rows;
}

SqlDialect PostgresDatabase::dialect() {
    return {
        .schema = {"CREATE TABLE IF NOT EXISTS submissions ("
                   "id BIGSERIAL PRIMARY KEY, "
                   "name TEXT NOT NULL, address TEXT NOT NULL, received_at BIGINT NOT NULL, "
                   "scene INTEGER NOT NULL, difficulty INTEGER NOT NULL, skill INTEGER NOT NULL, "
                   "challenge_seed BIGINT, off_board INTEGER NOT NULL, "
                   "claimed_score INTEGER NOT NULL, claimed_frames BIGINT NOT NULL, "
                   "state TEXT NOT NULL, lease TEXT, lease_until BIGINT, "
                   "attempts INTEGER NOT NULL DEFAULT 0, score INTEGER, frames BIGINT, "
                   "departed_at BIGINT, reason TEXT, replay BYTEA NOT NULL)",
                   "CREATE TABLE IF NOT EXISTS challenges ("
                   "week BIGINT PRIMARY KEY, seed BIGINT NOT NULL)"},
        .begin = "BEGIN",
        // One lock for the queue's count, held to the transaction's end.
        .lockQueue = "SELECT pg_advisory_xact_lock(35)",
        .claimLocking = "FOR UPDATE SKIP LOCKED",
    };
}
