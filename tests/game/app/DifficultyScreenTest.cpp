/*
 * Runs the difficulty screen against scripted input and checks the choice it leaves in
 * `theApp.preferences.difficulty`. Each test sets that value, installs a `ScreenScript` whose hook
 * feeds one frame at a time, then calls `chooseDifficulty`, which blocks until the script makes a
 * choice or goes back. It returns false for a choice and true for going back, and neither asks the
 * program to quit.
 */
#include "game/app/Screens.h"
#include "tests/game/app/ScreenTest.h"

namespace {

using DifficultyScreenTest = ScreenTest;

// The hook of frame k sets what frame k + 1 sees.
TEST_F(DifficultyScreenTest, ThePointersColumnSelectsExceptOnTheBorders) {
    struct Case {
        int x;
        std::int16_t before;
        std::int16_t after;
        bool clickWithTheMove;
    };
    // Columns 247 and 543 are the borders and leave the earlier choice alone; x up to 246 gives 1,
    // 248 to 542 gives 2, and 544 onwards gives 3.
    const Case cases[] = {
        {246, 3, 1, false}, {247, 3, 3, false}, {248, 1, 2, false}, {542, 1, 2, false},
        {543, 1, 1, false}, {544, 1, 3, false}, {700, 1, 3, true},  {100, 2, 1, true},
    };
    for (const Case& c : cases) {
        theApp.preferences.difficulty = c.before;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            if (frame == 1) input.mouseX = c.x;
            // When move and click arrive in the same frame, the column must be taken before the
            // click closes the screen, or the old choice would stand.
            if (frame == (c.clickWithTheMove ? 1 : 3)) input.mouseButton = true;
        });
        EXPECT_FALSE(chooseDifficulty()) << c.x;
        EXPECT_FALSE(test.display().isQuitRequested()) << c.x;
        EXPECT_EQ(theApp.preferences.difficulty, c.after) << c.x;
    }
}

TEST_F(DifficultyScreenTest, TheKeyboardsChoiceStandsUntilThePointerMovesSideways) {
    theApp.preferences.difficulty = 1;
    std::vector<int> seen;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        seen.push_back(theApp.preferences.difficulty);
        ScreenScript::hold(input, {});
        if (frame == 2) ScreenScript::hold(input, {usb::kRight});
        if (frame == 4) input.mouseY = 400; // pointer at x 50, moved down
        if (frame == 6) input.mouseX = 51;  // one pixel to the side
        if (frame == 8) ScreenScript::hold(input, {usb::kEscape});
    });
    EXPECT_TRUE(chooseDifficulty());
    // Right pressed in frame 2 shows in frame 3; the sideways move of frame 6 shows in frame 7,
    // where x 51 selects column 1 again.
    EXPECT_EQ(seen, (std::vector<int>{1, 1, 2, 2, 2, 2, 1, 1}));
}

TEST_F(DifficultyScreenTest, LeftOnEagleAndRightOnDragonStayAndStaySilent) {
    struct Case {
        std::int16_t before;
        std::uint16_t key;
        std::int16_t after;
        bool click;
    };
    const Case cases[] = {{1, usb::kLeft, 1, false},
                          {3, usb::kRight, 3, false},
                          {1, usb::kRight, 2, true},
                          {3, usb::kLeft, 2, true}};
    for (const Case& c : cases) {
        theApp.preferences.difficulty = c.before;
        bool clicked = false;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            if (frame == 1) takePlayed(sounds.gotBonus); // the screen's opening
            // `takePlayed` stands first so that it runs in every frame; after `clicked ||` it
            // would be skipped once a click was heard.
            if (frame > 1) clicked = takePlayed(sounds.gotBonus) || clicked;
            ScreenScript::hold(input, {});
            if (frame == 2) ScreenScript::hold(input, {c.key});
            if (frame == 5) ScreenScript::hold(input, {usb::kEscape});
        });
        EXPECT_TRUE(chooseDifficulty());
        EXPECT_EQ(theApp.preferences.difficulty, c.after) << c.before << " " << c.key;
        EXPECT_EQ(clicked, c.click) << c.before << " " << c.key;
    }
}

TEST_F(DifficultyScreenTest, ThePadAloneChoosesAndGoesBack) {
    theApp.settings.gamepad = 1;
    for (const bool back : {false, true}) {
        theApp.preferences.difficulty = 1;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            ScreenScript::playPresses(input, frame, 2,
                                      {padPress::kRight, back ? padPress::kBack : padPress::kA});
        });
        script.plugInPad();
        EXPECT_EQ(chooseDifficulty(), back);
        // Going back keeps the moved selection too: it is stored as it changes, not on leaving.
        EXPECT_EQ(theApp.preferences.difficulty, 2);
        EXPECT_FALSE(test.display().isQuitRequested());
    }
}

} // namespace
