/*
 * Tests the parts of the monkey, the tool that plays the game by itself: its random key, mouse and
 * joystick presses, the director that steers through the screens, and the check of the saved
 * preferences. The director test runs the real screen loop on the headless backend, where hooks
 * stand in for input, clock and frames, so time passes only as the hooks move it. The preferences
 * tests compare the file on disk with the state held in theApp, a global that has to be reset
 * around each of them.
 */
#include "engine/display/KDisplay.h"
#include "engine/platform/Backend.h"
#include "engine/platform/TestSeams.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/GameState.h"
#include "game/app/Preferences.h"
#include "game/app/ProgramState.h"
#include "game/app/Screens.h"
#include "game/app/SoundBank.h"
#include "tests/support/ScenarioFolder.h"
#include "tests/support/TestDisplay.h"
#include "tools/monkey/Director.h"
#include "tools/monkey/Hands.h"
#include "tools/monkey/PreferencesCheck.h"
#include "tools/monkey/ScreenWatch.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace seams = platform::seams;

namespace {

// Kept short so that the calm run can finish it and reach the ending within its 900 frames.
constexpr const char* kLevel = R"(level
title "Short"
levelLength 200
layer
    trigger 280
    segment 100 -60  100 200  400 100  400 250
    alien 4 250 100
    alien 11 350 100
)";

TEST(MonkeyHandsTest, EveryPressIsLetGoOnceThePressesStop) {
    std::mt19937 random(3);
    Hands hands(random);
    seams::ScriptedInput input;
    input.joystickPresent = true;
    // Keeps the test from passing emptily: without a single press, the checks for released keys
    // would prove nothing.
    bool pressedSomething = false;
    for (int i = 0; i < 300; ++i) {
        hands.frame(input, 0.5);
        pressedSomething = pressedSomething || !input.keysHeld.empty() || input.mouseButton ||
                           input.joystickButtons != 0;
    }
    EXPECT_TRUE(pressedSomething);
    // The longest hold is 150 frames.
    for (int i = 0; i < 151; ++i) hands.frame(input, 0);
    EXPECT_TRUE(input.keysHeld.empty());
    EXPECT_FALSE(input.mouseButton);
    EXPECT_EQ(input.joystickButtons, 0u);

    // Presses again and lets go at once, without waiting for the holds to run out. The stick's x
    // must then be back at 32768.
    hands.frame(input, 1);
    hands.letGo(input);
    EXPECT_TRUE(input.keysHeld.empty() && !input.mouseButton && input.joystickButtons == 0);
    EXPECT_EQ(input.joystickX, 32768u);
}

// The screens' entry functions run through the monkey's wrappers, and the calm director finds
// its way from the menu through the difficulty screen into play and past the ending.
TEST(MonkeyDirectorTest, TheCalmWayLeadsFromTheMenuThroughPlayToTheEndingWithEveryScreenNamed) {
    ScenarioFolder folder;
    folder.writeLevel("short.lvl", kLevel);
    folder.writeLevelList(1, 1, "L1=data\\levels\\short.lvl\nD1=1500\nK1=1\n");
    folder.writeKamikaze(0, "kamikaze\nsegment 0 0  0 150  200 300  0 600\n");
    platform::chooseBackend(platform::Backend::headless);
    std::vector<Screen> order;
    long playFrames = 0;
    {
        // Lives in an inner block so that the display is gone before the seams are reset and the
        // backend is switched back to SDL.
        TestDisplay test;
        setProgramFolder(folder.root().c_str());
        resetProgramState();
        loadSoundBank();
        std::mt19937 random(1);
        Director director(random);
        director.setCalm(true);
        director.startRun();
        seams::ScriptedInput input;
        std::uint32_t now = 1000;
        int frames = 0;
        seams::setInputSource([&]() -> seams::ScriptedInput& { return input; });
        // Time is only a number here: a wait adds its milliseconds and returns at once. It also
        // gives the director a turn, so input can change while a screen waits.
        seams::setClock([&] { return now; },
                        [&](std::uint32_t ms) {
                            now += ms;
                            director.wait(input);
                        });
        seams::setFrameHook([&] {
            // Each frame moves the clock on by its interval, even if the game never waits.
            now += KDisplay::kFrameInterval;
            const Screen screen = currentScreen();
            // Notes a screen only when it changes, so hundreds of play frames make one entry in
            // the order.
            if (order.empty() || order.back() != screen) order.push_back(screen);
            if (screen == Screen::play && game.ship) ++playFrames;
            director.frame(input);
            // Asks to quit exactly once, at frame 900, which is what makes runScreens return.
            if (++frames == 900) theDisplay->requestQuit();
        });
        runScreens();
        freeSoundBank();
        theApp = AppState{};
    }
    seams::resetAll();
    platform::chooseBackend(platform::Backend::sdl);
    // The one-level list ends in the ending screen, inside the game.
    const std::vector<Screen> expected = {Screen::menu, Screen::difficulty, Screen::play,
                                          Screen::ending};
    // Must be fatal, because the next line takes the first four entries. Only those are compared;
    // whatever screens follow the ending do not matter.
    ASSERT_GE(order.size(), expected.size());
    EXPECT_EQ(std::vector<Screen>(order.begin(), order.begin() + 4), expected);
    EXPECT_GT(playFrames, 500);
    EXPECT_EQ(currentScreen(), Screen::none);
}

// Resets theApp before and after each test, so that neither an earlier test's preferences nor this
// one's leak into the next.
class PreferencesCheckTest : public ::testing::Test {
protected:
    PreferencesCheckTest() { theApp = AppState{}; }
    ~PreferencesCheckTest() override { theApp = AppState{}; }

    std::filesystem::path file() const { return folder.root() / kPreferencesFile; }
    // The file must exist, so save first; resize_file throws if it does not.
    void cutTo(std::uintmax_t size) const { std::filesystem::resize_file(file(), size); }

    ScenarioFolder folder;
};

// The check takes the file as it was before and as it is now. The first save has nothing before it
// to fall behind, so it passes.
TEST_F(PreferencesCheckTest, AWholeFileOfTheRecordHeldPasses) {
    const SavedPreferences none = readSavedPreferences();
    EXPECT_FALSE(none.exists);
    EXPECT_EQ(checkSavedPreferences(none, none), std::vector<std::string>{"no preferences file"});

    ASSERT_TRUE(savePreferences());
    const SavedPreferences saved = readSavedPreferences();
    EXPECT_TRUE(checkSavedPreferences(none, saved).empty());
    // A new best score is no finding; one lower than the file held before is.
    theApp.preferences.bestScores[4] = 90000;
    ASSERT_TRUE(savePreferences());
    const SavedPreferences higher = readSavedPreferences();
    EXPECT_TRUE(checkSavedPreferences(saved, higher).empty());
    theApp.preferences.bestScores[4] = 1100;
    ASSERT_TRUE(savePreferences());
    EXPECT_EQ(checkSavedPreferences(higher, readSavedPreferences()),
              std::vector<std::string>{"best score 4 fell from 90000 to 1100"});
}

TEST_F(PreferencesCheckTest, ACutFileOrOneThatIsNotTheRecordIsAFinding) {
    const SavedPreferences none;
    ASSERT_TRUE(savePreferences());
    // Changes the record in memory after saving, so the file on disk is whole but out of date.
    theApp.preferences.skill = 3;
    EXPECT_EQ(checkSavedPreferences(none, readSavedPreferences()),
              std::vector<std::string>{"preferences file differs from the record"});
    // The skill still differs from the file, yet the wrong size is the only finding reported.
    cutTo(83);
    EXPECT_EQ(checkSavedPreferences(none, readSavedPreferences()),
              std::vector<std::string>{"preferences file of 83 bytes"});
    // An empty file counts as a file of the wrong size, not as a missing one.
    cutTo(0);
    EXPECT_EQ(checkSavedPreferences(none, readSavedPreferences()),
              std::vector<std::string>{"preferences file of 0 bytes"});
}

} // namespace
