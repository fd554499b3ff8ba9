#include "benchmarks/frame/BusiestMoment.h"

#include "benchmarks/frame/BenchFolder.h"
#include "benchmarks/frame/Search.h"

#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <utility>

namespace {

// The benchmark's busy scene is the densest moment of the shipped levels under its sweeping
// flight, as its search finds it. A change of the rules, the levels or the random generator
// that moves the moment fails here, naming the moment to put in BusiestMoment.h. One test a
// list, so that the lists are flown side by side.
class BusiestMomentTest : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(BusiestMomentTest, NoLevelOfTheListIsDenserThanTheBenchmarksMoment) {
    const auto [scene, difficulty] = GetParam();
    const BusiestMoment& kept = kBusiestMoment;
    const BenchFolder folder(ORUVEK_DATA_DIR);
    const int levels = folder.shippedLevelCount(scene, difficulty);
    ASSERT_GT(levels, 0);
    const bool keptList = kept.scene == scene && kept.difficulty == difficulty;
    if (keptList) {
        EXPECT_LE(kept.level, levels) << "the kept moment's level is not shipped";
    }
    for (int n = 1; n <= levels; ++n) {
        const BusiestMoment found = densestMoment(folder, scene, difficulty, n);
        if (keptList && n == kept.level) {
            EXPECT_EQ(found, kept) << "the moment moved: " << found;
            continue;
        }
        // The search keeps the first of equally dense moments.
        const bool before =
            std::tuple(scene, difficulty, n) < std::tuple(kept.scene, kept.difficulty, kept.level);
        EXPECT_LT(found.objects, kept.objects + (before ? 0 : 1))
            << "denser than the kept moment " << kept << ": " << found;
    }
}

INSTANTIATE_TEST_SUITE_P(ShippedLists, BusiestMomentTest,
                         testing::Values(std::pair{1, 1}, std::pair{1, 2}, std::pair{1, 3},
                                         std::pair{2, 1}, std::pair{2, 2}, std::pair{2, 3}),
                         [](const testing::TestParamInfo<std::pair<int, int>>& list) {
                             return "Scene" + std::to_string(list.param.first) + "Difficulty" +
                                    std::to_string(list.param.second);
                         });

} // namespace
