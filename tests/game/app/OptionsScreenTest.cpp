/*
 * Clicks through the real options screen and checks the preferences it stores, the master volumes
 * it applies and the marker it draws. Each script waits out the fade-in, sets up a click in one
 * hook, and later clicks the back area so that runOptions returns. The results are then read from
 * theApp and the audio state.
 */
#include "engine/audio/AudioState.h"
#include "game/app/Screens.h"
#include "tests/game/app/ScreenTest.h"

namespace {

using OptionsScreenTest = ScreenTest;

// Frames 1..9 fade the picture in; the first that takes clicks is frame 10. The hook of
// frame k sets what frame k + 1 sees.
constexpr int kFirstClickHook = 12;

// The button stays down until a hook or a sleep clears it, so tests that click twice release it at
// the start of each hook.
void press(ScreenScript::Input& input, int x, int y) {
    input.mouseX = x;
    input.mouseY = y;
    input.mouseButton = true;
}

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
    // The stored preference and the master are listed apart because they differ near the top: x
    // 547 stores 100 but plays at 97, while x 450 gives 49 for both.
    const Case cases[] = {
        {351, 175, &Preferences::musicVolume, 0, 0},
        {552, 175, &Preferences::musicVolume, 100, 99},
        {450, 190, &Preferences::musicVolume, 49, 49},
        {547, 167, &Preferences::musicVolume, 100, 97},
        {351, 228, &Preferences::effectsVolume, 0, 0},
        {552, 253, &Preferences::effectsVolume, 100, 99},
    };
    for (const Case& c : cases) {
        // Each case starts from the defaults, so a value left by the case before cannot satisfy
        // it.
        theApp.preferences = defaultPreferences();
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            input.mouseButton = false;
            if (frame == kFirstClickHook) press(input, c.x, c.y);
            // The hook between the two clicks has the button up, which makes the back click a
            // press of its own.
            if (frame == kFirstClickHook + 2) pressBack(input);
        });
        runOptions();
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
        skills.push_back(theApp.preferences.skill);
        input.mouseButton = false;
        // Hooks 1 to 7 set the button for frames 2 to 8, all of them inside the fade.
        if (frame < 8) press(input, 360, 380); // skill 1, held through the fade-in
        if (frame == kFirstClickHook) press(input, 360, 380);
        if (frame == kFirstClickHook + 2) pressBack(input);
    });
    runOptions();
    ASSERT_GE(skills.size(), 13u);
    // Hook 1 fills index 0, so this is the value recorded in hook 12, just before that hook sets
    // the click.
    EXPECT_EQ(skills[kFirstClickHook - 1], 2) << "before the first click that counts";
    EXPECT_EQ(theApp.preferences.skill, 1);
}

TEST_F(OptionsScreenTest, ASceneOtherThanOneIsShownAndStoredAsTwo) {
    theApp.preferences.scene = 5;
    unsigned marker = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        if (frame == kFirstClickHook) marker = test.pixel(515, 520);
        if (frame == kFirstClickHook) pressBack(input);
    });
    runOptions();
    EXPECT_EQ(theApp.preferences.scene, 2);
    // Splits the pixel into its three colour bytes and allows each to lie between 120 and 136.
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
    // 573 is the last column of the skill 3 area. A click at 574 misses it, and the default skill
    // of 2 stands.
    const Case cases[] = {
        {345, 351, &Preferences::skill, 1}, {479, 412, &Preferences::skill, 2},
        {573, 380, &Preferences::skill, 3}, {574, 380, &Preferences::skill, 2},
        {343, 472, &Preferences::scene, 1}, {573, 519, &Preferences::scene, 2},
    };
    for (const Case& c : cases) {
        theApp.preferences = defaultPreferences();
        // Starts from the other scene, so that the click has to change the value.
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

} // namespace
