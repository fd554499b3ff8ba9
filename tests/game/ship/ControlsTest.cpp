/*
 * Drives the player ship with fake keyboard, mouse and gamepad input and checks how it moves,
 * shoots, shields and is drawn. Input is set first and then read by the ship: update() handles
 * steering and firing, while draw() handles the shield keys and paints the ship. Many tests run
 * one update before the part they measure, because the ship compares the pointer with the one it
 * saw last. The gamepad tests also need a captured joystick, which they release at the end.
 */
#include "engine/input/KControls.h"
#include "game/app/SettingsFile.h"
#include "game/ship/ShipState.h"
#include "tests/game/ship/ShipFixture.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

namespace {

using ControlsTest = ShipFixture;

// Frames (counted from 1) in which held fire shot a volley.
std::vector<int> volleyFrames(PlayerShip& ship, int frames) {
    // A frame is recorded only if the number of active shots grew during its update, so shots from
    // earlier volleys that are still flying do not count again.
    std::vector<int> shots;
    for (int frame = 1; frame <= frames; ++frame) {
        const int before = activeShots(ship.bullets);
        ship.update();
        if (activeShots(ship.bullets) > before) shots.push_back(frame);
    }
    return shots;
}

TEST_F(ControlsTest, HeldFireShootsOnThePressAndThenEveryRepeat) {
    struct Case {
        bool autofire;
        std::vector<int> frames;
    };
    // Held fire repeats after 21 frames, or after 11 with autofire: 1, 22, 43 against 1, 12, 23,
    // 34, 45. The next volleys would come in frames 64 and 56, past the 50 that are run.
    const Case cases[] = {{false, {1, 22, 43}}, {true, {1, 12, 23, 34, 45}}};
    for (const Case& c : cases) {
        ship().resetForNewGame(1);
        ship().shotLimit = 60;
        ship().autofire = c.autofire;
        // With the flag cleared, frame 1 counts as a fresh press and shoots at once.
        shipState.fireWasHeld = false;
        hold({usb::kSpace});
        EXPECT_EQ(volleyFrames(ship(), 50), c.frames) << c.autofire;
        // One update without keys lets the ship see the release before the next row starts.
        hold({});
        ship().update();
    }
}

TEST_F(ControlsTest, EveryFireInputShoots) {
    // Every source is cleared first, so exactly one input is on and a shot can be put down to it.
    // Numbers 0 to 3 are keys and the mouse, 4 and 5 are the first two gamepad buttons.
    const auto press = [&](int which) {
        hold({});
        input().mouseButton = false;
        input().joystickButtons = 0;
        if (which == 0) hold({usb::kSpace});
        if (which == 1) hold({usbkey::kZ});
        if (which == 2) hold({usbkey::kLeftCtrl});
        if (which == 3) input().mouseButton = true;
        if (which == 4) input().joystickButtons = 1;
        if (which == 5) input().joystickButtons = 2;
    };
    input().joystickPresent = true;
    ASSERT_TRUE(KControls::captureJoystick(0));
    for (const bool gamepad : {false, true}) {
        theApp.settings.gamepad = gamepad ? 1 : 0;
        for (int which = 0; which < 6; ++which) {
            ship().resetForNewGame(1);
            shipState.fireWasHeld = false;
            press(which);
            // Keys and the mouse fire with either setting, the pad buttons only with the option
            // on: input 4 is expected to do nothing in the first round and to shoot in the second.
            EXPECT_EQ(ship().isFireHeld(), which < 4 || gamepad) << which << " " << gamepad;
            ship().update();
            EXPECT_EQ(activeShots(ship().bullets) > 0, which < 4 || gamepad) << which;
        }
    }
    KControls::releaseJoystick(0);
}

TEST_F(ControlsTest, KeysSpeedUpOneStepAFrameAndCoastBackToRest) {
    struct Case {
        bool mouseMoving;
        std::vector<float> speeds;
    };
    // Frames in which the mouse moved double the speed caps.
    const Case cases[] = {{false, {1, 2, 3, 3, 2, 1, 0}}, {true, {1, 2, 3, 4, 5, 6, 6, 5, 4, 3}}};
    for (const Case& c : cases) {
        ship().resetForNewGame(1);
        input().mouseX = 100;
        // This update takes in the pointer's jump to x 100, so that it is not counted as mouse
        // movement in the first measured frame.
        ship().update();
        std::vector<float> speeds;
        // The last three speeds of a row are the coasting ones. The first row holds the key for 7
        // - 3 = 4 frames and reaches 1, 2, 3, 3, then falls to 2, 1, 0.
        const std::size_t held = c.speeds.size() - 3;
        for (std::size_t frame = 0; frame < c.speeds.size(); ++frame) {
            // Both branches spell out the list type because a bare braced list cannot be an
            // operand of the conditional operator.
            hold(frame < held ? std::initializer_list<std::uint16_t>{usb::kRight}
                              : std::initializer_list<std::uint16_t>{});
            // The mouse moves only while the key is held. In the second row the cap is therefore
            // back at 3 when coasting starts at speed 6, yet the speed still drops by single steps
            // to 5, 4 and 3.
            if (c.mouseMoving && frame < held) ++input().mouseX;
            ship().update();
            speeds.push_back(ship().vx);
        }
        EXPECT_EQ(speeds, c.speeds) << c.mouseMoving;
        hold({});
    }
}

TEST_F(ControlsTest, TheGamepadStickSteersOnlyWithTheOption) {
    input().joystickPresent = true;
    ASSERT_TRUE(KControls::captureJoystick(0));
    for (const bool gamepad : {false, true}) {
        theApp.settings.gamepad = gamepad ? 1 : 0;
        ship().resetForNewGame(1);
        ship().update();
        // The axes run from 0 to 65535 with 32768 as the middle, so this is full right and full
        // up. One update gives one step of speed, hence 1 and -1.
        input().joystickX = 65535;
        input().joystickY = 0;
        ship().update();
        EXPECT_EQ(ship().vx, gamepad ? 1 : 0) << gamepad;
        EXPECT_EQ(ship().vy, gamepad ? -1 : 0) << gamepad;
        // Centring the stick lets the settling update of the next round start without a push.
        input().joystickX = 32768;
        input().joystickY = 32768;
    }
    KControls::releaseJoystick(0);
}

TEST_F(ControlsTest, AtDifficultyTwoTheShipNeverLeavesTheBottomLine) {
    for (const int difficulty : {1, 2, 3}) {
        ship().resetForNewGame(difficulty);
        EXPECT_EQ(ship().y, difficulty == 2 ? 486 : 430);
        // Since y grows downwards, the lowest place is the largest y and the highest place the
        // smallest.
        float lowest = ship().y;
        float highest = ship().y;
        for (int frame = 0; frame < 20; ++frame) {
            // Mouse and keys both pull the ship vertically, so at difficulty 2 each of them has to
            // be ignored. The pointer ends at x 300 + 19 = 319, which the ship must reach at every
            // difficulty.
            input().mouseX = 300 + frame;
            input().mouseY = 100 + 20 * frame;
            hold(frame < 10 ? std::initializer_list<std::uint16_t>{usb::kUp}
                            : std::initializer_list<std::uint16_t>{usb::kDown});
            ship().update();
            lowest = std::max(lowest, ship().y);
            highest = std::min(highest, ship().y);
        }
        if (difficulty == 2) {
            EXPECT_EQ(lowest, 486);
            EXPECT_EQ(highest, 486);
        } else {
            EXPECT_LT(highest, 400) << difficulty;
        }
        EXPECT_EQ(ship().x, 319) << "the mouse steers sideways at every difficulty";
        hold({});
    }
}

// The pointer is clamped to 0 to 799 by 0 to 599 and written back to the input; the ship then has
// its own, tighter limits. At pointer x 900 the pointer becomes 799, but the ship stops at 800 -
// 46 = 754, or at 713 when the twin needs another 41 pixels. At y 700 the pointer stops at 599 and
// the ship at 486.
TEST_F(ControlsTest, ThePointerIsKeptInTheWindowAndTheShipOnThePlayfield) {
    struct Case {
        int mouseX;
        int mouseY;
        bool twin;
        int pointerX;
        int pointerY;
        float shipX;
        float shipY;
    };
    const Case cases[] = {
        {900, 300, false, 799, 300, 800 - 46, 300}, {900, 300, true, 799, 300, 800 - 46 - 41, 300},
        {-20, 300, false, 0, 300, 0, 300},          {400, 700, false, 400, 599, 400, 486},
        {400, -5, false, 400, 0, 400, 0},
    };
    for (const Case& c : cases) {
        ship().resetForNewGame(1);
        ship().twin = c.twin;
        input().mouseX = c.mouseX;
        input().mouseY = c.mouseY;
        ship().update();
        EXPECT_EQ(input().mouseX, c.pointerX) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(input().mouseY, c.pointerY) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(ship().x, c.shipX) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(ship().y, c.shipY) << c.mouseX << "," << c.mouseY;
    }
}

TEST_F(ControlsTest, NothingStirsWhileTheShipIsDeadSpinningOrDocking) {
    struct Case {
        const char* state;
        float energy;
        float spinAngle;
        bool returning;
    };
    const Case cases[] = {
        {"dead", 0, 0, false}, {"spinning", 20, 4, false}, {"docking", 20, 0, true}};
    for (const Case& c : cases) {
        ship().resetForNewGame(1);
        // No real pointer has x -1, so the update below sees a move and brings the ship to 200,
        // the known start for the checks.
        shipState.lastMouseX = -1;
        input().mouseX = 200;
        input().mouseY = 200;
        ship().update();
        ASSERT_EQ(ship().x, 200);
        ship().energy = c.energy;
        ship().spinAngle = c.spinAngle;
        // Both flags go up together, just as they do when the ship's carrier is shot down.
        ship().returnActive = ship().captureActive = c.returning;
        // Pointer, steering key and fire key all act at once, so a single one that gets through
        // shows in the place, the speed or the shots.
        input().mouseX = 500;
        hold({usb::kRight, usb::kSpace});
        ship().update();
        EXPECT_EQ(ship().x, 200) << c.state;
        EXPECT_EQ(ship().vx, 0) << c.state;
        EXPECT_EQ(activeShots(ship().bullets), 0) << c.state;
        EXPECT_EQ(shipState.lastMouseX, 200) << c.state << ": the pointer seen before stays";
        hold({});
    }
}

// Each update with both keys held changes the energy by 0.5, so two updates take the starting 20
// to 21 or 19, and a keypad sign alone leaves it at 20. Left Shift is a shield key as well, but
// that cost is taken in draw(), which is not called here.
TEST_F(ControlsTest, LeftShiftWithTheKeypadSignsChangesTheEnergy) {
    struct Case {
        std::initializer_list<std::uint16_t> keys;
        float change;
    };
    const Case cases[] = {{{usbkey::kLeftShift, usbkey::kKeypadPlus}, 0.5f},
                          {{usbkey::kLeftShift, usbkey::kKeypadMinus}, -0.5f},
                          {{usbkey::kKeypadPlus}, 0},
                          {{usbkey::kKeypadMinus}, 0}};
    for (const Case& c : cases) {
        ship().resetForNewGame(1);
        input().keysHeld.assign(c.keys.begin(), c.keys.end());
        ship().update();
        ship().update();
        EXPECT_FLOAT_EQ(ship().energy, 20 + 2 * c.change);
    }
}

// A draw with the key held sets the shield to 0.05 and takes 0.005 energy. The next draw without
// the key drops the shield to 0 and costs nothing more, so the energy stays at 19.995.
TEST_F(ControlsTest, AShieldPressLastsAFrameAndCostsEnergyOnlyWhileHeld) {
    for (const std::uint16_t key : {usbkey::kLeftShift, usbkey::kX, usbkey::kB}) {
        ship().resetForNewGame(1);
        hold({key});
        ship().draw();
        EXPECT_FLOAT_EQ(ship().shield, 0.05f) << key;
        EXPECT_FLOAT_EQ(ship().energy, 20 - 0.005f) << key;
        hold({});
        ship().draw();
        EXPECT_EQ(ship().shield, 0) << key;
        EXPECT_FLOAT_EQ(ship().energy, 20 - 0.005f) << key;
    }
    // A shield of 150 is far above what the key allows, and one draw with the key held cuts it to
    // 1.
    ship().shield = 150;
    hold({usbkey::kX});
    ship().draw();
    EXPECT_EQ(ship().shield, 1) << "the key caps a shield bonus at once";
    hold({});
}

TEST_F(ControlsTest, TheGamepadShieldButtonsCountOnlyWithTheOption) {
    input().joystickPresent = true;
    ASSERT_TRUE(KControls::captureJoystick(0));
    // These are the bits of the third and fourth buttons; the first two fire.
    for (const std::uint32_t buttons : {4u, 8u}) {
        for (const bool gamepad : {false, true}) {
            theApp.settings.gamepad = gamepad ? 1 : 0;
            ship().shield = 0;
            input().joystickButtons = buttons;
            ship().draw();
            EXPECT_EQ(ship().shield > 0, gamepad) << buttons;
        }
    }
    input().joystickButtons = 0;
    KControls::releaseJoystick(0);
}

TEST_F(ControlsTest, TheSettingsFileChoosesTheKeysAndButtonsThatFly) {
    // The process id keeps test runs that go on at the same time from sharing a file.
    const std::string path =
        std::filesystem::temp_directory_path() / ("oruvek-keys-" + std::to_string(getpid()));
    // The stream is a temporary and closes at the end of this statement, so the whole text is on
    // disk before it is loaded.
    std::ofstream(path) << "[keys]\nup=W\ndown=S\nleft=A\nright=D\nfire=Q\nshield=E Up\n"
                           "[gamepad]\nfire-buttons=Y\nshield-buttons=A\n";
    theApp.player = loadSettingsFile(path, stderr);
    std::filesystem::remove(path);
    // These are the USB HID usage codes of the letter keys, the form in which held keys are
    // listed.
    constexpr std::uint16_t kW = 26, kA = 4, kD = 7, kQ = 20, kE = 8;
    struct Case {
        std::initializer_list<std::uint16_t> keys;
        float vx, vy;
        bool fires, shields;
    };
    // Shield is bound to both E and Up, so Up must shield and no longer steer. The last row holds
    // three default keys that the file has replaced, and nothing may happen.
    for (const Case& c : {Case{{kW}, 0, -1, false, false}, Case{{kA}, -1, 0, false, false},
                          Case{{kD}, 1, 0, false, false}, Case{{kQ}, 0, 0, true, false},
                          Case{{kE}, 0, 0, false, true}, Case{{usb::kUp}, 0, 0, false, true},
                          Case{{usb::kSpace, usbkey::kX, usb::kRight}, 0, 0, false, false}}) {
        ship().resetForNewGame(1);
        ship().update();
        shipState.fireWasHeld = false;
        ship().shield = 0;
        devices.input.keysHeld.assign(c.keys.begin(), c.keys.end());
        // Both calls are needed, since steering and fire are read in update() and the shield in
        // draw().
        ship().update();
        ship().draw();
        EXPECT_EQ(ship().vx, c.vx) << *c.keys.begin();
        EXPECT_EQ(ship().vy, c.vy) << *c.keys.begin();
        EXPECT_EQ(activeShots(ship().bullets) > 0, c.fires) << *c.keys.begin();
        EXPECT_EQ(ship().shield > 0, c.shields) << *c.keys.begin();
        hold({});
    }
    // The pad's buttons: Y (button 4) fires, A (button 1) shields.
    input().joystickPresent = true;
    ASSERT_TRUE(KControls::captureJoystick(0));
    theApp.settings.gamepad = 1;
    // The value is a bit mask, so the fourth button is 8 and the first is 1. Button 1 fires by
    // default; that it no longer does shows that the file replaces the bindings instead of adding
    // to them.
    input().joystickButtons = 8;
    EXPECT_TRUE(ship().isFireHeld());
    input().joystickButtons = 1;
    EXPECT_FALSE(ship().isFireHeld());
    ship().shield = 0;
    ship().draw();
    EXPECT_GT(ship().shield, 0);
    input().joystickButtons = 0;
    KControls::releaseJoystick(0);
}

// The frame drawn at (200, 200) as a fingerprint of the ship's box.
std::vector<unsigned> shipBox(TestDisplay& display) {
    std::vector<unsigned> colours;
    // Every third pixel is enough to tell two pictures apart: 24 rows of 16 samples cover the box
    // of 46 by 70.
    for (int y = 200; y < 270; y += 3) {
        for (int x = 200; x < 246; x += 3) colours.push_back(display.pixel(x, y));
    }
    return colours;
}

TEST_F(ControlsTest, TheShipBanksWithItsSpeedAndTheTwinFliesBesideUnlessSpinning) {
    ship().x = 200;
    ship().y = 200;
    std::vector<std::vector<unsigned>> frames;
    for (const float speed : {0.0f, 2.0f, -2.0f}) {
        // Without a clean screen, pixels of the picture before would count as part of this one.
        clearToBlack();
        ship().vx = speed;
        ship().draw();
        EXPECT_TRUE(anythingDrawn(200, 200, 46, 70)) << speed;
        frames.push_back(shipBox(display));
    }
    EXPECT_NE(frames[0], frames[1]);
    EXPECT_NE(frames[0], frames[2]);
    EXPECT_NE(frames[1], frames[2]);

    struct Case {
        bool twin;
        float spinAngle;
        float energy;
        bool twinDrawn;
        bool shipDrawn;
    };
    // The right half of the twin's place lies beyond the ship even when it is turned.
    const Case cases[] = {{false, 0, 20, false, true},
                          {true, 0, 20, true, true},
                          {true, 90, 20, false, true},
                          {true, 0, 0, false, false}};
    for (const Case& c : cases) {
        clearToBlack();
        ship().vx = 0;
        ship().twin = c.twin;
        ship().spinAngle = c.spinAngle;
        ship().energy = c.energy;
        ship().draw();
        // The twin stands 41 pixels to the right and covers x 241 to 287, so its right half starts
        // at 264 and is 23 wide. With a spin angle of 90 only the ship is left, and without energy
        // neither is drawn.
        EXPECT_EQ(anythingDrawn(264, 200, 23, 70), c.twinDrawn) << c.twin << " " << c.spinAngle;
        EXPECT_EQ(anythingDrawn(200, 200, 46, 70), c.shipDrawn) << c.energy;
    }
}

} // namespace
