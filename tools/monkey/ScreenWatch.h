#pragma once
// Which screen of the game is running: the monkey's link puts a wrapper around each screen's
// entry function (see CMakeLists.txt), so the game itself needs no marks of its own.

enum class Screen {
    none,
    dialog,
    driverPage,
    menu,
    options,
    difficulty,
    play,
    pause,
    continueScreen,
    ending,
};
inline constexpr int kScreenCount = static_cast<int>(Screen::ending) + 1;

const char* screenName(Screen screen);
// The innermost screen running now (none outside the program).
Screen currentScreen();
// Frames flipped on each screen so far, and how often each was entered.
long framesOn(Screen screen);
long visitsOf(Screen screen);
// Counts one frame for the current screen.
void countFrame();
