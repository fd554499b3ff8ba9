#pragma once
// The wave runtime's state for the level being played: the scroll counter, the free aliens
// carried over from earlier levels, the counts the dive limit and the level end read, and
// the counters shared by every alien of a kind.
#include "game/level/LevelRecords.h"

#include <cstdint>

struct WaveState {
    // Starts at levelLength + 80, counts down once the title is out of the way, rests at -1.
    float scrollCounter = 0;
    std::int32_t runLayerCount = 0;
    // Only the 32 alien slots are used.
    LevelLayer freeAliens{};
    // Counted afresh every frame: layer aliens, plus 50 for every big alien drawn or placed.
    std::int32_t aliveCount = 0;
    // Divers seen so far in this frame's order.
    std::int32_t divingCount = 0;
    // This frame's enemy fire divisor, never below 100.
    std::int32_t fireDivisor = 100;
    std::int32_t lingerFrames = 0;
    std::int32_t eggTimer = 0;
    // Volume asked for the razor laser this frame.
    float razorVolume = 0;

    // Shared by all aliens that use them.
    std::int32_t trailTimer = 0;
    std::int32_t smokeTimer = 0;
    std::int32_t bigShotTimer = 0;
    std::int32_t burstCount = 0;
    float bounceCount = 0;
    float sprayTimer = 0;
};

extern WaveState waves;
