/*
 * Checks the keyboard, mouse and joystick queries of `KControls` against three kinds of input.
 * Scripted tests install a source that answers with a `ScriptedInput`, so a test sets fields and
 * queries at once. The real-input tests use the window system, with xdotool sending keys and
 * pointer moves to the program's own window. The joystick and gamepad tests attach a virtual
 * device, capture it, and release it before detaching. Key indices are the engine's table
 * positions, while held keys are given as USB usages.
 */
#include "engine/input/KControls.h"

#include "engine/input/KeyTable.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/video/Window.h"
#include "tests/support/TestDisplay.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <unistd.h>

namespace seams = platform::seams;

namespace {

class ScriptedControlsTest : public testing::Test {
protected:
    void SetUp() override {
        // The source returns a reference to `input`, so whatever a test writes there counts at the
        // next query without installing anything again.
        seams::setInputSource([this]() -> seams::ScriptedInput& { return input; });
    }
    // The script outlives the display, whose destruction still asks for input.
    seams::ScriptedInput input;
    TestDisplay screen{false};
};

struct KeyCase {
    std::uint8_t index;
    platform::KeyCode key; // USB keyboard usage
};

class KeyTableTest : public ScriptedControlsTest, public testing::WithParamInterface<KeyCase> {};

TEST_P(KeyTableTest, IndexAnswersForItsPhysicalKeyAlone) {
    input.keysHeld = {GetParam().key};
    // Goes through the whole table, so an entry that answers for a key other than its own or its
    // twin fails as well.
    for (std::uint8_t index = 0; index < kKeyCount; ++index) {
        const bool twinOfHeld = twinKey(kKeyTable[index].code) == GetParam().key;
        const bool expected = kKeyTable[index].code == GetParam().key || twinOfHeld;
        EXPECT_EQ(KControls::isKeyDown(index), expected) << int(index);
    }
    // The loop takes its expectations from the table itself; this line ties the index to the usage
    // written in the case, so a shifted table is noticed.
    EXPECT_TRUE(KControls::isKeyDown(GetParam().index));
}

// The keys the game polls, and the ends of each run in the table.
INSTANTIATE_TEST_SUITE_P(Keys, KeyTableTest,
                         testing::Values(KeyCase{0, 80}, KeyCase{1, 82}, KeyCase{2, 81},
                                         KeyCase{3, 79}, KeyCase{4, 44}, KeyCase{7, 40},
                                         KeyCase{10, 58}, KeyCase{21, 69}, KeyCase{24, 41},
                                         KeyCase{25, 4}, KeyCase{26, 5}, KeyCase{50, 29},
                                         KeyCase{51, 39}, KeyCase{52, 30}, KeyCase{61, 98},
                                         KeyCase{70, 97}, KeyCase{72, 87}, KeyCase{73, 86},
                                         KeyCase{82, 51}, KeyCase{92, 52}));

TEST_F(ScriptedControlsTest, EitherShiftOrCtrlAnswersForBothEntries) {
    for (const auto& [held, first, second] :
         {std::tuple{keycodes::kRightShift, 5, 6}, std::tuple{keycodes::kLeftShift, 5, 6},
          std::tuple{keycodes::kRightCtrl, 8, 9}, std::tuple{keycodes::kLeftCtrl, 8, 9}}) {
        input.keysHeld = {held};
        EXPECT_TRUE(KControls::isKeyDown(static_cast<std::uint8_t>(first))) << held;
        EXPECT_TRUE(KControls::isKeyDown(static_cast<std::uint8_t>(second))) << held;
    }
    // With nothing held, neither the twin rule nor an index past the table may report a key.
    input.keysHeld = {};
    EXPECT_FALSE(KControls::isKeyDown(5));
    EXPECT_FALSE(KControls::isKeyDown(200)); // outside the table
}

TEST_F(ScriptedControlsTest, WaitKeyReleaseReturnsOnceTheKeyIsUp) {
    KControls::waitKeyRelease(4); // not held: at once
    int queries = 0;
    seams::setInputSource([&]() -> seams::ScriptedInput& {
        // Usage 44 is the key at index 4. It is held for queries one to four and up at the fifth,
        // so the wait must end after exactly five queries.
        input.keysHeld =
            ++queries < 5 ? std::vector<std::uint16_t>{44} : std::vector<std::uint16_t>{};
        return input;
    });
    KControls::waitKeyRelease(4);
    EXPECT_EQ(queries, 5);
    SetUp(); // the counting script must not outlive `queries`
}

TEST_F(ScriptedControlsTest, MouseAndJoystickFollowTheScript) {
    // Positions left of and below the frame come through as they are, not clamped to its edges.
    input.mouseX = -15;
    input.mouseY = 900;
    input.mouseButton = true;
    EXPECT_EQ(KControls::getMouseX(), -15);
    EXPECT_EQ(KControls::getMouseY(), 900);
    EXPECT_TRUE(KControls::isMouseDown());
    KControls::setMousePosition(400, 300);
    EXPECT_EQ(KControls::getMouseX(), 400);

    input.joystickPresent = true;
    // Axis 0 is the far left end, so the stick already points left and only the missing capture
    // keeps the first answer false.
    input.joystickX = 0;
    // A mask, not a button number: bit 2 is set and bit 1 is not.
    input.joystickButtons = 2;
    EXPECT_FALSE(KControls::isJoyLeft(0)); // not captured yet
    ASSERT_TRUE(KControls::captureJoystick(0));
    EXPECT_TRUE(KControls::isJoyLeft(0));
    EXPECT_TRUE(KControls::isJoyButtonDown(0, 2));
    EXPECT_FALSE(KControls::isJoyButtonDown(0, 1));
    KControls::releaseJoystick(0);
    EXPECT_FALSE(KControls::isJoyLeft(0));
}

TEST_F(ScriptedControlsTest, EnterHeldWithAltIsLeftToTheDisplay) {
    for (const auto alt : {keycodes::kLeftAlt, keycodes::kRightAlt}) {
        input.keysHeld = {40, alt};
        // Index 7 is Enter, usage 40. It reads as up while either Alt is held, but Alt itself, at
        // index 77, still answers.
        EXPECT_FALSE(KControls::isKeyDown(7)) << alt;
        EXPECT_TRUE(KControls::isKeyDown(77)) << alt;
    }
}

TEST(InputScript, StepsOneStatePerFrameAndReleasesEverythingAfterIt) {
    TestDisplay screen;
    seams::ScriptedInput enter, space;
    enter.keysHeld = {40};
    space.keysHeld = {44};
    space.mouseButton = true;
    // The first state counts before any flip. Each flip moves on by one, so after the second flip
    // the two states are used up and everything reads as released.
    seams::setInputScript({enter, space});
    EXPECT_TRUE(KControls::isKeyDown(7));
    EXPECT_FALSE(KControls::isKeyDown(4));
    screen.display().flip(false);
    EXPECT_FALSE(KControls::isKeyDown(7));
    EXPECT_TRUE(KControls::isKeyDown(4));
    EXPECT_TRUE(KControls::isMouseDown());
    screen.display().flip(false);
    EXPECT_FALSE(KControls::isKeyDown(4));
    EXPECT_FALSE(KControls::isMouseDown());
}

// Installs no script of its own: these queries are answered by the window system, and so need a
// display that xdotool can reach.
class RealControlsTest : public testing::Test {
protected:
    TestDisplay screen;
};

TEST_F(RealControlsTest, PointerVisibilityIsNotCounted) {
    // If calls were counted, three hides would need three shows; here the last call alone decides.
    for (int i = 0; i < 3; ++i) KControls::hideMouse();
    KControls::showMouse();
    EXPECT_TRUE(platform::pointerVisible());
    for (int i = 0; i < 3; ++i) KControls::showMouse();
    KControls::hideMouse();
    EXPECT_FALSE(platform::pointerVisible());
}

TEST_F(RealControlsTest, MouseIsReadInWindowPixelsAlsoOutsideIt) {
    for (const auto& [x, y] : {std::pair{100, 200}, {-20, 650}, {810, -10}}) {
        KControls::setMousePosition(x, y);
        EXPECT_EQ(KControls::getMouseX(), x);
        EXPECT_EQ(KControls::getMouseY(), y);
    }
}

// This program's own X window. The search walks every window on the display, and may trip
// over one that another test program closes meanwhile: so it is tried again.
std::string ownXWindow() {
    // Up to eight tries, 0.1 s apart, each taking the first window found for this process id. When
    // all fail nothing is printed and the result is an empty string, which the callers assert
    // against.
    const std::string search =
        "for i in 1 2 3 4 5 6 7 8; do w=$(xdotool search --pid " + std::to_string(::getpid()) +
        " 2>/dev/null | head -1); [ -n \"$w\" ] && echo $w && break; sleep 0.1; done";
    std::string id;
    if (FILE* out = ::popen(search.c_str(), "r")) {
        for (int c; (c = std::fgetc(out)) != EOF && c != '\n';) id += static_cast<char>(c);
        ::pclose(out);
    }
    return id;
}

// A key pressed by the X server is seen by the very next query, without a frame in between.
// It is sent to this program's window, whatever other test windows share the display.
TEST_F(RealControlsTest, KeyQueryReadsTheLiveKeyboard) {
    const std::string window = ownXWindow();
    ASSERT_FALSE(window.empty());
    const auto key = [&](const char* action) {
        return std::system(
            ("xdotool " + std::string(action) + " --window " + window + " Shift_R").c_str());
    };
    ASSERT_EQ(key("keydown"), 0);
    // Both answers must be taken while the key is down, so they are stored and only judged after
    // the keyup. That way the key is also let go on the X server when the check fails.
    const bool heldSeen = KControls::isKeyDown(5) && KControls::isKeyDown(6);
    ASSERT_EQ(key("keyup"), 0);
    EXPECT_TRUE(heldSeen);
    EXPECT_FALSE(KControls::isKeyDown(6));
}

// A window of 1000 x 700 shows the frame at (33, 0), 933 x 700, with bars left and right.
TEST_F(RealControlsTest, PointerReadsInFramePixelsOverAScaledWindowAndItsBars) {
    const std::string window = ownXWindow();
    ASSERT_FALSE(window.empty());
    platform::resizeWindow(1000, 700);
    struct Case {
        // Window x maps to (x - 33) * 800 / 933, rounded down. 500 gives 400.4, so 400; 32 in the
        // left bar gives -0.86, so -1 and not 0; 966, just past the frame, gives 800. Vertically
        // the factor is 600 / 700, so 699 gives 599.
        int windowX, windowY, x, y;
    } cases[] = {{33, 0, 0, 0},
                 {32, 350, -1, 300},
                 {500, 350, 400, 300},
                 {966, 699, 800, 599},
                 {999, 10, 828, 8}};
    for (const auto& c : cases) {
        // `--sync` makes xdotool wait until the pointer has moved, so the query below does not
        // read the old position.
        ASSERT_EQ(std::system(("xdotool mousemove --sync --window " + window + " " +
                               std::to_string(c.windowX) + " " + std::to_string(c.windowY))
                                  .c_str()),
                  0);
        EXPECT_EQ(KControls::getMouseX(), c.x) << c.windowX;
        EXPECT_EQ(KControls::getMouseY(), c.y) << c.windowY;
    }
    // Moving there puts the pointer on the window point that shows the frame pixel.
    for (const auto& [x, y] : {std::pair{0, 0}, {400, 300}, {-1, 599}, {799, 0}}) {
        KControls::setMousePosition(x, y);
        EXPECT_EQ(KControls::getMouseX(), x);
        EXPECT_EQ(KControls::getMouseY(), y);
    }
}

// Alt+Enter switches between window and full screen from inside the display's own pump.
TEST_F(RealControlsTest, AltEnterSwitchesFullScreenFromAnyScreen) {
    const std::string window = ownXWindow();
    ASSERT_FALSE(window.empty());
    for (const bool expected : {true, false}) {
        ASSERT_EQ(std::system(("xdotool key --window " + window + " alt+Return").c_str()), 0);
        // The key arrives asynchronously, so messages are pumped until the mode changes, with at
        // most 200 sleeps of 5 ms, about a second.
        for (int i = 0; i < 200 && screen.display().isFullScreen() != expected; ++i) {
            screen.display().pumpMessage();
            usleep(5000);
        }
        EXPECT_EQ(screen.display().isFullScreen(), expected);
    }
}

TEST(DisplayDestruction, ShowsThePointerAgain) {
    {
        TestDisplay screen;
        KControls::hideMouse();
        EXPECT_FALSE(platform::pointerVisible());
    }
    EXPECT_TRUE(platform::pointerVisible());
}

class JoystickTest : public testing::Test {
protected:
    void SetUp() override {
        joystick = seams::attachVirtualJoystick();
        ASSERT_GE(joystick, 0);
        ASSERT_TRUE(KControls::captureJoystick(joystick));
    }
    void TearDown() override {
        // Released while the device is still attached.
        KControls::releaseJoystick(joystick);
        seams::detachVirtualJoystick();
    }
    // SDL's axes run from -32768; the engine's from 0.
    static std::int16_t sdlAxis(int engineValue) {
        // 0 becomes -32768, the centre 32768 becomes 0 and 65535 becomes 32767, so the engine's
        // whole range fits 16 bits.
        return static_cast<std::int16_t>(engineValue - 32768);
    }
    void setStick(int x, int y) { seams::setVirtualJoystickAxes(sdlAxis(x), sdlAxis(y)); }

    TestDisplay screen{false};
    int joystick = -1;
};

TEST_F(JoystickTest, StickCountsOnlyAtItsExtremes) {
    struct AxisCase {
        int value;
        bool low;
        bool high;
    };
    for (const auto [value, low, high] :
         {AxisCase{0, true, false}, AxisCase{10, true, false}, AxisCase{11, false, false},
          AxisCase{32768, false, false}, AxisCase{65500, false, false},
          AxisCase{65501, false, true}, AxisCase{65535, false, true}}) {
        // The other axis stays centred, so only the one under test can answer. Up to 10 counts as
        // low and from 65501 as high; 11 and 65500 are the nearest values that count as neither.
        setStick(value, 32768);
        EXPECT_EQ(KControls::isJoyLeft(joystick), low) << value;
        EXPECT_EQ(KControls::isJoyRight(joystick), high) << value;
        setStick(32768, value);
        EXPECT_EQ(KControls::isJoyUp(joystick), low) << value;
        EXPECT_EQ(KControls::isJoyDown(joystick), high) << value;
    }
}

TEST_F(JoystickTest, ButtonsAreBitsFromButtonOne) {
    // The seam numbers buttons from 0, the query takes masks: button 0 is mask 1, button 2 is mask
    // 4.
    seams::setVirtualJoystickButton(0, true);
    seams::setVirtualJoystickButton(2, true);
    EXPECT_TRUE(KControls::isJoyButtonDown(joystick, 1));
    EXPECT_FALSE(KControls::isJoyButtonDown(joystick, 2));
    EXPECT_TRUE(KControls::isJoyButtonDown(joystick, 4));
    EXPECT_FALSE(KControls::isJoyButtonDown(joystick, 8));
    seams::setVirtualJoystickButton(0, false);
    EXPECT_FALSE(KControls::isJoyButtonDown(joystick, 1));
}

TEST_F(JoystickTest, CaptureAgainKeepsItAndReleaseSilencesIt) {
    // The stick stays in the upper left corner throughout, so the false answers after the release
    // come from the release and not from the stick.
    setStick(0, 0);
    EXPECT_TRUE(KControls::captureJoystick(joystick));
    EXPECT_TRUE(KControls::isJoyLeft(joystick));
    KControls::releaseJoystick(joystick);
    EXPECT_FALSE(KControls::isJoyLeft(joystick));
    EXPECT_FALSE(KControls::isJoyUp(joystick));
    EXPECT_FALSE(KControls::captureJoystick(joystick + 1)); // nothing there
    // The mask has every bit set, so a single pressed button could not go unasked.
    EXPECT_FALSE(KControls::isJoyButtonDown(joystick + 1, 0xFFFFFFFF));
}

} // namespace

namespace {

// A pad SDL has a game-controller mapping for; its raw numbers are SDL's controller buttons.
class GamepadTest : public testing::Test {
protected:
    enum Button {
        a = 0,
        b = 1,
        x = 2,
        y = 3,
        start = 6,
        leftShoulder = 9,
        up = 11,
        down = 12,
        left = 13,
        right = 14
    };
    void TearDown() override {
        KControls::releaseJoystick(0);
        seams::detachVirtualJoystick();
    }
    static void press(Button button, bool held = true) {
        seams::setVirtualJoystickButton(button, held);
    }

    TestDisplay screen{false};
};

TEST_F(GamepadTest, TheMappingGivesTheDpadAsTheStickAndTheFaceButtonsInOrder) {
    // The index must be 0, because the queries here and the release in `TearDown` use it.
    ASSERT_EQ(seams::attachVirtualGamepad(), 0);
    ASSERT_TRUE(KControls::captureJoystick(0));
    EXPECT_FALSE(KControls::isJoyLeft(0));
    press(left);
    press(down);
    EXPECT_TRUE(KControls::isJoyLeft(0));
    EXPECT_TRUE(KControls::isJoyDown(0));
    EXPECT_FALSE(KControls::isJoyRight(0));
    press(left, false);
    press(down, false);
    // The D-pad was let go above, so right and up can now come only from the stick. These are raw
    // SDL values, with negative y meaning up.
    seams::setVirtualJoystickAxes(32767, -32768); // the left stick
    EXPECT_TRUE(KControls::isJoyRight(0));
    EXPECT_TRUE(KControls::isJoyUp(0));

    struct Case {
        Button button;
        std::uint32_t mask;
    } cases[] = {{a, 1}, {b, 2}, {x, 4}, {y, 8}, {leftShoulder, 16}, {start, 128}};
    for (const auto& c : cases) {
        press(c.button);
        EXPECT_TRUE(KControls::isJoyButtonDown(0, c.mask)) << c.button;
        // The complement asks for the other 31 bits at once. Each button is let go before the next
        // case, or its bit would still be set there.
        EXPECT_FALSE(KControls::isJoyButtonDown(0, ~c.mask)) << c.button;
        press(c.button, false);
    }
}

TEST_F(GamepadTest, APadPluggedInLaterOrAgainIsTakenWithoutAnotherCapture) {
    // The capture fails, yet the request stays in force: the pad attached below answers without a
    // second call.
    EXPECT_FALSE(KControls::captureJoystick(0)); // nothing plugged in yet
    EXPECT_FALSE(KControls::isJoyButtonDown(0, 1));
    ASSERT_EQ(seams::attachVirtualGamepad(), 0);
    press(a);
    EXPECT_TRUE(KControls::isJoyButtonDown(0, 1));

    seams::detachVirtualJoystick(); // pulled out
    // `a` was never let go, so a pad that is pulled out must read as having nothing pressed.
    EXPECT_FALSE(KControls::isJoyButtonDown(0, 1));
    ASSERT_EQ(seams::attachVirtualGamepad(), 0);
    // A different button from before, so the answer cannot be left over from the first pad.
    press(b);
    EXPECT_TRUE(KControls::isJoyButtonDown(0, 2));
}

} // namespace
