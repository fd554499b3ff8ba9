#include "game/app/KeysLine.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "tests/game/app/ScreenTest.h"

#include <filesystem>
#include <vector>

namespace {

// Counts menu frames: the first frame cleared to white ends the fade from black. The hook
// of menu frame m sets what menu frame m + 1 sees.
class MainMenuTest : public ScreenTest {
protected:
    // Gives 0 until the corner pixel is first seen white, then counts from 1: if that happens at
    // frame 20, frame 20 gives 1 and frame 31 gives 12. The start is kept for the fixture's life,
    // so a second run in the same test counts from the first run's start and can give values below
    // 1 early on.
    int menuFrame(int frame) {
        if (menuStart_ == 0 && test.pixel(5, 5) == 0xFFFFFF) menuStart_ = frame;
        return menuStart_ == 0 ? 0 : frame - menuStart_ + 1;
    }

private:
    int menuStart_ = 0;
};

TEST_F(MainMenuTest, HoldingDownMovesOneItemPerPressAndWrapsFromReplaysToPlay) {
    std::vector<int> items;
    int clicks = 0;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const int m = menuFrame(frame);
        if (m == 0) return;
        items.push_back(theApp.menuItem);
        if (m < 40 && takePlayed(sounds.gotBonus)) ++clicks;
        const bool downHeld = (m >= 12 && m < 17) || (m >= 20 && m < 25) || (m >= 28 && m < 31) ||
                              (m >= 34 && m < 37);
        ScreenScript::hold(input, {});
        if (downHeld) ScreenScript::hold(input, {usb::kDown});
        if (m == 40) ScreenScript::hold(input, {usb::kReturn});
    });
    runMainMenu();
    EXPECT_FALSE(test.display().isQuitRequested());
    std::vector<int> changes;
    for (const int item : items) {
        if (changes.empty() || changes.back() != item) changes.push_back(item);
    }
    EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 4, 1}));
    EXPECT_EQ(clicks, 4);
    EXPECT_EQ(theApp.menuItem, 1);
}

TEST_F(MainMenuTest, AFramesClickActsBeforeItsHover) {
    // Play is selected; the pointer arrives on Options and clicks in the same frame. Play
    // leaves the menu (Options would wait for its back area), and the hover still moves the
    // item, which is what the menu hands back.
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const int m = menuFrame(frame);
        input.mouseButton = m == 12; // a click of one frame
        if (m == 12) {
            input.mouseX = 400;
            input.mouseY = 498;
        }
    });
    runMainMenu();
    // Had Options opened, it would have waited until the frame limit requested a quit, so this
    // flag tells which of the two items was acted on.
    EXPECT_FALSE(test.display().isQuitRequested()) << "the options screen opened";
    EXPECT_EQ(theApp.menuItem, 2);
}

TEST_F(MainMenuTest, AConfirmDuringTheLogosFadeInLeavesSilently) {
    for (const auto& [confirmAt, sounded] : {std::pair{3, false}, std::pair{15, true}}) {
        bool played = false;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            const int m = menuFrame(frame);
            // Taken away here so that the opening sound is not mistaken for one made by the
            // confirm.
            if (m == 1) takePlayed(sounds.razor2); // the menu's opening sound
            // takePlayed stands left of the || so that it runs, and stops the sound, even when
            // played is already true.
            if (m > confirmAt) played = takePlayed(sounds.gotBonus) || played;
            if (m > confirmAt) played = takePlayed(sounds.razor2) || played;
            if (m == confirmAt) ScreenScript::hold(input, {usb::kSpace});
        });
        runMainMenu();
        EXPECT_FALSE(test.display().isQuitRequested()) << confirmAt;
        EXPECT_EQ(played, sounded) << confirmAt;
    }
}

TEST_F(MainMenuTest, BackFromOptionsTheLogoFadesInAgainBeforeTheItemsShow) {
    if (!std::filesystem::exists(makePath("data\\gfx\\plopq.bmp"))) {
        GTEST_SKIP() << "needs the generated menu pictures";
    }
    theApp.menuItem = 2;
    std::vector<bool> quitLabelShown;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const int m = menuFrame(frame);
        // From frame 31 on, since the options screen has the display before that.
        if (m >= 31) quitLabelShown.push_back(anythingDrawn(344, 520, 112, 24));
        ScreenScript::hold(input, {});
        input.mouseButton = false;
        if (m == 12) ScreenScript::hold(input, {usb::kReturn}); // into the options screen
        if (m == 30) {                                          // its back area
            input.mouseX = 700;
            input.mouseY = 550;
            input.mouseButton = true;
        }
        // Selecting item 3 directly and confirming it ends the run without walking through the
        // items.
        if (m == 45) {
            theApp.menuItem = 3;
            ScreenScript::hold(input, {usb::kReturn});
        }
    });
    runMainMenu();
    EXPECT_FALSE(test.display().isQuitRequested());
    ASSERT_GE(quitLabelShown.size(), 11u);
    // quitLabelShown[0] is the frame the options screen returned in.
    for (std::size_t i = 1; i <= 9; ++i) EXPECT_FALSE(quitLabelShown[i]) << "frame " << i;
    EXPECT_TRUE(quitLabelShown[10]);
}

TEST_F(MainMenuTest, FSwitchesBetweenWindowAndFullScreen) {
    std::vector<bool> modes;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const int m = menuFrame(frame);
        // The hook itself does not let go of F. ScreenScript clears the held keys when the menu
        // sleeps, which is what lets frame 20 count as a second press.
        if (m == 12 || m == 20) ScreenScript::hold(input, {usb::kF});
        if (m == 13 || m == 21) modes.push_back(test.display().isFullScreen());
        if (m == 30) ScreenScript::hold(input, {usb::kReturn});
    });
    runMainMenu();
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
}

TEST_F(MainMenuTest, FSwitchesFromWhatTheDisplayShowsAfterAltEnter) {
    test.display().setFullScreen(true); // as Alt+Enter does, behind the menu's back
    // Starts as true so that the test fails if frame 13 is not reached.
    bool fullScreenAfterF = true;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const int m = menuFrame(frame);
        if (m == 12) ScreenScript::hold(input, {usb::kF});
        if (m == 13) fullScreenAfterF = test.display().isFullScreen();
        if (m == 20) ScreenScript::hold(input, {usb::kReturn});
    });
    runMainMenu();
    EXPECT_FALSE(fullScreenAfterF);
}

TEST_F(MainMenuTest, ThePointerOutsideTheScreenShowsTheSystemPointer) {
    theApp.pointerPicture = std::make_unique<KGraphic>();
    theApp.pointerPicture->loadPicture(makePath("data\\gfx\\mouse.tga"), true, true);
    struct Case {
        int x, y;
        bool systemPointer;
    };
    // Both edges count as inside: 0 and 800 across, 0 and 600 down. One step beyond, such as -1 or
    // 801, brings the system pointer back.
    const Case cases[] = {{-1, 10, true}, {10, -1, true},    {801, 10, true},  {10, 601, true},
                          {0, 0, false},  {800, 600, false}, {400, 300, false}};
    ScreenScript script(nullptr);
    for (const Case& c : cases) {
        script.input.mouseX = c.x;
        script.input.mouseY = c.y;
        // Starts from the opposite of the expected state, so drawPointer has to change it in each
        // case.
        script.input.pointerVisible = !c.systemPointer;
        drawPointer();
        EXPECT_EQ(script.input.pointerVisible, c.systemPointer) << c.x << ", " << c.y;
    }
}

// Keyboard alone and pad alone: down to Options, in and back out with Escape or Back, which
// in the menu itself selects Quit, and choosing it leaves.
TEST_F(MainMenuTest, KeysAndPadAloneReachTheOptionsComeBackAndQuit) {
    using namespace padPress;
    struct Case {
        const char* name;
        std::vector<Press> presses;
    };
    const Case cases[] = {
        {"keyboard",
         {keyPress(usb::kDown), keyPress(usb::kReturn), keyPress(usb::kEscape),
          keyPress(usb::kEscape), keyPress(usb::kReturn)}},
        {"pad", {kDown, kA, kBack, kBack, kA}},
    };
    for (const Case& c : cases) {
        theApp.menuItem = 1;
        theApp.settings.gamepad = 1;
        int optionsFrames = 0;
        ScreenScript script([&](int frame, ScreenScript::Input& input) {
            const int m = menuFrame(frame);
            if (m == 0) return;
            // Options from menu frame 16, taking keys once it has faded in; the menu again,
            // its logo fading in, from the frame after Escape.
            ScreenScript::hold(input, nullptr);
            const std::vector<Press>& p = c.presses;
            for (const auto& [at, press] : {std::pair{12, 0}, {15, 1}, {35, 2}, {60, 3}, {63, 4}}) {
                if (m == at) ScreenScript::hold(input, &p[static_cast<std::size_t>(press)]);
            }
            if (m > 26 && m < 35 && test.pixel(5, 5) != 0xFFFFFF) ++optionsFrames;
        });
        script.plugInPad();
        runMainMenu();
        EXPECT_FALSE(test.display().isQuitRequested()) << c.name;
        EXPECT_EQ(theApp.menuItem, 3) << c.name;
        EXPECT_EQ(optionsFrames, 8) << c.name << ": the options screen showed";
    }
}

// Each item, drawn dark while it is selected, spans rows apart from its neighbours' and clear
// of the keys line, labels of one size, and the pointer chooses it from near its top row
// (Play's area leaves out the top of its capitals) to its bottom one: a click on the bottom
// of Replays leaves the menu for it.
TEST_F(MainMenuTest, EachItemIsChosenWhereItIsDrawnAndStandsApart) {
    if (!std::filesystem::exists(makePath("data\\gfx\\plopq.bmp"))) {
        GTEST_SKIP() << "needs the generated menu pictures";
    }
    constexpr int kItems = 4;
    constexpr int kX = 346;
    constexpr int kTop = 440;
    constexpr int kWidth = 114;
    constexpr int kHeight = kKeysLineY - kTop;
    struct Span {
        int top = -1, bottom = -1;
    };
    // The rows of the selected item's dark ink, which the faded items lack, above the keys line.
    const auto darkSpan = [] {
        const std::vector<unsigned char> rgba = readRgba(kX, kTop, kWidth, kHeight);
        Span span;
        for (int row = 0; row < kHeight; ++row) { // bottom row first
            for (int x = 0; x < kWidth; ++x) {
                const unsigned char* p = &rgba[static_cast<std::size_t>(row * kWidth + x) * 4];
                if (std::max({p[0], p[1], p[2]}) >= 112) continue;
                const int y = kTop + kHeight - 1 - row;
                if (span.bottom < 0) span.bottom = y;
                span.top = y;
                break;
            }
        }
        return span;
    };
    Span spans[kItems];
    std::vector<std::pair<int, int>> hovered; // the item chosen, the item whose row it was
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const int m = menuFrame(frame);
        input.mouseButton = false;
        if (m >= 12 && m < 12 + 2 * kItems) {
            const int item = (m - 12) / 2 + 1;
            if (m % 2 == 0) theApp.menuItem = item;
            if (m % 2 == 1) spans[item - 1] = darkSpan();
        }
        // The pointer near each item's top row, then on its bottom row.
        const int hover = m - 30;
        if (hover > 0 && hover <= 2 * kItems) {
            hovered.emplace_back(theApp.menuItem, (hover - 1) / 2 + 1);
        }
        if (hover >= 0 && hover < 2 * kItems) {
            const Span& span = spans[hover / 2];
            input.mouseX = 400;
            input.mouseY = hover % 2 == 0 ? span.top + 3 : span.bottom;
        }
        if (m == 45) input.mouseButton = true; // the pointer is on Replays' bottom row
    });
    runMainMenu();
    EXPECT_FALSE(test.display().isQuitRequested() || theApp.attractDue) << "the click chose";
    EXPECT_EQ(theApp.menuItem, 4);
    for (int i = 0; i < kItems; ++i) ASSERT_GE(spans[i].top, kTop) << "item " << i + 1;
    for (int i = 1; i < kItems; ++i) {
        EXPECT_GE(spans[i].top - spans[i - 1].bottom, 4) << "items " << i << " and " << i + 1;
    }
    EXPECT_GE(kKeysLineY - spans[kItems - 1].bottom, 6) << "Replays and the keys line";
    const auto height = [](const Span& s) { return s.bottom - s.top; };
    EXPECT_NEAR(height(spans[3]), height(spans[1]), 2) << "Replays and Options";
    ASSERT_EQ(hovered.size(), 2u * kItems);
    for (const auto& [chosen, under] : hovered) EXPECT_EQ(chosen, under);
}

// The items not selected, and the engine's mark, read at 3:1 or more on the white.
TEST_F(MainMenuTest, TheOtherItemsAndTheMarksReachThreeToOneOnWhite) {
    if (!std::filesystem::exists(makePath("data\\gfx\\plopq.bmp"))) {
        GTEST_SKIP() << "needs the generated menu pictures";
    }
    struct Region {
        const char* name;
        int x, y, width, height;
    };
    const Region regions[] = {{"Options", 344, 488, 112, 27},
                              {"Quit", 344, 516, 112, 30},
                              {"Replays", 344, 548, 112, 27}};
    std::vector<double> contrasts;
    ScreenScript script([&](int frame, ScreenScript::Input& input) {
        const int m = menuFrame(frame);
        if (m == 15) {
            for (const Region& r : regions)
                contrasts.push_back(darkestContrast(r.x, r.y, r.width, r.height));
            contrasts.push_back(darkestContrast(0, 540, 120, 60));
        }
        if (m == 16) ScreenScript::hold(input, {usb::kReturn});
    });
    runMainMenu();
    ASSERT_EQ(contrasts.size(), 4u);
    for (const double contrast : contrasts) EXPECT_GE(contrast, 3.0);
}

} // namespace
