#pragma once
// The whole program, start-up dialog to shutdown, run again and again with random input
// until the frames are used up, on the headless back end or in a real window.
#include "tools/monkey/ScreenWatch.h"

#include <cstdint>
#include <ostream>

struct MonkeyOptions {
    std::uint32_t seed = 1;
    long frames = 100'000;
    // No random presses: straight into the play of list `calmList` (1..6: scene 1 eagle,
    // tiger, dragon, then scene 2's; see Director::setCalm).
    bool calm = false;
    int calmList = 1;
    // A real window (SDL and OpenGL) instead of the headless back end.
    bool display = false;
    // The watchdog's patience, in seconds without a frame.
    int hangSeconds = 60;
    // Frames on one screen, without a new level, after which the run counts as stuck.
    long stuckFrames = 40'000;
    // A quit request at a chosen moment, which ends the last program run: at frame
    // `quitAtFrame` (0: never), or at the `quitAfter`-th frame flipped on `quitOn`.
    long quitAtFrame = 0;
    Screen quitOn = Screen::none;
    long quitAfter = 0;
    // SIGTERM to itself, or the window closed.
    bool quitBySignal = true;
};

// Exit codes besides 0: a finding (stuck, a broken preferences file), and the watchdog's.
inline constexpr int kMonkeyFinding = 1;

// Runs the monkey on the program folder noted before; the report goes to `out`.
int runMonkey(const MonkeyOptions& options, std::ostream& out);
