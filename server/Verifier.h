#pragma once
// Verifier workers: each takes the next queued replay from the store under a lease, plays it
// in a child process (VerifyChild.h) and records what it found. A worker that dies leaves its
// lease to run out, and the replay is taken again; an outcome whose lease ran out is dropped,
// so no replay is counted twice.
#include "server/Store.h"
#include "server/VerifyChild.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

struct VerifierOptions {
    // The verifier program, oru-vek-replay.
    std::string program;
    // Each worker plays its replays in a folder of its own under this one.
    std::filesystem::path workFolder;
    VerifyLimits limits;
    // How long an idle worker waits before it looks at the queue again.
    int idleMilliseconds = 200;

    // Longer than any verification may take. Were it shorter, a replay would be verified twice
    // but still counted once: only the lease's holder records an outcome.
    int leaseSeconds() const { return limits.wallSeconds + 5; }
};

// Takes one replay and verifies it; false when the queue had none. Throws
// VerifierUnavailable (leaving the lease to run out) when the program cannot be run.
bool verifyNext(Store& store, const VerifierOptions& options, const std::filesystem::path& folder);

class VerifierPool {
public:
    VerifierPool(Store& store, VerifierOptions options, int workers);
    // Waits for the replays being verified.
    ~VerifierPool();
    VerifierPool(const VerifierPool&) = delete;
    VerifierPool& operator=(const VerifierPool&) = delete;

private:
    void work(int index);

    Store& store_;
    VerifierOptions options_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> threads_;
};
