#pragma once
// What happened in a game, level by level, as a watcher's progress bar and the replay tool's
// stats tell it: where each level began, the deaths, the energy, the kills and the score.
#include "game/level/LevelRecords.h"

#include <array>
#include <cstdint>
#include <vector>

struct LevelFigures {
    // The level's number; -1 for the frames after the last level, while the ending nears.
    int level = 0;
    // The game's frame (counted from 1) on which the level began.
    std::uint32_t firstFrame = 0;
    long frames = 0;
    float energyLost = 0;
    // The times the ship's energy ran out.
    int deaths = 0;
    int kills = 0;
    // The score when the level ended.
    int score = 0;
};

struct ReplayStory {
    std::vector<LevelFigures> levels;
    // The frames on which the ship's energy ran out.
    std::vector<std::uint32_t> deathFrames;
    // The ship's energy every kEnergyEvery frames, from the first.
    static constexpr std::uint32_t kEnergyEvery = 15;
    std::vector<float> energy;
    std::uint32_t frames = 0;
};

// Looks at the game after each of its frames and keeps its story.
class StoryKeeper {
public:
    explicit StoryKeeper(ReplayStory& story) : story_(story) {}
    // After frame `frame` (counted from 1).
    void frame(std::uint32_t frame);

private:
    void countKills(LevelFigures& level);

    ReplayStory& story_;
    float lastEnergy_ = 0;
    bool wasDying_ = false;
    // Every layer's aliens, then the free ones.
    static constexpr int kAlienSlots = (kMaxLayers + 1) * kAliensPerLayer;
    std::array<bool, kAlienSlots> wasActive_{};
};

struct Replay;
struct PlaybackResult;
// Plays the replay to its end unseen and tells its story; how the playback went goes to
// `result` when asked for. Needs what playReplay needs.
ReplayStory tellReplay(const Replay& replay, PlaybackResult* result = nullptr);
