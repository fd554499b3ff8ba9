/*
 * Turns the current screen into scripted input: for a flipped frame the random hands write their
 * presses first, then the screen's own method adds, replaces or takes back keys and clicks to
 * follow a plan. enter() draws that plan when a screen's visit count changes, and the screen
 * methods carry it out by comparing framesHere_ with planned frame numbers. aim_ ties the screens
 * together: it is chosen on the menu, clicked in on the options and difficulty screens, and
 * compared with the preferences before a game starts. The start-up dialog has a separate plan, a
 * stack used up turn by turn.
 */
#include "tools/monkey/Director.h"

#include "game/app/AppState.h"
#include "game/app/GameState.h"

#include <algorithm>
#include <array>
#include <limits>

namespace seams = platform::seams;

namespace {

// USB usages the director presses on purpose.
constexpr std::uint16_t kDown = 81;
constexpr std::uint16_t kReturn = 40;
constexpr std::uint16_t kEscape = 41;
constexpr std::uint16_t kSpace = 44;
constexpr std::uint16_t kP = 19;
constexpr std::uint16_t kL = 15;
constexpr std::uint16_t kN = 17;
constexpr std::uint16_t kZ = 29;
constexpr std::uint16_t kLeftCtrl = 224;
constexpr std::uint16_t kLeftShift = 225;
constexpr std::uint16_t kKeypadPlus = 87;

constexpr int kLists = 6;

// The key is down for this frame alone, because the hands rebuild keysHeld on the next one; a
// longer press needs a call in each of its frames.
void hold(seams::ScriptedInput& input, std::uint16_t key) {
    input.keysHeld.push_back(key);
}

// Removes all copies of a key, since two random presses of it, or a random and a planned one, put
// it in the list twice.
void drop(seams::ScriptedInput& input, std::initializer_list<std::uint16_t> keys) {
    std::erase_if(input.keysHeld, [&](std::uint16_t key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    });
}

void pointAt(seams::ScriptedInput& input, int x, int y) {
    input.mouseX = x;
    input.mouseY = y;
}

seams::DialogInput clickOn(const platform::DialogRect& area) {
    return {seams::DialogInput::Kind::click, area.x + area.width / 2, area.y + area.height / 2};
}

} // namespace

// Choices left over from a dialog that closed early must not reach the next one. With screen_ at
// none, framesHere_ starts again even if the new run opens on the screen where the last one ended.
void Director::startRun() {
    dialogPlan_.clear();
    screen_ = Screen::none;
}

// Goes through the six lists with one skill, then again with the next, so the cycle is 18 games
// long. With games_ at 8, list is 2, which gives scene 1, difficulty 3 and skill 2. A calm run
// keeps the aim it was given.
void Director::aimAtNextList() {
    if (calm_) return;
    const int list = games_ % kLists;
    aim_ = {list / 3 + 1, list % 3 + 1, (games_ / kLists) % 3 + 1};
    ++games_;
}

void Director::enter(Screen screen) {
    clicks_.clear();
    giveUp_ = false;
    switch (screen) {
    case Screen::menu:
        // Each game aims at the next list; now and then the program run ends instead.
        if (visitsOf(Screen::play) != playsAimed_) {
            // playsAimed_ starts at -1, so the first menu visit picks an aim. Later, coming back
            // from the options without having played keeps the aim, or the choices just made there
            // would be for the wrong game.
            playsAimed_ = visitsOf(Screen::play);
            aimAtNextList();
        }
        menuTarget_ = chance(1.0 / 6) ? 3 : 1;
        break;
    case Screen::options: {
        constexpr std::array<int, 3> skillX = {364, 457, 552};
        constexpr std::array<int, 2> sceneX = {393, 520};
        clicks_.push_back({skillX[static_cast<std::size_t>(aim_.skill - 1)], 380});
        clicks_.push_back({sceneX[static_cast<std::size_t>(aim_.scene - 1)], 495});
        if (chance(0.5)) clicks_.push_back({between(340, 560), 178});
        if (chance(0.5)) clicks_.push_back({between(340, 560), 240});
        if (chance(0.3)) clicks_.push_back({between(0, 799), between(0, 599)});
        clicks_.push_back({737, 550});
        // The choices may come in any order, but the final click stays out of the shuffle so that
        // it follows them. The extra random clicks can still upset a choice; menu() then finds the
        // preferences off the aim and heads for item 2 again.
        std::shuffle(clicks_.begin(), clicks_.end() - 1, random_);
        break;
    }
    case Screen::difficulty:
        giveUp_ = chance(0.08);
        actAt_ = between(12, 40);
        break;
    case Screen::play:
        playFrames_ = 0;
        level_ = 0;
        // Most games end by giving up after a while, so that a run goes through many lists;
        // the others go on to the ending or a lost game.
        gameFrames_ = chance(0.4) ? std::numeric_limits<int>::max() : between(6000, 20000);
        break;
    case Screen::pause:
        actAt_ = between(5, 300);
        break;
    case Screen::continueScreen:
        // A game past its frame allowance is not continued, whatever the draw says.
        giveUp_ = chance(0.3) || playFrames_ > gameFrames_;
        actAt_ = between(25, 400);
        break;
    case Screen::ending:
        actAt_ = between(110, 400);
        break;
    case Screen::driverPage:
        // The download button ends the program.
        giveUp_ = chance(0.03);
        break;
    default:
        break;
    }
}

void Director::frame(seams::ScriptedInput& input) {
    const Screen now = currentScreen();
    const auto index = static_cast<std::size_t>(now);
    // Raised again below, so framesHere_ is 1 on a screen's first frame.
    if (now != screen_) framesHere_ = 0;
    screen_ = now;
    if (visitsOf(now) != seenVisits_[index]) {
        seenVisits_[index] = visitsOf(now);
        enter(now);
    }
    ++framesHere_;
    const bool menus = now == Screen::menu || now == Screen::options || now == Screen::difficulty;
    // The hands must come first: they clear and refill the keys and buttons, which would wipe out
    // anything the plan had pressed before.
    hands_.frame(input, calm_ ? 0 : menus ? 0.02 : 0.05);
    switch (now) {
    case Screen::menu:
        menu(input);
        break;
    case Screen::options:
        options(input);
        break;
    case Screen::difficulty:
        difficulty(input);
        break;
    case Screen::play:
        play(input);
        break;
    case Screen::pause:
        tapAfter(input, kP);
        break;
    case Screen::continueScreen:
        if (giveUp_) {
            // Giving up means leaving these inputs alone, so random presses of them are taken
            // back.
            drop(input, {kSpace, kZ, kLeftCtrl});
            input.mouseButton = false;
            input.joystickButtons = 0;
        } else {
            tapAfter(input, kSpace);
        }
        break;
    case Screen::ending:
        tapAfter(input, kSpace);
        break;
    default:
        break;
    }
}

void Director::wait(seams::ScriptedInput& input) {
    // Must come before the click below, as it also releases the mouse button.
    hands_.letGo(input);
    if (currentScreen() == Screen::driverPage) {
        pointAt(input, giveUp_ ? 570 : 400, 420);
        input.mouseButton = true;
    }
}

// Holds the key for two frames and then leaves it: with actAt_ at 12, frames 12 and 13 of the
// screen. The tap is not repeated if the screen stays.
void Director::tapAfter(seams::ScriptedInput& input, std::uint16_t key) {
    if (framesHere_ == actAt_ || framesHere_ == actAt_ + 1) hold(input, key);
}

// Starting a game turns into a trip to item 2 while scene or skill differs from the aim. Down is
// held one frame in four, so the presses stay separate. On the right item, Return is held on
// frames 31, 36, 37, 42, 43 and so on until the screen changes.
void Director::menu(seams::ScriptedInput& input) {
    const Preferences& preferences = theApp.preferences;
    int target = menuTarget_;
    if (target == 1 && (preferences.scene != aim_.scene || preferences.skill != aim_.skill)) {
        target = 2;
    }
    if (theApp.menuItem != target) {
        if (framesHere_ % 4 == 0) hold(input, kDown);
    } else if (framesHere_ > 30 && framesHere_ % 6 < 2) {
        hold(input, kReturn);
    }
}

void Director::options(seams::ScriptedInput& input) {
    // Eight frames a click, after the fade-in: point, press for three frames, let go.
    constexpr int kStart = 12;
    constexpr int kFramesPerClick = 8;
    const int step = (framesHere_ - kStart) / kFramesPerClick;
    // The first test is needed because integer division rounds towards zero: frame 5 gives -7 / 8,
    // which is step 0, and would start the first click too early.
    if (framesHere_ < kStart || step >= static_cast<int>(clicks_.size())) return;
    const Click& click = clicks_[static_cast<std::size_t>(step)];
    const int phase = (framesHere_ - kStart) % kFramesPerClick;
    pointAt(input, click.x, click.y);
    // The first click points from frame 12 and presses on frames 16 to 18; the second presses on
    // 24 to 26.
    input.mouseButton = phase >= 4 && phase < 7;
}

void Director::difficulty(seams::ScriptedInput& input) {
    if (giveUp_) {
        tapAfter(input, kEscape);
        return;
    }
    constexpr std::array<int, 3> columnX = {100, 400, 700};
    if (framesHere_ >= actAt_)
        pointAt(input, columnX[static_cast<std::size_t>(aim_.difficulty - 1)], 300);
    // Set on every frame that gets here, so a random click cannot pick another column. With actAt_
    // at 20 the pointer is in place from frame 20 and the button is down on 22 and 23.
    input.mouseButton = framesHere_ == actAt_ + 2 || framesHere_ == actAt_ + 3;
}

void Director::play(seams::ScriptedInput& input) {
    ++playFrames_;
    // Giving up, pausing and skipping come from the plan only, at their own rates.
    drop(input, {kEscape, kP, kL, kN});
    if (game.levelNumber != level_) {
        level_ = game.levelNumber;
        // -1 never equals playFrames_, so such a level is played without a planned skip.
        skipAt_ = chance(0.85) ? playFrames_ + between(100, 900) : -1;
    }
    if (playFrames_ % 60 == 0) {
        steerX_ = between(40, 760);
        steerY_ = between(250, 580);
    }
    // Moves at most 8 pixels a frame on each axis and settles exactly: 3 pixels away moves 3. A
    // target 720 pixels off is not reached in the 60 frames before the next one is drawn.
    input.mouseX += std::clamp(steerX_ - input.mouseX, -8, 8);
    input.mouseY += std::clamp(steerY_ - input.mouseY, -8, 8);
    // Fire is released for the first 40 of every 200 frames and held for the other 160.
    if ((playFrames_ / 40) % 5 != 0) hold(input, kSpace);
    if (chance(1.0 / 3000)) hold(input, kP);
    if (chance(1.0 / 8000) || (playFrames_ > gameFrames_ && playFrames_ % 200 == 0)) {
        hold(input, kEscape);
    }
    // A big alien still flying holds the level, so a skip is tried again later.
    if (playFrames_ == skipAt_) {
        hold(input, kL);
        hold(input, kN);
        // If the level does change first, the check above replaces this retry with a new draw for
        // the new level.
        skipAt_ = playFrames_ + between(60, 600);
        bossLevel_ = level_;
    }
    // Against such an alien the game's energy test keys (left Shift with keypad plus) give
    // the ship full power now and then.
    if (bossLevel_ == level_ && playFrames_ % 200 < 40) {
        // This is the same 40-frame window in which fire is released above; the drop also takes
        // away a Space held by the hands.
        drop(input, {kSpace});
        hold(input, kLeftShift);
        hold(input, kKeypadPlus);
    }
}

// An empty plan is refilled, so a dialog still open after its last choice gets a new one.
// planDialog always puts in at least one entry, which back() relies on.
seams::DialogInput Director::dialogTurn(const platform::DialogDescription& dialog) {
    if (dialogPlan_.empty()) planDialog(dialog);
    const seams::DialogInput next = dialogPlan_.back();
    dialogPlan_.pop_back();
    return next;
}

void Director::planDialog(const platform::DialogDescription& dialog) {
    using Kind = seams::DialogInput::Kind;
    // Built backwards: the last choice first.
    const int last = calm_ ? 0 : between(0, 99);
    if (last < 88) {
        dialogPlan_.push_back({Kind::returnKey});
    } else if (last < 94) {
        dialogPlan_.push_back(clickOn(dialog.buttons[dialog.defaultButton].area));
    } else if (last < 96) {
        dialogPlan_.push_back({Kind::escapeKey});
    } else if (last < 98) {
        dialogPlan_.push_back({Kind::close});
    } else {
        dialogPlan_.push_back(clickOn(dialog.buttons[dialog.cancelButton].area));
    }
    // Pushed after the closing choice and therefore played before it.
    const int steps = calm_ ? 0 : between(0, 6);
    for (int i = 0; i < steps; ++i) {
        switch (between(0, 6)) {
        case 0:
        case 1:
            // The remainder keeps the index in range: with a single check box, both draws give box
            // 0.
            dialogPlan_.push_back(clickOn(
                dialog
                    .checkBoxes[static_cast<std::size_t>(between(0, 1)) % dialog.checkBoxes.size()]
                    .area));
            break;
        case 2:
            dialogPlan_.push_back({Kind::tabKey});
            break;
        case 3:
            dialogPlan_.push_back({Kind::backTabKey});
            break;
        case 4:
            dialogPlan_.push_back({Kind::spaceKey});
            break;
        case 5:
            dialogPlan_.push_back(
                {Kind::click, between(0, dialog.width - 1), between(0, dialog.height - 1)});
            break;
        default:
            // Help opens the help page and keeps the dialog open; a button that does not
            // close the dialog is the help button.
            for (const platform::DialogButton& button : dialog.buttons) {
                if (!button.closes && chance(0.3)) dialogPlan_.push_back(clickOn(button.area));
            }
            break;
        }
    }
}
