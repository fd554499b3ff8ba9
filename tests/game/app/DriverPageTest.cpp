/*
 * Checks the driver page from its click areas and download address up to the whole screen under
 * scripted input. The screen tests call `showDriverPage`, whose result tells only whether to
 * download; quitting is read separately from the display's quit request. Their input waits for
 * frame 2, when both buffers hold the page.
 */
#include "game/app/DriverPage.h"

#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/ScreenInput.h"
#include "tests/game/app/ScreenScript.h"
#include "tests/support/TestDisplay.h"

#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(DriverPage, ClickAreasIncludeTheirBounds) {
    struct Case {
        int x, y;
        DriverPageChoice choice;
    };
    // The download area spans x 504 to 638 and y 362 to 479, bounds included. One pixel further on
    // any side goes on, as do points outside the page.
    const Case cases[] = {
        {334, 362, DriverPageChoice::goOn},     {459, 479, DriverPageChoice::goOn},
        {504, 362, DriverPageChoice::download}, {638, 479, DriverPageChoice::download},
        {571, 420, DriverPageChoice::download}, {503, 420, DriverPageChoice::goOn},
        {639, 420, DriverPageChoice::goOn},     {571, 361, DriverPageChoice::goOn},
        {571, 480, DriverPageChoice::goOn},     {0, 0, DriverPageChoice::goOn},
        {-5, -5, DriverPageChoice::goOn},       {799, 599, DriverPageChoice::goOn},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driverPageChoice(c.x, c.y), c.choice) << c.x << ", " << c.y;
    }
}

TEST(DriverPage, TheAddressJoinsTheHostWithTheDownloadPath) {
    EXPECT_EQ(driverDownloadAddress("https://example.org"),
              "https://example.org/download.php?name=nodriver");
    // A slash that already ends the host must not be doubled.
    EXPECT_EQ(driverDownloadAddress("https://example.org/games/"),
              "https://example.org/games/download.php?name=nodriver");
}

// Under the virtual display the context is a software renderer, so the page shows.
class DriverPageScreen : public ::testing::Test {
protected:
    void SetUp() override {
        setProgramFolder(std::filesystem::path(ORUVEK_DATA_DIR).parent_path().c_str());
        // `test` is constructed before `SetUp` runs, so the context can be asked here. Skipping in
        // `SetUp` keeps the test body from running.
        if (test.display().isAccelerated()) GTEST_SKIP() << "accelerated context: no page";
    }
    TestDisplay test;
};

TEST_F(DriverPageScreen, AClickOutsideTheDownloadButtonGoesOn) {
    // The last point, x 503, lies one pixel left of the download area.
    for (const auto& [x, y] : {std::pair{400, 420}, std::pair{20, 30}, std::pair{503, 479}}) {
        // The press arrives once both buffers hold the page.
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            if (frame < 2) return;
            input.mouseX = x;
            input.mouseY = y;
            input.mouseButton = true;
        });
        EXPECT_FALSE(showDriverPage()) << x << ", " << y;
        EXPECT_EQ(script.frame, 2) << "drawn once for each buffer";
        EXPECT_FALSE(test.display().isQuitRequested());
    }
}

TEST_F(DriverPageScreen, ClosingTheWindowEndsTheWaitAndThePointerStillDecides) {
    ScreenScript script(nullptr);
    script.input.mouseX = 400;
    script.input.mouseY = 400;
    // The page has no frame hook to close it, so the request comes from the sleep callback, which
    // runs once the page waits. The clock moves on by one at each reading, so time still passes.
    platform::seams::setClock([&] { return script.now++; },
                              [&](std::uint32_t) { test.display().requestQuit(); });
    EXPECT_FALSE(showDriverPage());
    EXPECT_TRUE(test.display().isQuitRequested());
}

// Presses from the frame after both buffers hold the page; the corner's pixel as drawn.
unsigned pressOnPage(std::uint16_t key, std::uint32_t buttons, TestDisplay& test) {
    // A `key` or `buttons` of 0 means no press of that kind. The pointer stays where the script
    // puts it by default, outside the download area, so the result is false even when the press
    // quits.
    theApp.settings.gamepad = 1;
    unsigned corner = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == 2) corner = test.pixel(795, 595);
        if (frame < 2) return;
        if (key != 0) ScreenScript::hold(input, {key});
        input.joystickButtons = buttons;
    });
    script.plugInPad();
    EXPECT_FALSE(showDriverPage());
    theApp.settings.gamepad = 0;
    return corner;
}

TEST_F(DriverPageScreen, ItFillsTheFrameAndReturnOrFireGoesOn) {
    EXPECT_NE(pressOnPage(usb::kReturn, 0, test), 0u) << "the page reaches the frame's corner";
    EXPECT_FALSE(test.display().isQuitRequested());
    // The same display serves both calls, so the check after Return also shows that this one
    // starts without a pending quit request.
    pressOnPage(0, 1u, test);
    EXPECT_FALSE(test.display().isQuitRequested());
}

TEST_F(DriverPageScreen, EscapeQuits) {
    pressOnPage(usb::kEscape, 0, test);
    EXPECT_TRUE(test.display().isQuitRequested());
}

TEST_F(DriverPageScreen, ThePadsBackQuits) {
    pressOnPage(0, pad::kBack, test);
    EXPECT_TRUE(test.display().isQuitRequested());
}

} // namespace
