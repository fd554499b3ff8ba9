/*
 * Drives the startup dialog turn by turn from scripted input and checks what it showed, what it
 * returned and what it left in theApp.settings and in two files under data/. DialogScript installs
 * itself as the source of input, so it has to exist before runStartupDialog is called. Each turn
 * it records the description it is given and hands back the next step, so entry n of the record is
 * the dialog before step n takes effect. The last test goes without the script and feeds runDialog
 * from a virtual pad instead.
 */
#include "game/app/StartupDialog.h"

#include "engine/platform/TestSeams.h"
#include "engine/platform/dialog/DialogSeams.h"
#include "engine/platform/video/Window.h"
#include "game/app/AppState.h"
#include "tests/game/app/ProgramFolder.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using platform::DialogDescription;
using Input = platform::seams::DialogInput;
using Kind = Input::Kind;

// Plays the dialog a list of steps and notes what it showed at each turn.
struct DialogScript {
    struct Step {
        Kind kind;
        std::string control; // the label clicked; none: the point below
        // For a click without a label, x and y are the point; for Kind::key and Kind::padButton, x
        // carries the key or button number.
        int x = 0;
        int y = 0;
    };
    std::deque<Step> steps;
    std::vector<DialogDescription> seen;

    explicit DialogScript(std::deque<Step> script) : steps(std::move(script)) {
        platform::seams::setDialogScript([this](const DialogDescription& dialog) {
            seen.push_back(dialog);
            // A script that has run out answers Escape, so a dialog still open after its last step
            // ends as a quit instead of waiting for ever.
            if (steps.empty()) return Input{Kind::escapeKey};
            // A copy, because pop_front destroys the element that front() refers to.
            const Step step = steps.front();
            steps.pop_front();
            if (step.kind != Kind::click) return Input{step.kind, step.x, step.y};
            return step.control.empty() ? Input{Kind::click, step.x, step.y}
                                        : click(dialog, step.control);
        });
    }
    // The callback holds this object's address, so it has to be taken out before the object goes.
    ~DialogScript() { platform::seams::setDialogScript(nullptr); }

    static Input click(const DialogDescription& dialog, const std::string& label) {
        auto centre = [](const platform::DialogRect& r) {
            // The middle in whole pixels: a box at 10, 30 of 80 by 15 is clicked at 50, 37.
            return Input{Kind::click, r.x + r.width / 2, r.y + r.height / 2};
        };
        // Labels are looked up in the description of the current turn, check boxes before buttons,
        // so a click follows the layout without fixed coordinates.
        for (const auto& box : dialog.checkBoxes) {
            if (box.label == label) return centre(box.area);
        }
        for (const auto& button : dialog.buttons) {
            if (button.label == label) return centre(button.area);
        }
        // Marks the test as failed but lets it run on, since a fatal assertion cannot be used in a
        // function that returns a value.
        ADD_FAILURE() << "no control " << label;
        return {};
    }
    bool checked(std::size_t turn, const std::string& label) const {
        // Turns count from 0. A turn the dialog never reached makes at() throw, which GoogleTest
        // reports as a failure.
        for (const auto& box : seen.at(turn).checkBoxes) {
            if (box.label == label) return box.checked;
        }
        ADD_FAILURE() << "no check box " << label;
        return false;
    }
};

std::vector<unsigned char> byte(unsigned char value) {
    return {value};
}

TEST(StartupDialog, ShowsItsCaptionControlsAndStartsUncheckedWithoutFiles) {
    ProgramFolder folder;
    DialogScript script({{Kind::returnKey, ""}});
    EXPECT_TRUE(runStartupDialog());
    // Fatal, because the next line takes the first entry.
    ASSERT_EQ(script.seen.size(), 1u);
    const DialogDescription& dialog = script.seen[0];
    EXPECT_EQ(dialog.caption, "Welcome to Oru-Vek !");
    std::vector<std::string> labels;
    for (const auto& button : dialog.buttons) labels.push_back(button.label);
    EXPECT_EQ(labels, (std::vector<std::string>{"Play", "Quit", "Help"}));
    EXPECT_FALSE(script.checked(0, "Play Full Screen"));
    EXPECT_FALSE(script.checked(0, "Use gamepad"));
    // The file holds the windowed flag, the opposite of the check box: unchecked "Play Full
    // Screen" is stored as 1.
    EXPECT_EQ(folder.read("data/fullscreen.stt"), byte(1));
    EXPECT_EQ(folder.read("data/gamepad.stt"), byte(0));
    EXPECT_EQ(theApp.settings.windowed, 1);
}

TEST(StartupDialog, PlayStoresTheCheckBoxesAsTheSettings) {
    ProgramFolder folder;
    DialogScript script(
        {{Kind::click, "Play Full Screen"}, {Kind::click, "Use gamepad"}, {Kind::click, "Play"}});
    EXPECT_TRUE(runStartupDialog());
    // Turn 2 is the dialog as it stood when Play was about to be clicked, after both boxes had
    // been clicked.
    EXPECT_TRUE(script.checked(2, "Play Full Screen"));
    EXPECT_TRUE(script.checked(2, "Use gamepad"));
    EXPECT_EQ(theApp.settings.windowed, 0);
    EXPECT_EQ(theApp.settings.gamepad, 1);
    EXPECT_EQ(folder.read("data/fullscreen.stt"), byte(0));
    EXPECT_EQ(folder.read("data/gamepad.stt"), byte(1));
}

TEST(StartupDialog, QuitEscapeAndClosingWriteBackTheSettingsAsRead) {
    // The label "Quit" matters to the click alone; the other two endings ignore it.
    for (const Kind ending : {Kind::click, Kind::escapeKey, Kind::close}) {
        ProgramFolder folder;
        // 0 means not windowed, so the full screen box is expected to start checked.
        folder.write("data/fullscreen.stt", byte(0));
        folder.write("data/gamepad.stt", byte(1));
        DialogScript script(
            {{Kind::click, "Play Full Screen"}, {Kind::click, "Use gamepad"}, {ending, "Quit"}});
        EXPECT_FALSE(runStartupDialog());
        EXPECT_TRUE(script.checked(0, "Play Full Screen"));
        EXPECT_TRUE(script.checked(0, "Use gamepad"));
        // The two clicks did clear the boxes, so the unchanged files below show that the edits
        // were dropped and not that they never happened.
        EXPECT_FALSE(script.checked(2, "Play Full Screen"));
        EXPECT_EQ(folder.read("data/fullscreen.stt"), byte(0));
        EXPECT_EQ(folder.read("data/gamepad.stt"), byte(1));
    }
}

TEST(StartupDialog, HelpLeavesTheDialogOpen) {
    ProgramFolder folder;
    DialogScript script({{Kind::click, "Help"}, {Kind::click, "Play"}});
    EXPECT_TRUE(runStartupDialog());
    // One turn for Help and one for Play; had Help closed the dialog, there would be a single
    // entry.
    EXPECT_EQ(script.seen.size(), 2u);
}

TEST(StartupDialog, TabAndSpaceWorkEveryControlFromTheKeyboard) {
    ProgramFolder folder;
    // The focus starts on "Play Full Screen"; the tab order is the check boxes, then Play,
    // Quit and Help, wrapping both ways.
    DialogScript script({{Kind::spaceKey, ""},
                         {Kind::backTabKey, ""},
                         {Kind::tabKey, ""},
                         {Kind::tabKey, ""},
                         {Kind::spaceKey, ""},
                         {Kind::tabKey, ""},
                         {Kind::spaceKey, ""}});
    // Space ticks full screen, back-tab wraps to Help and Tab returns. The next Tab and Space tick
    // the gamepad box, and the last pair moves to Play and presses it.
    EXPECT_TRUE(runStartupDialog());
    EXPECT_EQ(script.seen.size(), 7u);
    EXPECT_EQ(theApp.settings.windowed, 0);
    EXPECT_EQ(theApp.settings.gamepad, 1);
}

TEST(StartupDialog, AClickBesideEveryControlChangesNothing) {
    ProgramFolder folder;
    // The test relies on no control covering the point 2, 2.
    DialogScript script({{Kind::click, "", 2, 2}, {Kind::returnKey, ""}});
    EXPECT_TRUE(runStartupDialog());
    ASSERT_EQ(script.seen.size(), 2u);
    EXPECT_FALSE(script.checked(1, "Play Full Screen"));
    EXPECT_FALSE(script.checked(1, "Use gamepad"));
}

// The arrows move the focus as Tab does; the pad's d-pad moves it, A works the control, Start
// plays and Back quits.
TEST(StartupDialog, ArrowsAloneAndThePadAloneWorkEveryControl) {
    constexpr int kDown = 81, kUp = 82, kSpace = 44, kRight = 79;
    constexpr int kA = 0, kBack = 4, kStart = 6, kPadUp = 11, kPadDown = 12, kPadRight = 14;
    struct Case {
        const char* name;
        std::deque<DialogScript::Step> steps;
        bool plays;
        std::uint8_t windowed;
        std::uint8_t gamepad;
    };
    // In "keys round the end", Up wraps from the first box to Help and Down comes back, so Space
    // ticks full screen; two more Downs reach Play. In "pad Back", A ticks full screen, but
    // quitting leaves windowed at 1.
    const Case cases[] = {
        {"keys",
         {{Kind::key, "", kDown},
          {Kind::key, "", kSpace},
          {Kind::key, "", kRight},
          {Kind::key, "", kSpace}},
         true,
         1,
         1},
        {"keys round the end",
         {{Kind::key, "", kUp},
          {Kind::key, "", kDown},
          {Kind::key, "", kSpace},
          {Kind::key, "", kDown},
          {Kind::key, "", kDown},
          {Kind::key, "", kSpace}},
         true,
         0,
         0},
        {"pad",
         {{Kind::padButton, "", kPadDown},
          {Kind::padButton, "", kA},
          {Kind::padButton, "", kPadRight},
          {Kind::padButton, "", kA}},
         true,
         1,
         1},
        {"pad up and Start",
         {{Kind::padButton, "", kPadUp},
          {Kind::padButton, "", kPadDown},
          {Kind::padButton, "", kA},
          {Kind::padButton, "", kStart}},
         true,
         0,
         0},
        {"pad Back", {{Kind::padButton, "", kA}, {Kind::padButton, "", kBack}}, false, 1, 0},
    };
    for (const Case& c : cases) {
        ProgramFolder folder;
        // The settings are global, so the case before would otherwise leave its values for this
        // one.
        theApp.settings = {};
        DialogScript script(c.steps);
        EXPECT_EQ(runStartupDialog(), c.plays) << c.name;
        // Each step was used and no turn was added. For "pad Back" this tells Back from the
        // script's own Escape, which also returns false but only on a third turn.
        EXPECT_EQ(script.seen.size(), c.steps.size()) << c.name;
        EXPECT_EQ(theApp.settings.windowed, c.windowed) << c.name;
        EXPECT_EQ(theApp.settings.gamepad, c.gamepad) << c.name;
    }
}

TEST(StartupDialog, ALabelsWordsAreSetWithASingleSpace) {
    ProgramFolder folder;
    DialogScript script({{Kind::returnKey, ""}});
    runStartupDialog();
    ASSERT_FALSE(script.seen.empty());
    const auto& glyphs = script.seen[0].font.glyphs;
    // Gives 0 for a character the font lacks, which is why 'n' is checked before it serves as the
    // measure.
    const auto advance = [&](char c) {
        for (const auto& glyph : glyphs) {
            if (glyph.character == c) return glyph.advance;
        }
        return 0;
    };
    ASSERT_GT(advance('n'), 0);
    // Whole-number arithmetic: if 'n' advances 9 pixels, the space has to advance fewer than 6.
    EXPECT_LT(advance(' '), advance('n') * 2 / 3);
    EXPECT_GT(advance(' '), 1);
}

// A real pad's presses, through SDL's own events: the d-pad down to "Use gamepad", A ticks it,
// Start plays.
TEST(StartupDialog, ARealPadsEventsWorkTheDialog) {
    ProgramFolder folder;
    namespace seams = platform::seams;
    ASSERT_TRUE(platform::startVideo());
    ASSERT_EQ(seams::attachVirtualGamepad(), 0);
    constexpr int kA = 0, kStart = 6, kPadDown = 12;
    platform::DialogDescription dialog;
    dialog.caption = "pad";
    dialog.width = 200;
    dialog.height = 100;
    dialog.checkBoxes = {{"one", {10, 10, 80, 15}, false}, {"two", {10, 30, 80, 15}, false}};
    dialog.buttons = {{"Play", {10, 60, 60, 20}, true}, {"Quit", {80, 60, 60, 20}, true}};
    dialog.defaultButton = 0;
    dialog.cancelButton = 1;
    int turn = 0;
    // Called once a turn: each press held for two turns and let go for two.
    const auto script = [&] {
        const int presses[] = {kPadDown, kA, kStart};
        // Turns 0 to 3 belong to the d-pad, 4 to 7 to A and 8 to 11 to Start. Within each four the
        // button is down for the first two, and from turn 12 on the guard below keeps the index
        // inside the array.
        const int step = turn / 4;
        if (step < 3) seams::setVirtualJoystickButton(presses[step], turn % 4 < 2);
        // Turns true from the 201st call on; the check that turn stayed below 200 tells a dialog
        // ended by Start from one that ran on to this limit.
        return ++turn > 200;
    };
    // The result is the index of the button chosen, here Play.
    EXPECT_EQ(platform::runDialog(dialog, nullptr, script), 0u);
    seams::detachVirtualJoystick();
    EXPECT_FALSE(dialog.checkBoxes[0].checked);
    // A press held over two turns has to count once: taken twice, A would tick the box and clear
    // it again.
    EXPECT_TRUE(dialog.checkBoxes[1].checked);
    EXPECT_LT(turn, 200);
}

} // namespace
