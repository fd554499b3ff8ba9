#pragma once
// The one interface to where submissions live: a SQLite file on one machine, or a PostgreSQL
// database several servers and verifiers share. Every call is one transaction; a call that
// cannot reach the store throws StoreError.
#include "server/Submission.h"

#include <memory>
#include <stdexcept>
#include <string>

class StoreError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Store {
public:
    // A replay whose verifier died this many times is refused rather than taken again.
    static constexpr int kVerifyAttempts = 3;

    virtual ~Store() = default;

    // The new submission's id, or nullopt while `queueLimit` others wait or are being verified.
    virtual std::optional<std::int64_t> add(const NewSubmission& submission,
                                            std::size_t queueLimit) = 0;
    // The oldest queued replay, or one whose verifier's lease ran out, taken for
    // `leaseSeconds`; nullopt when there is none. One whose lease ran out kVerifyAttempts
    // times is refused instead.
    virtual std::optional<Claim> claim(int leaseSeconds) = 0;
    // Records the outcome of a claim; false (and nothing changes) when the lease ran out and
    // another verifier may have taken the replay since.
    virtual bool finish(const Claim& claim, const Outcome& outcome) = 0;

    virtual std::optional<SubmissionStatus> status(std::int64_t id) = 0;
    // The newest first.
    virtual std::vector<SubmissionStatus> recent(int count) = 0;
    // The best verified score of each name on that board, best first; a tie goes to the
    // earlier submission.
    virtual std::vector<BoardRow> board(const BoardKey& key, int count) = 0;
    // A verified replay's bytes, to download.
    virtual std::optional<std::vector<std::uint8_t>> verifiedReplay(std::int64_t id) = 0;
    // The seed of the week numbered `week`: `proposed` if the week had none yet, else the one
    // the first asker proposed, so that every server sharing the store names the same.
    virtual std::uint32_t challengeSeed(std::int64_t week, std::uint32_t proposed) = 0;
};
