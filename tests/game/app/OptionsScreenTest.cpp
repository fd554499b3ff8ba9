/*
 * Runs the real options loop with scripted mouse, keys and pad, then checks what is left in
 * theApp.preferences, in the audio masters and in the saved file. Each script acts from
 * kFirstClickHook on and ends by choosing Back or pressing Escape, which lets runOptions() return.
 * A screen that is never left ends by the script's frame limit, which shows as a quit request.
 */
#include "engine/audio/AudioState.h"
#include "game/app/Screens.h"
#include "tests/game/app/ScreenTest.h"

namespace {

using OptionsScreenTest = ScreenTest;

// Frames 1..9 fade the picture in; the first that takes clicks is frame 10. The hook of
// frame k sets what frame k + 1 sees.
constexpr int kFirstClickHook = 12;

// The button stays down in later frames until something lets it go, which is why the scripts clear
// mouseButton at the start of their hooks.
void press(ScreenScript::Input& input, int x, int y) {
    input.mouseX = x;
    input.mouseY = y;
    input.mouseButton = true;
}

// The point lies on the Back control, so a script's last click here ends runOptions().
void pressBack(ScreenScript::Input& input) {
    press(input, 700, 550);
}

TEST_F(OptionsScreenTest, SlidersGiveZeroToNinetyNineAndTheKnobStoresTheTopAsFull) {
    struct Case {
        int x;
        int y;
        std::int16_t Preferences::*volume;
        std::int16_t stored;
        std::int32_t master;
    };
    // The knob's last stretch is stored as full although the master gets the plain value: x 547
    // plays at 97 and x 552 at 99, yet both are stored as 100. Below it the two agree, as with 49
    // at x 450.
    const Case cases[] = {
        {351, 175, &Preferences::musicVolume, 0, 0},
        {552, 175, &Preferences::musicVolume, 100, 99},
        {450, 190, &Preferences::musicVolume, 49, 49},
        {547, 167, &Preferences::musicVolume, 100, 97},
        {351, 228, &Preferences::effectsVolume, 0, 0},
        {552, 253, &Preferences::effectsVolume, 100, 99},
    };
    for (const Case& c : cases) {
        theApp.preferences = defaultPreferences();
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            input.mouseButton = false;
            if (frame == kFirstClickHook) press(input, c.x, c.y);
            // Hook 12 presses the slider, hook 13 lets go and hook 14 presses Back, so that Back
            // gets a click of its own.
            if (frame == kFirstClickHook + 2) pressBack(input);
        });
        runOptions();
        // No quit request means that Back ended the loop, not the limit of 3000 frames.
        EXPECT_FALSE(test.display().isQuitRequested());
        EXPECT_EQ(theApp.preferences.*c.volume, c.stored) << c.x << ", " << c.y;
        const auto& masters = audioState();
        const bool music = c.volume == &Preferences::musicVolume;
        EXPECT_EQ(music ? masters.musicMasterVolume.load() : masters.effectsMasterVolume.load(),
                  c.master)
            << c.x << ", " << c.y;
    }
}

TEST_F(OptionsScreenTest, ClicksDuringTheFadeInDoNothing) {
    std::vector<int> skills;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        // Hook 1 fills index 0, so hook k's value is at k - 1. It is read before this hook presses
        // anything.
        skills.push_back(theApp.preferences.skill);
        input.mouseButton = false;
        if (frame < 8) press(input, 360, 380); // skill 1, held through the fade-in
        if (frame == kFirstClickHook) press(input, 360, 380);
        if (frame == kFirstClickHook + 2) pressBack(input);
    });
    runOptions();
    ASSERT_GE(skills.size(), 13u);
    EXPECT_EQ(skills[kFirstClickHook - 1], 2) << "before the first click that counts";
    EXPECT_EQ(theApp.preferences.skill, 1);
}

TEST_F(OptionsScreenTest, ASceneOtherThanOneIsShownAndStoredAsTwo) {
    theApp.preferences.scene = 5;
    unsigned marker = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        // The pixel is taken in the hook that clicks Back, while the screen is still up.
        if (frame == kFirstClickHook) marker = test.pixel(515, 520);
        if (frame == kFirstClickHook) pressBack(input);
    });
    runOptions();
    EXPECT_EQ(theApp.preferences.scene, 2);
    // Grey means the same level in all three channels: each must lie within 8 of 0x80, so from 120
    // to 136.
    for (const int shift : {16, 8, 0}) {
        const unsigned channel = (marker >> shift) & 0xFF;
        EXPECT_NEAR(channel, 0x80, 8) << "scene 2's grey marker";
    }
}

TEST_F(OptionsScreenTest, SkillAndSceneAreasSetTheirPreference) {
    struct Case {
        int x, y;
        std::int16_t Preferences::*field;
        std::int16_t value;
    };
    // x 573 is the last column of skill 3's area: at 574 the click misses and the skill stays at
    // its default of 2.
    const Case cases[] = {
        {345, 351, &Preferences::skill, 1}, {479, 412, &Preferences::skill, 2},
        {573, 380, &Preferences::skill, 3}, {574, 380, &Preferences::skill, 2},
        {343, 472, &Preferences::scene, 1}, {573, 519, &Preferences::scene, 2},
    };
    for (const Case& c : cases) {
        theApp.preferences = defaultPreferences();
        // The scene starts at the other value, so the expected one can only come from the click.
        if (c.field == &Preferences::scene) theApp.preferences.scene = c.value == 1 ? 2 : 1;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            input.mouseButton = false;
            if (frame == kFirstClickHook) press(input, c.x, c.y);
            if (frame == kFirstClickHook + 2) pressBack(input);
        });
        runOptions();
        EXPECT_EQ(theApp.preferences.*c.field, c.value) << c.x << ", " << c.y;
    }
}

TEST_F(OptionsScreenTest, LeavingKeepsTheValuesInThePreferencesFileAtOnce) {
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        input.mouseButton = false;
        if (frame == kFirstClickHook) press(input, 573, 380); // skill 3
        if (frame == kFirstClickHook + 2) pressBack(input);
    });
    runOptions();
    ASSERT_EQ(theApp.preferences.skill, 3);
    // Memory is set back to the defaults first, so the 3 below can only come from the file.
    theApp.preferences = defaultPreferences();
    loadPreferences();
    EXPECT_EQ(theApp.preferences.skill, 3);
}

// Keyboard alone and pad alone: the focus moves down from the music, Left and Right change
// what has it, and Escape or Back leaves with every value as it was set.
TEST_F(OptionsScreenTest, KeysAndPadChangeEveryControlAndBackKeepsTheValues) {
    using namespace padPress;
    const Press down = keyPress(usb::kDown), left = keyPress(usb::kLeft),
                right = keyPress(usb::kRight);
    struct Case {
        const char* name;
        std::vector<Press> presses;
    };
    // Both rows make the same nine moves: one step left on the music gives 95, two on the effects
    // give 70, one on the skill gives 1, and right on the scene gives 2. The ninth press leaves.
    const Case cases[] = {
        {"keyboard", {left, down, left, left, down, left, down, right, keyPress(usb::kEscape)}},
        {"pad", {kLeft, kDown, kLeft, kLeft, kDown, kLeft, kDown, kRight, kBack}},
    };
    for (const Case& c : cases) {
        theApp.preferences = defaultPreferences();
        theApp.settings.gamepad = 1;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            // playPresses() rewrites keys, pad buttons and stick on every frame, so nothing has to
            // be cleared here.
            ScreenScript::playPresses(input, frame, kFirstClickHook, c.presses);
        });
        script.plugInPad();
        runOptions();
        EXPECT_FALSE(test.display().isQuitRequested()) << c.name;
        // Nine presses of three frames each start at hook 12, the last at 12 + 8 * 3 = 36. Leaving
        // by that press keeps the count under 42; a loop that missed it would run on past that.
        EXPECT_LT(script.frame, kFirstClickHook + 3 * 9 + 3) << c.name << ": left at the last";
        const Preferences& p = theApp.preferences;
        EXPECT_EQ(p.musicVolume, 95) << c.name;
        EXPECT_EQ(p.effectsVolume, 70) << c.name;
        EXPECT_EQ(p.skill, 1) << c.name;
        EXPECT_EQ(p.scene, 2) << c.name;
        EXPECT_EQ(audioState().effectsMasterVolume.load(), 70) << c.name;
    }
}

TEST_F(OptionsScreenTest, ReturnOrFireOnBackLeavesAndNowhereElse) {
    const Press down = keyPress(usb::kDown);
    for (const Press choose : {keyPress(usb::kReturn), padPress::kA}) {
        theApp.settings.gamepad = 1;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            // The first choice falls on the music, where the focus starts, and must do nothing.
            // Four moves down pass effects, skill and scene and reach Back.
            ScreenScript::playPresses(input, frame, kFirstClickHook,
                                      {choose, down, down, down, down, choose});
        });
        script.plugInPad();
        runOptions();
        // The second choice is press number 5 counted from 0, made at hook 12 + 5 * 3 = 27; the
        // loop must end without another flip.
        EXPECT_EQ(script.frame, kFirstClickHook + 15) << "left by the second choice";
    }
}

} // namespace
