#pragma once
// The program's command line, in the usual long-option form. What it asks for holds for this
// run only; the settings file stays as it is.
#include <optional>
#include <string>

struct ProgramOptions {
    std::optional<bool> windowed; // --window, --fullscreen (and --desktop)
    bool desktop = false;         // full screen on the desktop's own resolution
    int scale = 0;                // the window's whole multiple of the frame; 0: as it fits
    bool integer = false;         // whole multiples only
    bool smooth = false;
    bool noVsync = false;
    bool play = false;      // skip the start-up dialog and use the choices it saved
    bool challenge = false; // the first game started is this week's challenge
    std::string replay;     // watch this replay instead of playing
};

enum class CommandLineAction { run, help, version, error };

struct CommandLine {
    CommandLineAction action = CommandLineAction::run;
    ProgramOptions options;
    std::string error; // one line naming the option or value at fault
};

inline constexpr int kLargestScale = 8;

// Reads argv[1..argc-1]; the first fault ends the reading.
CommandLine readCommandLine(int argc, const char* const* argv);
// The one line of usage that follows a fault, and the whole text --help prints.
const char* usageLine();
std::string usageText();
