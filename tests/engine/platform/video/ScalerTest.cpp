/*
 * Checks the arithmetic that places an 800 x 600 frame in a window and carries points between the
 * two. The rectangle `fitFrame` yields supplies what `areaToFrame` and `frameToArea` take one axis
 * at a time, a start and a length. The last two tests pick a whole window scale from a desktop's
 * size.
 */
#include "engine/platform/video/Scaler.h"

#include <gtest/gtest.h>

using platform::FrameRect;

namespace {

TEST(FitFrame, KeepsTheAspectCentredWithBars) {
    struct Case {
        int areaWidth, areaHeight;
        bool integerScale;
        FrameRect expected;
    } cases[] = {
        {800, 600, false, {0, 0, 800, 600}},     // 1x
        {1600, 1200, false, {0, 0, 1600, 1200}}, // 2x
        {1366, 768, false, {171, 0, 1024, 768}}, // wide: bars left and right
        {1000, 700, false, {33, 0, 933, 700}},   // an odd size, rounded down
        {800, 1000, false, {0, 200, 800, 600}},  // tall: bars above and below
        {1920, 1080, false, {240, 0, 1440, 1080}},
        {1920, 1080, true, {560, 240, 800, 600}}, // whole multiples only
        {2560, 1440, true, {480, 120, 1600, 1200}},
        {400, 300, true, {0, 0, 400, 300}}, // smaller than the frame: shrunk all the same
        {0, 600, false, {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::fitFrame(800, 600, c.areaWidth, c.areaHeight, c.integerScale),
                  c.expected)
            << c.areaWidth << "x" << c.areaHeight << " " << c.integerScale;
    }
}

TEST(AreaToFrame, MapsWindowPointsToFramePixelsAlsoInTheBars) {
    struct Case {
        int area, rectPosition, rectSize, frame;
    } cases[] = {
        {0, 0, 800, 0},       {799, 0, 800, 799},  {800, 0, 800, 800},     {-1, 0, 800, -1},
        {1, 0, 1600, 0},      {2, 0, 1600, 1},     {1599, 0, 1600, 799},   {1600, 0, 1600, 800},
        {-1, 0, 1600, -1},    {-2, 0, 1600, -1},   {-3, 0, 1600, -2}, // 2x and its edges
        {170, 171, 1024, -1}, {171, 171, 1024, 0}, {1194, 171, 1024, 799}, {1197, 171, 1024, 801},
        {0, 171, 1024, -134}, // the bars of a 1366-wide window
    };
    // The quotient is rounded down, not toward zero: (0 - 171) * 800 / 1024 is -133.6 and gives
    // -134. Rounding toward zero would fold points just outside the picture into pixel 0, such as
    // -1 at 2x, which is -0.5.
    for (const auto& c : cases) {
        EXPECT_EQ(platform::areaToFrame(c.area, c.rectPosition, c.rectSize, 800), c.frame)
            << c.area << " in " << c.rectPosition << "+" << c.rectSize;
    }
}

// Below a scale of one, several frame pixels would share a window point and none could come back
// alone.
TEST(FrameToArea, ComesBackToTheSamePixelAtEveryScaleFromOne) {
    for (const FrameRect rect : {FrameRect{0, 0, 800, 600}, FrameRect{0, 0, 1600, 1200},
                                 FrameRect{171, 0, 1024, 768}, FrameRect{33, 0, 933, 700}}) {
        for (int x = -20; x < 820; ++x) {
            const int area = platform::frameToArea(x, rect.x, rect.width, 800);
            ASSERT_EQ(platform::areaToFrame(area, rect.x, rect.width, 800), x) << rect.width;
        }
        for (int y = -20; y < 620; ++y) {
            const int area = platform::frameToArea(y, rect.y, rect.height, 600);
            ASSERT_EQ(platform::areaToFrame(area, rect.y, rect.height, 600), y) << rect.height;
        }
    }
    EXPECT_EQ(platform::frameToArea(100, 0, 1600, 800), 200); // the corner of its 2 x 2 block
    // -1 * 1024 / 800 is -1.28, rounded up to -1, hence 170. Point 169 would map back to pixel -2.
    EXPECT_EQ(platform::frameToArea(-1, 171, 1024, 800), 170);
}

// 1920 x 1200 holds 1600 x 1200 exactly and still gives 1, since nothing would be left around the
// window.
TEST(ComfortableMultiple, LeavesRoomAroundTheWindow) {
    struct Case {
        int width, height, multiple;
    } cases[] = {{1024, 768, 1},  {1920, 1080, 1}, {1920, 1200, 1}, {2560, 1440, 2},
                 {3840, 2160, 3}, {5120, 2880, 4}, {640, 480, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::comfortableMultiple(800, 600, c.width, c.height), c.multiple)
            << c.width << "x" << c.height;
    }
}

// Here an exact fit counts, so 1920 x 1200 gives 2. The result never falls below 1, even on a
// desktop smaller than the frame.
TEST(FittingMultiple, TakesTheWantedOneOrTheLargestThatFits) {
    struct Case {
        int width, height, wanted, multiple;
    } cases[] = {{1024, 768, 2, 1},  {1920, 1080, 2, 1}, {1920, 1200, 2, 2}, {2560, 1440, 3, 2},
                 {3840, 2160, 2, 2}, {3840, 2160, 8, 3}, {640, 480, 1, 1},   {640, 480, 3, 1}};
    for (const auto& c : cases) {
        EXPECT_EQ(platform::fittingMultiple(800, 600, c.width, c.height, c.wanted), c.multiple)
            << c.width << "x" << c.height << " at " << c.wanted;
    }
}

} // namespace
