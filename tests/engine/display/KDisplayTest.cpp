#include "engine/display/KDisplay.h"

#include "engine/graphics/KGraphic.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/system/Process.h"
#include "engine/platform/video/OpenGL.h"
#include "tests/support/TestDisplay.h"

#include <csignal>
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace seams = platform::seams;

namespace {

// A clock that moves only when asked: every reading costs one millisecond, a sleep moves it
// on by the time slept. The last reading of a flip is the moment that flip ended.
struct FakeClock {
    std::uint32_t now = 0;
    std::uint32_t lastReading = 0;
    std::vector<std::uint32_t> sleeps;

    void install() {
        // Both callbacks hold a pointer to this object, so it must stay in place and alive for as
        // long as a flip may read the clock.
        seams::setClock([this] { return lastReading = now++; },
                        [this](std::uint32_t ms) {
                            sleeps.push_back(ms);
                            now += ms;
                        });
    }
};

TEST(KDisplayPacing, HoldsEarlyFramesTo14MsAndNeverDelaysLateOnes) {
    TestDisplay test;
    seams::setPacingEnabled(true);
    // 0xFFFFFFF0 lies 16 ms before zero. Unsigned subtraction still gives the true gap across the
    // wrap: 0x00000004 - 0xFFFFFFF4 = 16.
    for (const std::uint32_t start : {1000u, 0xFFFFFFF0u}) { // the second run wraps the count
        FakeClock clock;
        clock.now = start;
        clock.install();
        // The first flip only supplies the moment from which the next gap is measured; its own
        // length is not checked.
        test.display().flip(false);
        std::uint32_t previousEnd = clock.lastReading;

        // Early: 5 ms of work. The frame ends 14 ms after the previous one, give or take the
        // millisecond that the final spin costs.
        clock.now += 5;
        // Forget the first flip's sleeps, so that the check below sees only those of the early
        // frame.
        clock.sleeps.clear();
        test.display().flip(false);
        std::uint32_t gap = clock.lastReading - previousEnd;
        EXPECT_GE(gap, KDisplay::kFrameInterval) << start;
        EXPECT_LE(gap, KDisplay::kFrameInterval + 1) << start;
        EXPECT_FALSE(clock.sleeps.empty()) << "the wait sleeps for its bulk";

        // Late: 30 ms of work. Only the readings of the flip itself pass.
        previousEnd = clock.lastReading;
        // A reading leaves now one past lastReading, so after 30 ms of work the next reading is
        // already 31 ms on. The upper limit of 33 thus leaves room for three readings in the flip.
        clock.now += 30;
        clock.sleeps.clear();
        test.display().flip(false);
        gap = clock.lastReading - previousEnd;
        EXPECT_GE(gap, 30u) << start;
        EXPECT_LE(gap, 33u) << start;
        EXPECT_TRUE(clock.sleeps.empty()) << start;
    }
}

TEST(KDisplayPacing, CanBeSwitchedOffForTests) {
    TestDisplay test; // pacing off
    FakeClock clock;
    clock.install();
    test.display().flip(false);
    test.display().flip(false);
    EXPECT_TRUE(clock.sleeps.empty());
    // Without sleeps only readings move the clock from 0, so 6 allows three readings for each of
    // the two flips.
    EXPECT_LE(clock.now, 6u);
}

TEST(KDisplayFrameHook, RunsOncePerFlipBeforeTheSwap) {
    TestDisplay test;
    int frames = 0;
    unsigned seen = 0;
    // The lambda writes to frames and seen by reference, so both must outlive the last flip.
    seams::setFrameHook([&] {
        ++frames;
        seen = test.pixel(10, 10);
    });
    // Two red frames come before the blue one, so blue in seen can only have been read during the
    // third flip.
    KGraphic::setClearColor(1, 0, 0, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    test.display().flip(false);
    test.display().flip(false);
    EXPECT_EQ(frames, 2);
    KGraphic::setClearColor(0, 0, 1, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    test.display().flip(false);
    EXPECT_EQ(seen, 0x0000FFu) << "the hook sees the finished frame";
}

// What is drawn once the frame hook has seen the frame (a replay watcher's strip, at the
// moment's end) is still in the frame shown, and so is what the hook drew itself.
TEST(KDisplayFrameHook, PicturesDrawnAfterTheHookAreInTheFrameShown) {
    TestDisplay test;
    // No real swap: the back buffer keeps the frame that was shown.
    seams::setStandInDisplay(1000);
    KGraphic::setClearColor(1, 0, 0, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    KGraphic red;
    ASSERT_TRUE(red.grabScreen());
    KGraphic::setClearColor(0, 0, 1, 1);
    KGraphic::setView(0, 0, 0, 1, true);
    seams::setFrameHook([&] { red.blit(0, 0, 20, 20, 10, 10); });
    test.display().flip(false);
    seams::setFrameHook(nullptr);
    EXPECT_EQ(test.pixel(15, 15), 0xFF0000u);
    EXPECT_EQ(test.pixel(40, 40), 0x0000FFu);
    seams::setStandInDisplay(0);
}

// Fills a 2 x 2 square of the view's own coordinates (y upward) in white.
void fillViewSquare(float x, float y) {
    // With texturing left on, a bound texture would colour the square and the test for pure white
    // could fail.
    glDisable(GL_TEXTURE_2D);
    glColor4f(1, 1, 1, 1);
    glBegin(GL_QUADS);
    glVertex2f(x, y);
    glVertex2f(x + 2, y);
    glVertex2f(x + 2, y + 2);
    glVertex2f(x, y + 2);
    glEnd();
}

TEST(KDisplayView, TransformsAboutTheScreenCentreAfterTheOffset) {
    TestDisplay test;
    // In the zoom row the corner (410, 310) lies (10, 10) from the centre, which doubles to (420,
    // 320); the square then covers y 320 to 324, and screen row 278 is y 321. In the last row the
    // offset first moves 440 to 450, 50 right of the centre, and the turn makes that 50 above it.
    // Turning first would put the square near x 408 instead.
    struct Case {
        float offsetX, offsetY, angle, zoom;
        float x, y;           // where the square is drawn, view coordinates
        int screenX, screenY; // a pixel it must cover, top-left origin
    } cases[] = {
        {0, 0, 0, 1, 10, 10, 10, 588},
        {100, 50, 0, 1, 10, 10, 110, 538},  // offset: x right, y up
        {0, 0, 0, 2, 410, 310, 421, 278},   // zoom 2 about (400, 300)
        {0, 0, 90, 1, 450, 300, 399, 249},  // 90 degrees counter-clockwise
        {10, 0, 90, 1, 440, 300, 399, 249}, // the offset acts before the turn
    };
    for (const auto& c : cases) {
        KGraphic::setClearColor(0, 0, 0, 1);
        KGraphic::setView(c.offsetX, c.offsetY, c.angle, c.zoom, true);
        fillViewSquare(c.x, c.y);
        EXPECT_EQ(test.pixel(c.screenX, c.screenY), 0xFFFFFFu)
            << c.offsetX << "," << c.offsetY << " " << c.angle << " " << c.zoom;
        KGraphic::resetView();
        fillViewSquare(c.x, c.y); // and reset puts everything back where it was drawn
        // View y counts up and screen rows count down, so a square starting at y 10 has its lowest
        // row at 599 - 10 = 589.
        EXPECT_EQ(test.pixel(int(c.x), 599 - int(c.y)), 0xFFFFFFu);
    }
}

TEST(KDisplayCreateWindow, ReportsEachSetUpFailureWithItsBoxes) {
    using Fault = seams::WindowFault;
    // Boxes are compared as whole lists, so wording, number and order all count: a pixel format
    // failure must give initialize first and then select.
    const RecordedMessage initialize{"Could not initialize openGL",
                                     "Please install your video drivers"};
    const RecordedMessage select{"Could not select fixel format",
                                 "OpenGl error : video drivers probably missing."};
    const RecordedMessage create{"Could not create openGL Context", "OpenGl error"};
    const RecordedMessage makeCurrent{"Could not make  openGL Context", "OpenGl error"};
    struct Case {
        Fault fault;
        bool result;
        std::vector<RecordedMessage> boxes;
    } cases[] = {
        {Fault::none, true, {}},
        {Fault::window, false, {}},
        {Fault::pixelFormat, false, {initialize, select}},
        {Fault::context, false, {create}},
        {Fault::makeCurrent, false, {makeCurrent}},
    };
    for (const auto& c : cases) {
        // The display starts without a window here, so that the fault is in place before
        // createWindow runs.
        TestDisplay test(false);
        seams::setWindowFault(c.fault);
        EXPECT_EQ(test.display().createWindow(800, 600, 16, true, "Oru-Vek"), c.result)
            << int(c.fault);
        EXPECT_EQ(test.messages(), c.boxes) << int(c.fault);
        if (c.fault != Fault::none) {
            EXPECT_FALSE(test.display().isAccelerated()) << int(c.fault);
        }
    }
}

TEST(KDisplayAcceleration, SoftwareRenderersAreNotAccelerated) {
    // The rows show that either name is enough, in any letter case: the vendor in the second, the
    // renderer in the third. The AMD row mentions LLVM just as llvmpipe does, so LLVM by itself
    // must not count as software. Two null names count as not software.
    struct Case {
        const char* vendor;
        const char* renderer;
        bool software;
    } cases[] = {
        {"Microsoft Corporation", "GDI Generic", true},
        {"MICROSOFT CORPORATION", "Direct3D", true},
        {"Intel", "gdi generic", true},
        {"Mesa", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"Mesa/X.org", "softpipe", true},
        {"Mesa Project", "Software Rasterizer", true},
        {"Mesa", "swrast", true},
        {"AMD", "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KDisplay::isSoftwareRenderer(c.vendor, c.renderer), c.software)
            << (c.renderer ? c.renderer : "(none)");
    }
    TestDisplay test; // Xvfb draws with Mesa's software renderer
    EXPECT_FALSE(test.display().isAccelerated());
}

TEST(KDisplayQuit, CloseRequestsAndSignalsSetTheQuitFlag) {
    TestDisplay test;
    EXPECT_FALSE(test.display().isQuitRequested());
    test.display().requestQuit();
    EXPECT_TRUE(test.display().isQuitRequested());

    // A second display starts with its own clear flag, so the request made above cannot pass for
    // the signal's effect.
    TestDisplay signalled;
    // This has to come before the raise, since the default action of SIGTERM ends the process.
    platform::installQuitSignals();
    std::raise(SIGTERM);
    signalled.display().pumpMessage();
    EXPECT_TRUE(signalled.display().isQuitRequested());
}

TEST(KDisplayFullScreen, SwitchingToTheCurrentStateDoesNothing) {
    TestDisplay test;
    EXPECT_FALSE(test.display().isFullScreen());
    test.display().setFullScreen(false);
    EXPECT_FALSE(test.display().isFullScreen());
    // A real change in both directions shows that the flag does follow setFullScreen, which the
    // call with the current state alone could not.
    test.display().setFullScreen(true);
    EXPECT_TRUE(test.display().isFullScreen());
    test.display().setFullScreen(false);
    EXPECT_FALSE(test.display().isFullScreen());
}

} // namespace
