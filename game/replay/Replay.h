#pragma once
// One recorded game: what it was played on, the seed of each level as it was loaded, the
// input of every moment, a hash of the game state every 60 frames and how it ended.
// docs/replays.md gives the file byte by byte.
#include "engine/input/InputFrame.h"

#include <cstdint>
#include <string>
#include <vector>

enum class ReplayEnd : std::uint8_t {
    ending = 1, // the ending screen was closed
    gaveUp = 2, // a continue was declined
    quit = 3,   // the program was asked to quit
};

struct Replay {
    static constexpr std::uint16_t kFormatVersion = 1;
    // Frames between two hashes of the game state.
    static constexpr std::uint32_t kHashEvery = 60;

    std::string gameVersion;
    std::uint8_t scene = 1;
    std::uint8_t difficulty = 1;
    std::uint8_t skill = 2;
    bool gamepad = false;
    // Whether a sound device was open: without one no sound plays, for the rules either.
    bool sound = true;
    // levelListIdentity() of the list played.
    std::uint64_t levelList = 0;
    // Seconds since 1970, UTC.
    std::int64_t recordedAt = 0;
    ReplayEnd end = ReplayEnd::quit;
    std::int32_t finalScore = 0;
    // Frames shown (flips) from the game's start to its end.
    std::uint32_t frames = 0;
    std::vector<std::uint32_t> seeds;
    // hashes[k] is the state after frame (k + 1) * kHashEvery.
    std::vector<std::uint64_t> hashes;
    // One per moment: every frame, and every turn of a wait between frames.
    std::vector<InputFrame> moments;
};

// The version this program writes into its replays and asks of the ones it plays.
const char* gameVersionText();
