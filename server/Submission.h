#pragma once
// What the store keeps of a submission: the replay as sent, what its header claims, and what
// the verifier found when it played it again.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class SubmissionState : std::uint8_t {
    queued,    // waiting for a verifier
    verifying, // a verifier holds its lease
    verified,  // played again to the end it claims, with the score it claims
    departed,  // played again, and the game went otherwise than recorded
    refused,   // unreadable, or not a game this server plays
};

const char* stateName(SubmissionState state);
std::optional<SubmissionState> stateFromName(const std::string& name);

// The board a game belongs to: the scene, the level list and the skill, and for a weekly
// challenge its seed.
struct BoardKey {
    int scene = 1;
    int difficulty = 1;
    int skill = 2;
    std::optional<std::uint32_t> challengeSeed;
    bool operator==(const BoardKey&) const = default;
};

// What the replay's header says, read when it arrives.
struct ReplayClaim {
    BoardKey board;
    // Test keys used, taken over or a practice game: verified, but never on a board.
    bool offBoard = false;
    std::int32_t score = 0;
    std::uint32_t frames = 0;
};

struct NewSubmission {
    std::string name;
    std::string address;
    ReplayClaim claim;
    std::vector<std::uint8_t> replay;
};

// What the verifier found.
struct Outcome {
    SubmissionState state = SubmissionState::refused;
    std::int32_t score = 0;
    std::uint32_t frames = 0;
    std::uint32_t departedAt = 0;
    std::string reason;
};

struct SubmissionStatus {
    std::int64_t id = 0;
    std::string name;
    // Seconds since 1970, UTC, as the store's clock had it.
    std::int64_t receivedAt = 0;
    ReplayClaim claim;
    SubmissionState state = SubmissionState::queued;
    // Times a verifier took it: more than one when one died with it.
    int attempts = 0;
    Outcome outcome;
};

// A replay a verifier took, under a lease only it knows.
struct Claim {
    std::int64_t id = 0;
    std::string lease;
    int attempts = 0;
    std::vector<std::uint8_t> replay;
};

struct BoardRow {
    std::int64_t id = 0;
    std::string name;
    std::int32_t score = 0;
    std::uint32_t frames = 0;
    std::int64_t receivedAt = 0;
};
