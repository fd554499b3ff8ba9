/*
 * Turns the command line into AutoplayOptions, runs the autoplay once and reports through the exit
 * code. Arguments are read left to right and the first bad one ends the program before anything is
 * played. The result goes to standard output and messages to standard error, so the output can be
 * piped on its own.
 */
#include "engine/system/Paths.h"
#include "engine/system/ReadNumber.h"
#include "tools/autoplay/Autoplay.h"

#include <iostream>
#include <string>

namespace {

// The defaults in parentheses are only text: main sets none of them, they come from
// AutoplayOptions, and the accepted ranges stand in the parsing below. A change to either has to
// be repeated here.
constexpr const char* kUsage =
    "usage: oru-vek-autoplay [--scene S] [--difficulty D] [--skill K] [--seed N]\n"
    "                        [--levels L] [--max-frames F] [--sound FILE]\n"
    "                        [--mute music|effects] [--record FILE] [--challenge SEED]\n"
    "                        [--test-keys]\n"
    "Plays a level list of the data folder beside the program with a pilot, without a\n"
    "window, and prints a line per level (frames, energy lost, lives lost, kills, score)\n"
    "and then \"finished\" or \"not finished\".\n"
    "  --scene S        1 or 2 (1)\n"
    "  --difficulty D   1 eagle, 2 tiger, 3 dragon (1)\n"
    "  --skill K        1 easy, 2 normal, 3 hard (2)\n"
    "  --seed N         the random seed (1)\n"
    "  --levels L       stop after the first L levels (0: the whole list)\n"
    "  --max-frames F   give up after F frames (3000000)\n"
    "  --sound FILE     write the game's sound to FILE: raw 16-bit stereo at 44100 Hz, at\n"
    "                   the default volumes, mixed in step with the frames\n"
    "  --mute M         leave the music or the effects out of that sound\n"
    "  --record FILE    write the run as a replay to FILE\n"
    "  --challenge SEED record it as the weekly challenge of SEED: every level's seed\n"
    "                   follows from it\n"
    "  --test-keys      hold the energy test keys (left Shift and keypad +) for 40 frames\n"
    "                   from frame 100: a game the test keys changed\n"
    "Exit code: 0 finished, 1 not finished (or the sound file not written), 2 a usage\n"
    "error.\n";

} // namespace

int main(int argc, char** argv) {
    AutoplayOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Answers as soon as it is reached, so later arguments go unchecked, while a bad one
        // before it still exits with 2.
        if (arg == "--help" || arg == "-h") {
            std::cout << kUsage;
            return 0;
        }
        long value = 0;
        const bool hasValue = i + 1 < argc;
        // Steps i onto the value only when there is one, so the loop's own ++i then moves to the
        // next option. On failure the branches still store a value, which does no harm because
        // main returns before using the options.
        auto number = [&](long low, long high) {
            return hasValue && readNumber(argv[++i], low, high, value);
        };
        // Stays false for an unknown option, which therefore ends in the same message as a bad
        // value.
        bool ok = false;
        if (arg == "--scene") {
            ok = number(1, 2);
            options.scene = static_cast<int>(value);
        } else if (arg == "--difficulty") {
            ok = number(1, 3);
            options.difficulty = static_cast<int>(value);
        } else if (arg == "--skill") {
            ok = number(1, 3);
            options.skill = static_cast<int>(value);
        } else if (arg == "--seed") {
            // The upper bound is the largest 32-bit unsigned number, so the cast below loses
            // nothing.
            ok = number(0, 4294967295L);
            options.seed = static_cast<std::uint32_t>(value);
        } else if (arg == "--levels") {
            ok = number(0, 1000);
            options.levels = static_cast<int>(value);
        } else if (arg == "--sound") {
            ok = hasValue;
            if (ok) options.soundFile = argv[++i];
        } else if (arg == "--mute") {
            const std::string what = hasValue ? argv[++i] : "";
            ok = what == "music" || what == "effects";
            options.mute =
                what == "music" ? AutoplayOptions::Mute::music : AutoplayOptions::Mute::effects;
        } else if (arg == "--record") {
            // hasValue has to come first: it keeps argv[i + 1] from being read past the last
            // argument.
            ok = hasValue && argv[i + 1][0] != '\0';
            if (ok) options.record = argv[++i];
        } else if (arg == "--challenge") {
            ok = number(0, 4294967295L);
            options.challenge = static_cast<std::uint32_t>(value);
        } else if (arg == "--test-keys") {
            ok = true;
            options.testKeys = true;
        } else if (arg == "--max-frames") {
            ok = number(1, 1000000000L);
            options.maxFrames = value;
        }
        if (!ok) {
            std::cerr << "oru-vek-autoplay: bad argument " << arg << "\n" << kUsage;
            return 2;
        }
    }
    findExecutableFolder();
    const AutoplayResult result = runAutoplay(options, std::cerr);
    printResult(result, std::cout);
    if (result.soundFailed)
        std::cerr << "oru-vek-autoplay: cannot write " << options.soundFile << "\n";
    return result.finished && !result.soundFailed ? 0 : 1;
}
