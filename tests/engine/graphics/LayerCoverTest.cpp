/*
 * Checks the rectangles that findShowThrough reports for pictures whose alpha is a function of the
 * texel's place. The first test holds them to general rules, asking the same alpha function again
 * texel by texel; the second compares them with exact lists, which pin down when blocks are joined
 * and when they stay apart. Both build their pixels with texels(), so cases differ only in size
 * and alpha.
 */
#include "engine/graphics/LayerCover.h"

#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using Alpha = std::function<std::uint8_t(int x, int y)>;

// The colour bytes stay at 0x40 and only the fourth byte of a texel is overwritten. A size of 0 x
// 0 gives an empty vector.
std::vector<std::uint8_t> texels(int width, int height, const Alpha& alpha) {
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4, 0x40);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            rgba[(static_cast<std::size_t>(y) * width + x) * 4 + 3] = alpha(x, y);
    }
    return rgba;
}

// Right and bottom are exclusive, so two rectangles that share an edge do not both hold the texels
// along it.
bool inside(const PixelRect& r, int x, int y) {
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

// A picture's last block is cut when the size is no multiple of the block, so its own edge counts
// too: with blocks of 8, a width of 20 allows 0, 8, 16 and 20.
bool onBlockEdge(int value, int edge) {
    return value % kCoverBlock == 0 || value == edge;
}

struct CoverCase {
    const char* name;
    int width;
    int height;
    Alpha alpha;
};

TEST(LayerCover, RectanglesOfWholeBlocksHoldEveryTexelThatShowsThroughOnce) {
    const CoverCase cases[] = {
        {"opaque", 32, 16, [](int, int) { return 255; }},
        {"translucent, cut blocks", 20, 12, [](int, int) { return 128; }},
        {"scattered", 64, 48, [](int x, int y) { return (x * 7 + y * 3) % 50 == 0 ? 200 : 255; }},
        {"a transparent band", 40, 40, [](int, int y) { return y >= 13 && y < 22 ? 0 : 255; }},
        {"only the cut edges", 44, 36, [](int x, int y) { return x == 43 || y == 35 ? 254 : 255; }},
        {"noise", 96, 80,
         [](int x, int y) {
             const unsigned h =
                 (static_cast<unsigned>(x) * 2654435761u) ^ (static_cast<unsigned>(y) * 40503u);
             // The remainder by 255 is at most 254, so a texel picked here is never opaque by
             // chance.
             return (h >> 13) % 9 == 0 ? static_cast<int>(h % 255) : 255;
         }},
    };
    for (const CoverCase& c : cases) {
        const std::vector<std::uint8_t> rgba = texels(c.width, c.height, c.alpha);
        const std::vector<PixelRect> rects = findShowThrough(rgba.data(), c.width, c.height);
        for (const PixelRect& r : rects) {
            EXPECT_FALSE(r.empty()) << c.name;
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= c.width && r.bottom <= c.height)
                << c.name;
            EXPECT_TRUE(onBlockEdge(r.left, c.width) && onBlockEdge(r.right, c.width) &&
                        onBlockEdge(r.top, c.height) && onBlockEdge(r.bottom, c.height))
                << c.name;
        }
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                int holding = 0;
                for (const PixelRect& r : rects) holding += inside(r, x, y) ? 1 : 0;
                EXPECT_LE(holding, 1) << c.name << " overlap at " << x << "," << y;
                // Opaque texels may be held as well, since whole blocks are reported, but alpha
                // 254 already counts as showing through.
                if (c.alpha(x, y) != 255) {
                    EXPECT_EQ(holding, 1) << c.name << " " << x << "," << y;
                }
            }
        }
    }
}

struct ExactCase {
    const char* name;
    int width;
    int height;
    Alpha alpha;
    std::vector<PixelRect> rects;
};

TEST(LayerCover, OpaqueStretchesAreLeftOutAndLikeRowsGoTogether) {
    // The lists assume blocks of 8. The one texel at 13,42 lies in block 1 across and 5 down,
    // hence 8 to 16 and 40 to 48. Columns 0 and 24 leave two opaque blocks between them and become
    // one rectangle; columns 0 and 63 leave six and stay two.
    const ExactCase cases[] = {
        {"opaque", 64, 64, [](int, int) { return 255; }, {}},
        {"one texel",
         64,
         64,
         [](int x, int y) { return x == 13 && y == 42 ? 254 : 255; },
         {{8, 40, 16, 48}}},
        {"far apart in a row",
         64,
         8,
         [](int x, int) { return x == 0 || x == 63 ? 0 : 255; },
         {{0, 0, 8, 8}, {56, 0, 64, 8}}},
        {"two opaque blocks between",
         64,
         8,
         [](int x, int) { return x == 0 || x == 24 ? 0 : 255; },
         {{0, 0, 32, 8}}},
        {"a column", 64, 64, [](int x, int) { return x == 20 ? 100 : 255; }, {{16, 0, 24, 64}}},
        {"all, cut", 20, 12, [](int, int) { return 128; }, {{0, 0, 20, 12}}},
        {"empty picture", 0, 0, [](int, int) { return 0; }, {}},
    };
    for (const ExactCase& c : cases) {
        const std::vector<std::uint8_t> rgba = texels(c.width, c.height, c.alpha);
        // Vectors compare element by element, so the order counts too: in a row the left rectangle
        // comes first.
        EXPECT_EQ(findShowThrough(rgba.data(), c.width, c.height), c.rects) << c.name;
    }
}

} // namespace
