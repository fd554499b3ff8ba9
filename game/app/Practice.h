#pragma once
// Practice: any level of a list the player has reached, started at the state the player's
// best game of the list had as that level began (a take-over at its first frame), or at the
// list's own start for level 1, at a game speed of 50, 75 or 100 %: the rules run frame by
// frame as ever, only the pace changes. The game is recorded and kept, marked as practice, and
// never counts as a best score.
#include "game/replay/Replay.h"
#include "game/replay/ReplayStory.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The levels the player has reached on a list: those its best game began, in order, with the
// frame each began on. Level 1 alone when there is no best game.
struct PracticeLevels {
    std::optional<Replay> best;
    std::uint64_t bestIdentity = 0;
    std::vector<LevelFigures> levels;
};

// From the best game's file (empty: none yet).
PracticeLevels practiceLevels(const std::string& bestPath);
// Plays level `index` of `levels` (0 is level 1) at `speedPercent` and keeps its replay.
void practise(const PracticeLevels& levels, std::size_t index, int scene, int difficulty, int skill,
              int speedPercent);
