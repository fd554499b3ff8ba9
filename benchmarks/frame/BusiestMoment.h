#pragma once
// The densest moment of the shipped levels under the benchmark's sweeping flight: the busy
// scene. `oru-vek-bench --search` finds it, and the test of tests/benchmarks/frame fails
// whenever a change of the rules, the levels or the random generator moves it, printing the
// moment to put here.

struct BusiestMoment {
    int scene = 1;
    int difficulty = 1;
    int level = 1;
    int frame = 0;
    int objects = 0;
    bool operator==(const BusiestMoment&) const = default;
};

// Scene 1, difficulty 3, level 11 (the volcano) at its frame 2175.
constexpr BusiestMoment kBusiestMoment{1, 3, 11, 2175, 1205};
