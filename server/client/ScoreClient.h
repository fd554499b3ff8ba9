#pragma once
// The score server as a client sees it: a replay sent under a name, a submission's state, and
// this week's challenge. A server is named by its address, "http://host:port"; every fault
// (no answer, an error, an answer that is not the server's) comes back as a message.
#include <cstdint>
#include <optional>
#include <span>
#include <string>

struct ScoreAnswer {
    bool ok = false;
    // The HTTP status, 0 without an answer.
    int status = 0;
    // What to tell the player: the state ("queued", "verified", "departed at frame 812",
    // "refused: cut short") or what went wrong.
    std::string message;
    std::int64_t id = 0;
    // The submission's state as the server names it, empty on a fault.
    std::string state;
};

// Sends the replay under the player's `name`; the answer names the submission.
ScoreAnswer sendReplay(const std::string& server, const std::string& name,
                       std::span<const std::uint8_t> replay);
ScoreAnswer submissionState(const std::string& server, std::int64_t id);
// The seed the server names for this week, or nullopt with `error` saying why not.
std::optional<std::uint32_t> weeklyChallengeSeed(const std::string& server, std::string& error);
