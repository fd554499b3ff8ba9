#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/platform/video/OpenGL.h"
#include "engine/platform/video/ScaledFrame.h"
#include "engine/platform/video/Window.h"
#include "tests/support/TestDisplay.h"
#include "tests/support/WindowManager.h"

#include <chrono>
#include <gtest/gtest.h>
#include <optional>
#include <thread>
#include <utility>

namespace {

constexpr unsigned kBackground = 0x000040;
constexpr unsigned kBlack = 0x000000;

// A screen rectangle (top-left origin) in one colour, drawn straight through OpenGL.
void fill(int x, int y, int width, int height, unsigned rgb) {
    glDisable(GL_TEXTURE_2D);
    glColor3ub(GLubyte(rgb >> 16), GLubyte(rgb >> 8), GLubyte(rgb));
    const auto top = float(600 - y), bottom = float(600 - y - height);
    glBegin(GL_QUADS);
    glVertex2f(float(x), bottom);
    glVertex2f(float(x + width), bottom);
    glVertex2f(float(x + width), top);
    glVertex2f(float(x), top);
    glEnd();
    glColor3ub(255, 255, 255);
}

// Single pixels in the corners and a block in the middle, on a dark blue ground.
void drawPattern() {
    KGraphic::setClearColor(0, 0, 0.25f, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    fill(0, 0, 1, 1, 0xFFFFFF);
    fill(799, 599, 1, 1, 0xFF0000);
    fill(300, 200, 100, 50, 0x00FF00);
}

class ScaledWindowTest : public testing::Test {
protected:
    void TearDown() override { test.display().setScaling({}); }
    // Resizes the window, draws the pattern and shows it.
    platform::FrameRect show(int width, int height) {
        platform::resizeWindow(width, height);
        drawPattern();
        platform::presentScaledFrame();
        return platform::frameOnDrawable();
    }
    unsigned shown(int x, int y) { return platform::readWindowPixels({x, y, 1, 1}).at(0); }

    TestDisplay test;
};

TEST_F(ScaledWindowTest, ReadsBackTheFrameAtItsOwnSizeWhateverTheWindow) {
    for (const auto& [width, height] : {std::pair{800, 600}, {1600, 1200}, {1000, 700}}) {
        show(width, height);
        EXPECT_EQ(test.pixel(0, 0), 0xFFFFFFu) << width;
        EXPECT_EQ(test.pixel(1, 0), kBackground) << width;
        EXPECT_EQ(test.pixel(799, 599), 0xFF0000u) << width;
        EXPECT_EQ(test.pixel(300, 200), 0x00FF00u) << width;
        EXPECT_EQ(test.pixel(399, 249), 0x00FF00u) << width;
        EXPECT_EQ(test.pixel(400, 250), kBackground) << width;
        KGraphic grabbed;
        ASSERT_TRUE(grabbed.grabScreen());
        EXPECT_EQ(grabbed.getWidth(), 800);
        EXPECT_EQ(grabbed.getHeight(), 600);
    }
}

// At the frame's own size the frame is drawn straight into the window, otherwise into its own
// buffer; a change of size, seen between two frames as the game sees it, shows each frame at
// the new scale, never a stale one.
TEST_F(ScaledWindowTest, EverySizeInTurnShowsTheFrameJustDrawn) {
    const unsigned colours[] = {0xFF8000, 0x00FFFF, 0xFF00FF, 0xFFFF00, 0x8080FF, 0x20C040};
    const std::pair<int, int> sizes[] = {{800, 600}, {800, 600},  {1600, 1200},
                                         {800, 600}, {1000, 700}, {800, 600}};
    for (std::size_t step = 0; step < std::size(sizes); ++step) {
        const auto [width, height] = sizes[step];
        platform::resizeWindow(width, height);
        test.display().flip(false);
        drawPattern();
        fill(500, 400, 40, 40, colours[step]);
        platform::presentScaledFrame();
        const platform::FrameRect rect = platform::frameOnDrawable();
        const int x = rect.x + 520 * rect.width / 800, y = rect.y + 420 * rect.height / 600;
        EXPECT_EQ(shown(x, y), colours[step]) << "step " << step << ", " << width;
        EXPECT_EQ(test.pixel(520, 420), colours[step]) << "step " << step << ", " << width;
    }
}

TEST_F(ScaledWindowTest, TwiceTheSizeShowsEveryPixelAsATwoByTwoBlock) {
    ASSERT_EQ(show(1600, 1200), (platform::FrameRect{0, 0, 1600, 1200}));
    const auto window = platform::readWindowPixels({0, 0, 1600, 1200});
    ASSERT_EQ(window.size(), 1600u * 1200u);
    std::size_t mismatches = 0;
    for (int y = 0; y < 1200; ++y) {
        for (int x = 0; x < 1600; ++x) {
            if (window[std::size_t(y) * 1600 + x] != test.pixel(x / 2, y / 2)) ++mismatches;
            if (x == 4 && y % 100 != 0) x = 1590; // every row's edges, every 100th row whole
        }
    }
    EXPECT_EQ(mismatches, 0u);
    EXPECT_EQ(shown(1, 1), 0xFFFFFFu);
    EXPECT_EQ(shown(2, 0), kBackground);
    EXPECT_EQ(shown(1598, 1198), 0xFF0000u);
}

TEST_F(ScaledWindowTest, AnOddSizeKeepsTheAspectWithBlackBars) {
    const platform::FrameRect rect = show(1000, 700);
    ASSERT_EQ(rect, (platform::FrameRect{33, 0, 933, 700}));
    for (const int x : {0, 32, 966, 999}) EXPECT_EQ(shown(x, 350), kBlack) << x;
    EXPECT_EQ(shown(33, 0), 0xFFFFFFu);
    EXPECT_EQ(shown(34, 2), kBackground);
    EXPECT_EQ(shown(965, 699), 0xFF0000u);
    EXPECT_EQ(shown(33 + 933 * 350 / 800, 700 * 225 / 600), 0x00FF00u); // the block's middle
}

TEST_F(ScaledWindowTest, SmoothScalingBlendsWhereSharpKeepsPixelsWhole) {
    for (const auto filter : {platform::ScaleFilter::sharp, platform::ScaleFilter::smooth}) {
        test.display().setScaling({filter, false});
        show(1000, 700);
        // The white corner pixel spreads over 1.17 window pixels: smooth blends its edge.
        const unsigned edge = shown(34, 0);
        if (filter == platform::ScaleFilter::sharp) {
            EXPECT_TRUE(edge == 0xFFFFFF || edge == kBackground) << std::hex << edge;
        } else {
            EXPECT_NE(edge, 0xFFFFFFu);
            EXPECT_NE(edge, kBackground);
        }
    }
}

TEST_F(ScaledWindowTest, IntegerScalingShowsOnlyWholeMultiples) {
    test.display().setScaling({platform::ScaleFilter::sharp, true});
    EXPECT_EQ(show(1000, 700), (platform::FrameRect{100, 50, 800, 600}));
    EXPECT_EQ(show(1700, 1300), (platform::FrameRect{50, 50, 1600, 1200}));
}

TEST_F(ScaledWindowTest, DisplayChoicesComeAsWords) {
    test.display().applyDisplayChoices("smooth, integer");
    EXPECT_EQ(platform::scaling().filter, platform::ScaleFilter::smooth);
    EXPECT_TRUE(platform::scaling().integerScale);
    test.display().applyDisplayChoices("sharp");
    EXPECT_EQ(platform::scaling().filter, platform::ScaleFilter::sharp);
    test.display().applyDisplayChoices(nullptr);
    EXPECT_TRUE(platform::scaling().integerScale); // nothing said, nothing changed
}

// The window's size as the X server has it, once it has settled (a window manager carries out
// a change a little later).
std::pair<int, int> settledWindowSize(KDisplay& display, std::pair<int, int> expected) {
    std::pair<int, int> size;
    for (int frame = 0; frame < 200; ++frame) {
        display.flip(false);
        platform::windowSize(size.first, size.second);
        if (size == expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return size;
}

// The desktop's size, as the X server has it.
std::pair<int, int> desktopSize() {
    const platform::DisplayMode mode = platform::currentDisplayMode();
    return {mode.width, mode.height};
}

// Where the frame shows on a screen of the given size: as large as fits, its aspect kept.
platform::FrameRect wholeFrameOn(std::pair<int, int> screen) {
    return platform::fitFrame(800, 600, screen.first, screen.second, false);
}

// The test display offers only its own resolution, so full screen runs on the desktop's mode.
// A window manager carries full screen out; without one the window is laid over the desktop
// by the game itself. Either way the whole frame fills the screen, its aspect kept.
TEST_F(ScaledWindowTest, FullScreenShowsTheWholeFrameOnTheWholeDesktop) {
    const std::pair<int, int> full = desktopSize();
    ASSERT_GT(full.first, 800) << "the test display must be larger than the frame";
    const platform::FrameRect onScreen = wholeFrameOn(full);
    for (const bool managed : {false, true}) {
        std::optional<WindowManager> manager;
        if (managed) {
            ASSERT_TRUE(manager.emplace().ready()) << "evilwm did not start";
        }
        test.display().setFullScreen(true);
        ASSERT_TRUE(test.display().isFullScreen());
        EXPECT_TRUE(test.display().isOnDesktopMode());
        ASSERT_EQ(settledWindowSize(test.display(), full), full) << managed;
        EXPECT_EQ(platform::frameOnDrawable(), onScreen) << managed;
        drawPattern();
        platform::presentScaledFrame();
        EXPECT_EQ(shown(onScreen.x, onScreen.y), 0xFFFFFFu) << managed;
        EXPECT_EQ(shown(onScreen.x + onScreen.width - 1, onScreen.y + onScreen.height - 1),
                  0xFF0000u)
            << managed;
        if (onScreen.x > 0) {
            EXPECT_EQ(shown(onScreen.x - 1, full.second / 2), kBlack) << managed;
        }
        // The pointer maps through the same window.
        int x = 400, y = 300;
        platform::frameToWindow(x, y);
        EXPECT_EQ(std::pair(x, y), std::pair(full.first / 2, full.second / 2)) << managed;

        test.display().setFullScreen(false);
        EXPECT_EQ(settledWindowSize(test.display(), {800, 600}), (std::pair{800, 600})) << managed;
    }
}

} // namespace
