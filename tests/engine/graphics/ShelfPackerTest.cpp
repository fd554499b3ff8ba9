/*
 * Feeds `ShelfPacker` fixed sequences of sizes and checks each place it hands out or refuses. One
 * test follows the row layout, the other the count of places that must drop to zero before the
 * area is used afresh.
 */
#include "engine/graphics/ShelfPacker.h"

#include <gtest/gtest.h>

namespace {

TEST(ShelfPacker, FillsRowsLeftToRightThenStartsBelowTheTallest) {
    ShelfPacker packer(100);
    struct Step {
        int width, height;
        std::optional<PackedPlace> expected;
    };
    // The steps share one packer, so their order matters. The 80 x 60 piece ends its row exactly
    // (20 + 80 = 100) and puts the next row at 30 + 60 = 90; the refused 100 x 11 leaves that row
    // free for the 100 x 10.
    const Step steps[] = {
        {40, 10, PackedPlace{0, 0}},   {50, 30, PackedPlace{40, 0}},
        {20, 5, PackedPlace{0, 30}},                            // no room left in the first row
        {80, 60, PackedPlace{20, 30}}, {100, 11, std::nullopt}, // 90 + 11 > 100
        {100, 10, PackedPlace{0, 90}}, {1, 1, std::nullopt},
        {0, 5, std::nullopt},          {101, 1, std::nullopt},
    };
    for (const Step& step : steps) {
        const auto place = packer.place(step.width, step.height);
        ASSERT_EQ(place.has_value(), step.expected.has_value()) << step.width << "x" << step.height;
        if (!place) continue;
        EXPECT_EQ(place->x, step.expected->x) << step.width << "x" << step.height;
        EXPECT_EQ(place->y, step.expected->y) << step.width << "x" << step.height;
    }
}

TEST(ShelfPacker, StartsAgainOnlyOnceEveryPlaceIsGivenBack) {
    ShelfPacker packer(64);
    ASSERT_TRUE(packer.place(64, 40));
    ASSERT_TRUE(packer.place(64, 24));
    packer.giveBack();
    EXPECT_FALSE(packer.empty());
    EXPECT_FALSE(packer.place(10, 10)); // the first one still holds its place
    packer.giveBack();
    EXPECT_TRUE(packer.empty());
    const auto again = packer.place(64, 64);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->y, 0);
    packer.giveBack();
    packer.giveBack(); // one too many changes nothing
    EXPECT_TRUE(packer.place(64, 64));
}

} // namespace
