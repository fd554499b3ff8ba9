#pragma once
// The fixed scenes the benchmark plays: the main menu, a calm level and the busiest moment of
// the shipped lists (WorstScene.h adds the worst case the pools allow).
#include "benchmarks/frame/BenchFolder.h"
#include "benchmarks/frame/BusiestMoment.h"
#include "engine/platform/TestSeams.h"

#include <cstdint>
#include <functional>
#include <string>

struct Scene {
    std::string name;
    bool menu = false;
    int difficulty = 1;
    LevelEntry level;
    // Frames played before the measured ones.
    int warmupFrames = 0;
    // Scripts the input of the next frame and tops up what the scene keeps full. It runs
    // between two frames, outside the timing and the counts.
    std::function<void(int frame, platform::seams::ScriptedInput& input)> step;
};

Scene menuScene();
Scene calmScene(const BenchFolder& folder);
// Measured frames centred on the moment.
Scene busyScene(const BenchFolder& folder, const BusiestMoment& moment, int frames);
// A whole shipped level flown from its start, for the search of the busiest moment.
Scene shippedLevelScene(const BenchFolder& folder, int scene, int difficulty, int n);

// Aliens, projectiles, shots and effects alive now.
int objectsOnScreen();

// What the scenes' scripts press to fire, by USB usage (Space).
constexpr std::uint16_t kFireKey = 44;

// Records of an effects pool that are free to spawn into.
template <typename Pool> int freeRecords(const Pool& pool) {
    int free = 0;
    for (const auto& record : pool) free += record.life <= 0 ? 1 : 0;
    return free;
}
