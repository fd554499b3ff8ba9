#pragma once
// Plays one level list from its first level to the ending with the pilot, and keeps the
// figures of each level.
#include "game/replay/ReplayStory.h"

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct AutoplayOptions {
    int scene = 1;
    int difficulty = 1;
    int skill = 2;
    std::uint32_t seed = 1;
    // Stop once this many levels are done; 0 plays the whole list.
    int levels = 0;
    // The whole run gives up after this many frames.
    long maxFrames = 3'000'000;
    // When set, the game's sound goes to this file (see SoundRecorder.h), at the default
    // music and effects volumes, one of them at 0 if muted.
    std::string soundFile;
    enum class Mute { none, music, effects } mute = Mute::none;
    // Where to write the run as a replay; empty writes none.
    std::string record;
    // Record the run as the weekly challenge of this seed.
    std::optional<std::uint32_t> challenge;
    // Hold the energy test keys for a moment, so that the game is one they changed.
    bool testKeys = false;
};

struct AutoplayResult {
    std::vector<LevelFigures> levels;
    // The list was played to its ending (or to the number of levels asked for).
    bool finished = false;
    // The sound file asked for could not be written.
    bool soundFailed = false;
};

// Runs the real game on the content of the program folder set before. Progress lines go to
// `progress` every so many frames.
AutoplayResult runAutoplay(const AutoplayOptions& options, std::ostream& progress);
// One line per level, then "finished" or "not finished".
void printResult(const AutoplayResult& result, std::ostream& out);
