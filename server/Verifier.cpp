/*
 * Drives the queue from the worker's side: claim a replay, write it to disk, have a child process
 * play it, record the outcome. Each pool thread repeats this in its own folder until the
 * destructor raises the stop flag and joins it.
 */
#include "server/Verifier.h"

#include <fstream>
#include <iostream>
#include <unistd.h>

namespace fs = std::filesystem;

bool verifyNext(Store& store, const VerifierOptions& options, const fs::path& folder) {
    const auto claim = store.claim(options.leaseSeconds());
    if (!claim) return false;
    // The child sees only an empty folder; the replay lies beside it.
    const fs::path replay = folder / "submission.replay";
    const fs::path run = folder / "run";
    // Clears what an earlier replay left, since the child must start in an empty folder.
    fs::remove_all(run);
    fs::create_directories(run);
    {
        std::ofstream file(replay, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(claim->replay.data()),
                   static_cast<std::streamsize>(claim->replay.size()));
        // Flushing brings a full disk to light here, before the child could read a truncated
        // replay.
        if (!file.flush()) throw VerifierUnavailable("cannot write " + replay.string());
    }
    const Outcome outcome = verifyInChild(options.program, replay, run, options.limits);
    // A false result means the lease was lost and nothing was recorded; the queue still had work,
    // so the caller goes straight on.
    store.finish(*claim, outcome);
    return true;
}

VerifierPool::VerifierPool(Store& store, VerifierOptions options, int workers)
    : store_(store), options_(std::move(options)) {
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this, i] { work(i); });
}

VerifierPool::~VerifierPool() {
    stopping_ = true;
    for (auto& t : threads_) t.join();
}

void VerifierPool::work(int index) {
    // The process id keeps apart the folders of several server processes sharing one workFolder.
    const fs::path folder =
        options_.workFolder / (std::to_string(getpid()) + "-" + std::to_string(index));
    while (!stopping_) {
        bool busy = false;
        try {
            fs::create_directories(folder);
            busy = verifyNext(store_, options_, folder);
        } catch (const std::exception& e) {
            // The store or the machine failed, not the replay: its lease runs out and it is
            // taken again.
            std::cerr << "oru-vek-scores: verifier " << index << ": " << e.what() << "\n";
        }
        // A failure leaves busy false too, so a broken store is retried at this pace and not in a
        // tight loop.
        if (!busy)
            std::this_thread::sleep_for(std::chrono::milliseconds(options_.idleMilliseconds));
    }
    std::error_code ignored;
    fs::remove_all(folder, ignored);
}
