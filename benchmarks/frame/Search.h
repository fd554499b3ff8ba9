#pragma once
// The search of the busiest moment: every shipped level flown headless from its start under
// the sweeping flight, each frame's objects counted.
#include "benchmarks/frame/BenchFolder.h"
#include "benchmarks/frame/BusiestMoment.h"

#include <ostream>

// The first of the densest frames of one shipped level.
BusiestMoment densestMoment(const BenchFolder& folder, int scene, int difficulty, int level);
// The first of the densest moments of all shipped levels, in the order of the lists (scene,
// then difficulty, then level); each level's figure goes to `progress` as it is known.
BusiestMoment busiestMoment(const BenchFolder& folder, std::ostream& progress);
// The moment as the constant of BusiestMoment.h spells it.
std::ostream& operator<<(std::ostream& out, const BusiestMoment& moment);
