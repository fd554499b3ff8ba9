/*
 * Turns the command line into MonkeyOptions and starts either the random run or the save storm.
 * Arguments are read from left to right, and an option that takes a value also consumes the next
 * argument. The first bad argument ends the program with code 2 before anything has started. When
 * an option is repeated, the last value holds.
 */
#include "engine/system/Paths.h"
#include "engine/system/ReadNumber.h"
#include "tools/monkey/Monkey.h"
#include "tools/monkey/SaveStorm.h"

#include <array>
#include <iostream>
#include <string>

namespace {

constexpr const char* kUsage =
    "usage: oru-vek-monkey [--seed S] [--frames N] [--calm [--list L]] [--display]\n"
    "                      [--hang-seconds H]\n"
    "                      [--quit-at-frame F | --quit-on SCREEN --quit-after K]\n"
    "                      [--quit-by term|close]\n"
    "       oru-vek-monkey --save-storm [--saves N]\n"
    "Runs the whole game, start-up dialog included, on the data folder beside the program,\n"
    "again and again with random keys, mouse and gamepad, until N frames have been flipped;\n"
    "then reports the screens and level lists it went through.\n"
    "  --seed S          the random seed (1)\n"
    "  --frames N        frames in all (100000)\n"
    "  --calm            no random presses: straight into the play of one list,\n"
    "  --list L          list L: 1..3 scene 1 eagle, tiger, dragon; 4..6 scene 2's (1)\n"
    "  --display         a real window instead of the headless back end\n"
    "  --hang-seconds H  the watchdog's patience without a frame (60)\n"
    "  --quit-at-frame F ask to quit at frame F and end there\n"
    "  --quit-on SCREEN  ask to quit at the K-th frame flipped on SCREEN: dialog, driver,\n"
    "                    menu, options, difficulty, play, pause, continue, ending\n"
    "  --quit-by HOW     term: SIGTERM to itself (the default); close: the window closed\n"
    "  --save-storm      only save the preferences, N times or until killed\n"
    "Exit code: 0 clean, 1 a finding, 2 a usage error, 3 a hang.\n";

// Finds the screen whose place in the table matches the word: "driver" is at 2, which is
// Screen::driverPage. The table must therefore keep the order of the enum. On false, out is left
// as it was.
bool readScreen(const std::string& word, Screen& out) {
    constexpr std::array<const char*, kScreenCount> words = {
        "",           "dialog", "driver", "menu",     "options",
        "difficulty", "play",   "pause",  "continue", "ending"};
    // Starts at 1 so that an empty word cannot select Screen::none.
    for (int s = 1; s < kScreenCount; ++s) {
        if (word == words[static_cast<std::size_t>(s)]) {
            out = static_cast<Screen>(s);
            return true;
        }
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    MonkeyOptions options;
    bool storm = false;
    long saves = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Help ends the program at once, but a bad argument before it has already returned 2.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        // Only a look ahead: i moves when an option really takes the value, so switches such as
        // --calm leave the next argument alone.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        // Checks that a value is there before stepping onto it. For "--frames 500" at i = 1 it
        // reads argv[2] and leaves i at 2, and the loop goes on at 3. A missing value gives false
        // without moving i.
        auto numberIn = [&](long low, long high) {
            return value && readNumber(argv[++i], low, high, number);
        };
        bool ok = true;
        if (arg == "--seed") {
            ok = numberIn(0, 4294967295L);
            // The upper limit above is the largest 32-bit unsigned value, so the cast loses
            // nothing. After a failed read the stored number does not matter, as the program
            // returns 2 below.
            options.seed = static_cast<std::uint32_t>(number);
        } else if (arg == "--frames") {
            ok = numberIn(1, 1'000'000'000L);
            options.frames = number;
        } else if (arg == "--hang-seconds") {
            ok = numberIn(1, 3600);
            options.hangSeconds = static_cast<int>(number);
        } else if (arg == "--quit-at-frame") {
            ok = numberIn(1, 1'000'000'000L);
            options.quitAtFrame = number;
        } else if (arg == "--quit-after") {
            ok = numberIn(0, 1'000'000'000L);
            options.quitAfter = number;
        } else if (arg == "--saves") {
            // Zero is allowed here because it means saving until killed. The number is used only
            // together with --save-storm.
            ok = numberIn(0, 1'000'000'000L);
            saves = number;
        } else if (arg == "--quit-on") {
            ok = value && readScreen(argv[++i], options.quitOn);
        } else if (arg == "--quit-by") {
            const std::string how = value ? argv[++i] : "";
            // A missing value leaves how empty, which matches neither word and so is refused.
            ok = how == "term" || how == "close";
            options.quitBySignal = how == "term";
        } else if (arg == "--calm") {
            options.calm = true;
        } else if (arg == "--list") {
            ok = numberIn(1, 6);
            options.calmList = static_cast<int>(number);
        } else if (arg == "--display") {
            options.display = true;
        } else if (arg == "--save-storm") {
            storm = true;
        } else {
            ok = false;
        }
        // One exit for every failure; arg still holds the option's name even when i has moved on
        // to its value.
        if (!ok) {
            std::cerr << "oru-vek-monkey: bad argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    // Tested after the loop, so --saves may stand before or after --save-storm. The folder must be
    // found first, because the storm loads and saves the preferences there. The other options have
    // no effect on this path.
    if (storm) {
        findExecutableFolder();
        return runSaveStorm(saves);
    }
    return runMonkey(options, std::cout);
}
