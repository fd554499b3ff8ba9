/*
 * Checks reading and seeking in a byte vector through calls shaped like fread, fseek and ftell,
 * where a seek outside the image lands at its end instead of failing.
 */
#include "engine/audio/MemoryImage.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

TEST(MemoryImageTest, ReadsWhatIsLeftAndNothingAtTheEnd) {
    MemoryImage image{{1, 2, 3, 4, 5}, 0};
    std::uint8_t out[8] = {};
    EXPECT_EQ(readImage(out, 1, 3, &image), 3u);
    EXPECT_EQ(out[2], 3);
    // The result counts bytes, not items: with 2 bytes left this gives 2, where fread would give 1
    // item.
    EXPECT_EQ(readImage(out, 2, 4, &image), 2u);
    EXPECT_EQ(out[1], 5);
    EXPECT_EQ(readImage(out, 1, 4, &image), 0u);
    EXPECT_EQ(tellImage(&image), 5);
    // SIZE_MAX x 2 overflows, which is reported as -1 and not as the 0 of an image read to its
    // end.
    EXPECT_EQ(readImage(out, SIZE_MAX, 2, &image), static_cast<std::size_t>(-1));
}

TEST(MemoryImageTest, SeeksFromEachOriginAndPutsStraysAtTheEnd) {
    struct Case {
        std::int64_t start, offset;
        int origin;
        std::int64_t expected;
    };
    const Case cases[] = {
        {3, 2, SEEK_SET, 2},  {3, 10, SEEK_SET, 10}, {3, 11, SEEK_SET, 10}, {3, -1, SEEK_SET, 10},
        {3, 4, SEEK_CUR, 7},  {3, -3, SEEK_CUR, 0},  {3, -4, SEEK_CUR, 10}, {3, -2, SEEK_END, 8},
        {3, 1, SEEK_END, 10}, {3, 0, 7, 10},
    };
    for (const auto& c : cases) {
        MemoryImage image{std::vector<std::uint8_t>(10), c.start};
        EXPECT_EQ(seekImage(&image, c.offset, c.origin), 0);
        EXPECT_EQ(image.position, c.expected) << c.offset << " from " << c.origin;
    }
}

} // namespace
