/*
 * Keeps track of the innermost running screen and counts visits and frames for each. The linker
 * routes a screen's entry call to its wrapper, which holds a ScreenMark while the game's own
 * function runs. Marks nest like the calls do, so leaving a screen brings back the one beneath it.
 * The frame counter charges whichever screen is current at that moment.
 */
#include "tools/monkey/ScreenWatch.h"

#include <array>
#include <atomic>

class PlayerShip;

namespace {

// Read by the watchdog's thread as well.
std::atomic<Screen> current{Screen::none};
// Both arrays are indexed by the Screen value. They are plain longs because the watchdog's thread
// reads only the current screen, not these counts.
std::array<long, kScreenCount> frames{};
std::array<long, kScreenCount> visits{};

// Marks a screen for as long as its entry function runs.
class ScreenMark {
public:
    // The exchange stores the new screen and hands back the one it covers. Pausing during play
    // keeps play in outer_, and the destructor restores it; that return is not counted as another
    // visit.
    explicit ScreenMark(Screen screen) : outer_(current.exchange(screen)) {
        visits[static_cast<int>(screen)] += 1;
    }
    ~ScreenMark() { current = outer_; }
    ScreenMark(const ScreenMark&) = delete;
    ScreenMark& operator=(const ScreenMark&) = delete;

private:
    Screen outer_;
};

} // namespace

const char* screenName(Screen screen) {
    // The order must follow the Screen enum, as the value is the index: Screen::options is 4,
    // "options screen".
    constexpr std::array<const char*, kScreenCount> names = {
        "none",         "start-up dialog", "driver page",
        "main menu",    "options screen",  "difficulty screen",
        "play",         "pause screen",    "continue screen",
        "ending screen"};
    return names[static_cast<int>(screen)];
}

Screen currentScreen() {
    return current;
}

long framesOn(Screen screen) {
    return frames[static_cast<int>(screen)];
}

long visitsOf(Screen screen) {
    return visits[static_cast<int>(screen)];
}

void countFrame() {
    frames[static_cast<int>(current.load())] += 1;
}

// The linker sends the game's calls of these functions here (--wrap), and __real_ names the
// game's own. The names are the functions' mangled names.
extern "C" {
// C linkage keeps these names from being mangled a second time. It also means the linker compares
// no types, so each return type and parameter list must be kept equal to the game's by hand.
bool __real__Z16runStartupDialogv();
bool __real__Z14showDriverPagev();
void __real__Z11runMainMenuv();
void __real__Z10runOptionsv();
bool __real__Z16chooseDifficultyv();
void __real__Z8playGamei(int difficulty);
void __real__Z9pauseGamev();
void __real__Z10showEndingv();
// A member function takes its object as a hidden first argument, written out here as ship.
bool __real__ZN10PlayerShip17runContinueScreenEv(PlayerShip* ship);

bool __wrap__Z16runStartupDialogv() {
    ScreenMark mark(Screen::dialog);
    // The mark is destroyed only after the call has returned, so the whole screen runs under it.
    return __real__Z16runStartupDialogv();
}
bool __wrap__Z14showDriverPagev() {
    ScreenMark mark(Screen::driverPage);
    return __real__Z14showDriverPagev();
}
void __wrap__Z11runMainMenuv() {
    ScreenMark mark(Screen::menu);
    __real__Z11runMainMenuv();
}
void __wrap__Z10runOptionsv() {
    ScreenMark mark(Screen::options);
    __real__Z10runOptionsv();
}
bool __wrap__Z16chooseDifficultyv() {
    ScreenMark mark(Screen::difficulty);
    return __real__Z16chooseDifficultyv();
}
void __wrap__Z8playGamei(int difficulty) {
    ScreenMark mark(Screen::play);
    __real__Z8playGamei(difficulty);
}
void __wrap__Z9pauseGamev() {
    ScreenMark mark(Screen::pause);
    __real__Z9pauseGamev();
}
void __wrap__Z10showEndingv() {
    ScreenMark mark(Screen::ending);
    __real__Z10showEndingv();
}
bool __wrap__ZN10PlayerShip17runContinueScreenEv(PlayerShip* ship) {
    ScreenMark mark(Screen::continueScreen);
    return __real__ZN10PlayerShip17runContinueScreenEv(ship);
}
}
