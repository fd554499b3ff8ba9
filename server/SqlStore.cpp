/*
 * Keeps submissions and the weekly seeds in an SQL database, with the dialect supplying what
 * differs between database kinds. A submission is added as queued, claimed by a verifier under a
 * lease for a limited time, and finished with an outcome; a claim whose lease ran out can be taken
 * again. The mutex keeps the threads of this process from mixing their statements on the one
 * connection, while transactions and the dialect's locking cover other processes on the same
 * database. Boards and downloads read verified rows only.
 */
#include "server/SqlStore.h"

#include <ctime>
#include <random>

namespace {

// statusFromRow reads these by position, so a column added or moved here must be changed there
// too.
constexpr const char* kStatusColumns =
    "id, name, received_at, scene, difficulty, skill, challenge_seed, off_board, claimed_score, "
    "claimed_frames, state, attempts, score, frames, departed_at, reason";

// Created on every start, hence IF NOT EXISTS. The first serves the queue's search by state and
// id, the second the board's filter.
const std::vector<std::string> kIndexes = {
    "CREATE INDEX IF NOT EXISTS submissions_waiting ON submissions (state, id)",
    "CREATE INDEX IF NOT EXISTS submissions_board ON submissions "
    "(scene, difficulty, skill, state, off_board, challenge_seed)",
};

std::int64_t now() {
    return static_cast<std::int64_t>(std::time(nullptr));
}

// Known only to the verifier holding it: a verifier whose lease ran out cannot finish a claim
// another verifier has taken since.
std::string newLease() {
    static thread_local std::mt19937_64 random{std::random_device{}()};
    constexpr const char* kDigits = "0123456789abcdef";
    std::string lease;
    // Takes four bits at a time from the low end, so 64 random bits become 16 hex digits with the
    // lowest first.
    for (std::uint64_t n = random(), i = 0; i < 16; ++i, n >>= 4) lease += kDigits[n & 15];
    return lease;
}

// Null marks a game outside any challenge; board() relies on this to tell the two kinds apart.
SqlValue optionalSeed(const std::optional<std::uint32_t>& seed) {
    if (seed) return std::int64_t{*seed};
    return nullptr;
}

SubmissionStatus statusFromRow(const SqlRow& row) {
    SubmissionStatus s;
    s.id = sqlInteger(row[0]);
    s.name = sqlText(row[1]);
    s.receivedAt = sqlInteger(row[2]);
    s.claim.board.scene = static_cast<int>(sqlInteger(row[3]));
    s.claim.board.difficulty = static_cast<int>(sqlInteger(row[4]));
    s.claim.board.skill = static_cast<int>(sqlInteger(row[5]));
    if (!std::holds_alternative<std::nullptr_t>(row[6])) {
        s.claim.board.challengeSeed = static_cast<std::uint32_t>(sqlInteger(row[6]));
    }
    s.claim.offBoard = sqlInteger(row[7]) != 0;
    s.claim.score = static_cast<std::int32_t>(sqlInteger(row[8]));
    s.claim.frames = static_cast<std::uint32_t>(sqlInteger(row[9]));
    // A state name this program does not know reads as refused, so such a row is never shown as
    // verified.
    s.state = stateFromName(sqlText(row[10])).value_or(SubmissionState::refused);
    s.attempts = static_cast<int>(sqlInteger(row[11]));
    s.outcome.state = s.state;
    s.outcome.score = static_cast<std::int32_t>(sqlInteger(row[12]));
    s.outcome.frames = static_cast<std::uint32_t>(sqlInteger(row[13]));
    s.outcome.departedAt = static_cast<std::uint32_t>(sqlInteger(row[14]));
    s.outcome.reason = sqlText(row[15]);
    return s;
}

} // namespace

// Rolled back unless committed.
class SqlStore::Transaction {
public:
    // If the begin statement throws, the object was never built and its destructor does not run,
    // so no rollback is sent for a transaction that did not start.
    Transaction(Database& db, const std::string& begin) : db_(db) { db_.run(begin); }
    // Covers early returns as well as exceptions. A StoreError must not leave a destructor, as
    // that would end the program.
    ~Transaction() {
        if (open_) {
            try {
                db_.run("ROLLBACK");
            } catch (const StoreError&) {
                // The connection is gone; the database rolls back on its own.
            }
        }
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit() {
        db_.run("COMMIT");
        // Cleared only after COMMIT succeeded; if it throws, the destructor still tries to roll
        // back.
        open_ = false;
    }

private:
    Database& db_;
    bool open_ = true;
};

SqlStore::SqlStore(std::unique_ptr<Database> database, SqlDialect dialect)
    : db_(std::move(database)), dialect_(std::move(dialect)) {
    // The schema goes first because the indexes need its table.
    for (const auto& statement : dialect_.schema) db_->run(statement);
    for (const auto& statement : kIndexes) db_->run(statement);
}

// Counts and inserts in one transaction, so that the limit is judged against the queue the row
// joins. Returns nullopt when the queue is full, and the new id otherwise.
std::optional<std::int64_t> SqlStore::add(const NewSubmission& s, std::size_t queueLimit) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(*db_, dialect_.begin);
    // The mutex does not reach other processes; a dialect that needs more to keep two servers from
    // both taking the last free place names a statement here.
    if (!dialect_.lockQueue.empty()) db_->run(dialect_.lockQueue);
    const auto waiting =
        db_->run("SELECT count(*) FROM submissions WHERE state IN ('queued', 'verifying')");
    // Submissions being verified count too: with a limit of 1000, 990 queued and 10 in work refuse
    // the next. Returning here rolls back.
    if (sqlInteger(waiting.at(0).at(0)) >= static_cast<std::int64_t>(queueLimit)) {
        return std::nullopt;
    }
    const auto added =
        db_->run("INSERT INTO submissions (name, address, received_at, scene, difficulty, skill, "
                 "challenge_seed, off_board, claimed_score, claimed_frames, state, replay) "
                 "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, 'queued', $11) RETURNING id",
                 {s.name, s.address, now(), std::int64_t{s.claim.board.scene},
                  std::int64_t{s.claim.board.difficulty}, std::int64_t{s.claim.board.skill},
                  optionalSeed(s.claim.board.challengeSeed), std::int64_t{s.claim.offBoard ? 1 : 0},
                  std::int64_t{s.claim.score}, std::int64_t{s.claim.frames}, s.replay});
    transaction.commit();
    return sqlInteger(added.at(0).at(0));
}

// Hands out the oldest submission that is queued or whose lease has run out. A claim made at
// second 1000 for 120 seconds holds through 1120 and can be taken again from 1121. Each claim
// raises the attempts, so a replay that keeps stopping its verifiers is refused in the end.
std::optional<Claim> SqlStore::claim(int leaseSeconds) {
    const std::lock_guard lock(mutex_);
    Transaction transaction(*db_, dialect_.begin);
    const std::int64_t time = now();
    // A replay its verifiers died on again and again is the replay's fault.
    db_->run("UPDATE submissions SET state = 'refused', lease = NULL, reason = "
             "'the verifier stopped on it " +
                 std::to_string(kVerifyAttempts) +
                 " times' WHERE state = 'verifying' AND lease_until < $1 AND attempts >= $2",
             {time, std::int64_t{kVerifyAttempts}});
    // Runs after the refusals above, otherwise a submission that has used up its attempts would be
    // handed out once more.
    const auto next = db_->run("SELECT id FROM submissions WHERE state = 'queued' OR "
                               "(state = 'verifying' AND lease_until < $1) ORDER BY id LIMIT 1 " +
                                   dialect_.claimLocking,
                               {time});
    if (next.empty()) {
        // Committed even with nothing to hand out, since the update above may have refused
        // submissions.
        transaction.commit();
        return std::nullopt;
    }
    // The attempts and the replay are placeholders until the update below returns them.
    Claim c{sqlInteger(next[0][0]), newLease(), 0, {}};
    const auto taken =
        db_->run("UPDATE submissions SET state = 'verifying', lease = $1, lease_until = $2, "
                 "attempts = attempts + 1 WHERE id = $3 RETURNING attempts, replay",
                 {c.lease, time + leaseSeconds, c.id});
    transaction.commit();
    c.attempts = static_cast<int>(sqlInteger(taken.at(0).at(0)));
    c.replay = std::get<std::vector<std::uint8_t>>(taken.at(0).at(1));
    return c;
}

// Writes the outcome only if the row is still being verified under this claim's lease. A verifier
// that is late may still finish as long as nobody has claimed the submission since; after that the
// new lease no longer matches, nothing changes and the result is false.
bool SqlStore::finish(const Claim& c, const Outcome& o) {
    const std::lock_guard lock(mutex_);
    db_->run("UPDATE submissions SET state = $1, score = $2, frames = $3, departed_at = $4, "
             "reason = $5, lease = NULL WHERE id = $6 AND state = 'verifying' AND lease = $7",
             {std::string(stateName(o.state)), std::int64_t{o.score}, std::int64_t{o.frames},
              std::int64_t{o.departedAt}, o.reason, c.id, c.lease});
    // Read under the same lock, so the count belongs to the update just run.
    return db_->changed() == 1;
}

std::optional<SubmissionStatus> SqlStore::status(std::int64_t id) {
    const std::lock_guard lock(mutex_);
    const auto rows =
        db_->run(std::string("SELECT ") + kStatusColumns + " FROM submissions WHERE id = $1", {id});
    if (rows.empty()) return std::nullopt;
    return statusFromRow(rows[0]);
}

std::vector<SubmissionStatus> SqlStore::recent(int count) {
    const std::lock_guard lock(mutex_);
    std::vector<SubmissionStatus> list;
    for (const auto& row : db_->run(std::string("SELECT ") + kStatusColumns +
                                        " FROM submissions ORDER BY id DESC LIMIT $1",
                                    {std::int64_t{count}})) {
        list.push_back(statusFromRow(row));
    }
    return list;
}

// Ranks each name's games by score and keeps the first, an equal score going to the lower id. With
// 500 as id 3, 700 as id 5 and 700 as id 9, a name appears once, with id 5. The same order then
// ranks the names, and the limit applies after that, so it counts names and not games. IS NOT
// DISTINCT FROM treats two nulls as equal, which "=" would not, so a key without a seed finds the
// ordinary games.
std::vector<BoardRow> SqlStore::board(const BoardKey& key, int count) {
    const std::lock_guard lock(mutex_);
    const auto rows =
        db_->run("SELECT id, name, score, frames, received_at FROM ("
                 "SELECT id, name, score, frames, received_at, ROW_NUMBER() OVER "
                 "(PARTITION BY name ORDER BY score DESC, id) AS place FROM submissions "
                 "WHERE scene = $1 AND difficulty = $2 AND skill = $3 AND state = 'verified' "
                 "AND off_board = 0 AND challenge_seed IS NOT DISTINCT FROM $4) AS best "
                 "WHERE place = 1 ORDER BY score DESC, id LIMIT $5",
                 {std::int64_t{key.scene}, std::int64_t{key.difficulty}, std::int64_t{key.skill},
                  optionalSeed(key.challengeSeed), std::int64_t{count}});
    std::vector<BoardRow> board;
    for (const auto& row : rows) {
        board.push_back({.id = sqlInteger(row[0]),
                         .name = sqlText(row[1]),
                         .score = static_cast<std::int32_t>(sqlInteger(row[2])),
                         .frames = static_cast<std::uint32_t>(sqlInteger(row[3])),
                         .receivedAt = sqlInteger(row[4])});
    }
    return board;
}

std::optional<std::vector<std::uint8_t>> SqlStore::verifiedReplay(std::int64_t id) {
    const std::lock_guard lock(mutex_);
    const auto rows =
        db_->run("SELECT replay FROM submissions WHERE id = $1 AND state = 'verified'", {id});
    if (rows.empty()) return std::nullopt;
    return std::get<std::vector<std::uint8_t>>(rows[0][0]);
}

// The first proposal for a week stays: a later insert meets the existing row and does nothing.
// Reading the row back gives every caller the stored seed, whether or not its own proposal was
// taken.
std::uint32_t SqlStore::challengeSeed(std::int64_t week, std::uint32_t proposed) {
    const std::lock_guard lock(mutex_);
    db_->run("INSERT INTO challenges (week, seed) VALUES ($1, $2) ON CONFLICT DO NOTHING",
             {week, std::int64_t{proposed}});
    const auto rows = db_->run("SELECT seed FROM challenges WHERE week = $1", {week});
    return static_cast<std::uint32_t>(sqlInteger(rows.at(0).at(0)));
}
