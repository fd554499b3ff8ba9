#pragma once
// One recorded game: what it was played on, the seed of each level as it was loaded, the
// input of every moment, a hash of the game state every 60 frames and at the end, and how it
// ended. docs/replays.md gives the file byte by byte.
#include "game/app/SettingsFile.h"
#include "game/replay/MomentList.h"
#include "game/replay/RulesVersion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ReplayEnd : std::uint8_t {
    ending = 1, // the ending screen was closed
    gaveUp = 2, // a continue was declined
    quit = 3,   // the program was asked to quit
};

// Game speeds a practice game may be played at, in percent.
inline constexpr std::uint8_t kPracticeSpeeds[] = {50, 75, 100};

// Everything before the seeds: what a replay was played on and how it ended, readable without
// decoding its input.
struct ReplayHeader {
    static constexpr std::uint16_t kFormatVersion = 2;
    // The most moments a replay holds: a wait of eleven days at a moment a millisecond.
    static constexpr std::uint32_t kMaxMoments = 1'000'000'000;

    std::uint16_t rulesVersion = kRulesVersion;
    // The program that recorded it; never checked, and text from outside.
    std::string programVersion;
    std::uint8_t scene = 1;
    std::uint8_t difficulty = 1;
    std::uint8_t skill = 2;
    bool gamepad = false;
    // The test keys (the energy keys, the level skip) changed the game.
    bool testKeys = false;
    // The player took over a replay being watched: the game starts as the source did.
    bool takenOver = false;
    // A practice game: from a level of the source replay, at a speed of its own.
    bool practice = false;
    // A weekly challenge: every level seed follows from challengeSeed.
    bool challenge = false;
    // contentIdentity() of the content played.
    std::uint64_t content = 0;
    // Seconds since 1970, UTC; never checked.
    std::int64_t recordedAt = 0;
    ReplayEnd end = ReplayEnd::quit;
    std::int32_t finalScore = 0;
    // Frames shown (flips) from the game's start to its end.
    std::uint32_t frames = 0;
    // Input moments: every frame, and every turn of a wait between frames (for a whole
    // Replay, input.size()).
    std::uint32_t moments = 0;
    // Taken over or practice: the source replay (replayIdentity of its file's bytes) and its
    // frame at which this game branched off.
    std::uint64_t sourceReplay = 0;
    std::uint32_t branchFrame = 0;
    // Practice only: the level started and the game speed, one of kPracticeSpeeds.
    std::uint8_t practiceLevel = 1;
    std::uint8_t speedPercent = 100;
    // Challenge only.
    std::uint32_t challengeSeed = 0;
    // The keys and pad buttons the game was flown with, when they were not the defaults
    // (nothing: the defaults).
    std::optional<PlayBindings> bindings;

    bool hasBranch() const { return takenOver || practice; }
};

struct Replay : ReplayHeader {
    // Frames between two hashes of the game state.
    static constexpr std::uint32_t kHashEvery = 60;

    std::vector<std::uint32_t> seeds;
    // hashes[k] is the state after frame (k + 1) * kHashEvery.
    std::vector<std::uint64_t> hashes;
    // The state once the game's last frame has run.
    std::uint64_t finalHash = 0;
    // The input of every moment; its size is the header's `moments`.
    MomentList input;
};

// The version text this program writes into its replays.
const char* programVersionText();
