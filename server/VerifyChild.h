#pragma once
// One replay played again by the project's verifier, `oru-vek-replay verify FILE`, in a child
// process of its own: started without a shell from an argument vector, in an empty folder,
// with limits on its processor time, its memory and the files it may write or hold open, and
// killed when it runs past the wall-clock limit or its verifier dies.
#include "server/Submission.h"

#include <stdexcept>
#include <string>

struct VerifyLimits {
    int cpuSeconds = 60;
    // Past this the child is killed, whatever it is waiting for.
    int wallSeconds = 120;
    // Address space; 0 for none (the sanitizers reserve far more than they use).
    std::size_t memoryBytes = std::size_t{2} << 30;
};

// The verifier program could not be started: the machine's fault, not the replay's.
class VerifierUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Plays the replay file `replayPath` with `program` in the empty folder `folder`; the outcome
// names the reason when the game is refused.
Outcome verifyInChild(const std::string& program, const std::string& replayPath,
                      const std::string& folder, const VerifyLimits& limits);
