#pragma once
// The store over an SQL database: the same statements on SQLite and PostgreSQL, and what
// differs between them in the dialect. One connection, taken by one call at a time.
#include "server/Database.h"
#include "server/Store.h"

#include <memory>
#include <mutex>

class SqlStore : public Store {
public:
    // Creates the tables when missing; throws StoreError when it cannot.
    SqlStore(std::unique_ptr<Database> database, SqlDialect dialect);

    std::optional<std::int64_t> add(const NewSubmission& submission,
                                    std::size_t queueLimit) override;
    std::optional<Claim> claim(int leaseSeconds) override;
    bool finish(const Claim& claim, const Outcome& outcome) override;
    std::optional<SubmissionStatus> status(std::int64_t id) override;
    std::vector<SubmissionStatus> recent(int count) override;
    std::vector<BoardRow> board(const BoardKey& key, int count) override;
    std::optional<std::vector<std::uint8_t>> verifiedReplay(std::int64_t id) override;
    std::uint32_t challengeSeed(std::int64_t week, std::uint32_t proposed) override;

private:
    class Transaction;

    std::mutex mutex_;
    std::unique_ptr<Database> db_;
    SqlDialect dialect_;
};
