// The challenge's level seeds: fixed for good (every challenge replay recorded holds them),
// and unrelated from level to level and from week to week.
#include "game/replay/Challenge.h"

#include <gtest/gtest.h>
#include <set>

namespace {

TEST(ChallengeTest, LevelSeedsStayWhatRecordedReplaysHold) {
    const struct {
        std::uint32_t seed, level, levelSeed;
    } cases[] = {
        {0, 0, 2462723854u}, {0, 1, 1020716019u},          {1, 0, 920564995u},
        {1, 2, 697614773u},  {3545510389u, 0, 731019833u}, {3545510389u, 2, 4245059432u},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(challengeLevelSeed(c.seed, c.level), c.levelSeed) << c.seed << " " << c.level;
    }
}

TEST(ChallengeTest, NoTwoLevelsOfAGameOrFirstLevelsOfNeighbouringWeeksShareASeed) {
    std::set<std::uint32_t> levels, weeks;
    for (std::uint32_t i = 0; i < 10'000; ++i) {
        levels.insert(challengeLevelSeed(12345, i));
        weeks.insert(challengeLevelSeed(i, 0));
    }
    EXPECT_EQ(levels.size(), 10'000u);
    EXPECT_EQ(weeks.size(), 10'000u);
}

} // namespace
