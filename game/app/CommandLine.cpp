/*
 * Turns the program's arguments into a CommandLine holding options, an action or an error text;
 * nothing is printed here. Arguments are read from left to right, and the first fault, --help or
 * --version ends the reading. Plain switches go through readSwitch, while --scale and --replay
 * take a value from the same argument or the next one.
 */
#include "game/app/CommandLine.h"

#include "engine/system/ReadNumber.h"

#include <string_view>

namespace {

constexpr const char* kUsageLine = "Usage: oru-vek [OPTION]...\n";
constexpr const char* kOptions = R"(Fly, shoot and stay alive.

      --window        play in a window
      --fullscreen    play full screen
      --desktop       play full screen at the desktop's own resolution
      --scale N       open the window at N times 800 x 600 (1 to 8)
      --integer       enlarge the picture by whole multiples only
      --smooth        blend enlarged pixels instead of keeping them sharp
      --no-vsync      do not wait for the display's vertical retrace
      --replay FILE   watch a recorded game
      --play          skip the start-up window and use the choices it saved
      --challenge     make the first game started this week's challenge of the
                      score server the settings file names
      --help          show this help and end
      --version       show the version and end

These hold for this run only; the settings file is
$XDG_CONFIG_HOME/oru-vek/settings.ini (by default ~/.config/oru-vek/settings.ini).
)";

CommandLine fault(std::string line) {
    // Starts from a fresh result, so options read before the fault are dropped.
    CommandLine result;
    result.action = CommandLineAction::error;
    result.error = std::move(line);
    return result;
}

// A switch without a value; false when the name is not one.
bool readSwitch(std::string_view name, ProgramOptions& options) {
    // The window switches overwrite one another, so the last one given decides windowed: "--window
    // --fullscreen" ends full screen.
    if (name == "--window") {
        options.windowed = true;
    } else if (name == "--fullscreen") {
        options.windowed = false;
    } else if (name == "--desktop") {
        options.windowed = false;
        options.desktop = true;
    } else if (name == "--integer") {
        options.integer = true;
    } else if (name == "--smooth") {
        options.smooth = true;
    } else if (name == "--no-vsync") {
        options.noVsync = true;
    } else if (name == "--play") {
        options.play = true;
    } else if (name == "--challenge") {
        options.challenge = true;
    } else {
        return false;
    }
    return true;
}

} // namespace

const char* usageLine() {
    return kUsageLine;
}

std::string usageText() {
    return std::string(kUsageLine) + kOptions;
}

CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        // Both "--name value" and "--name=value" give an option its value.
        const std::size_t equals = argument.find('=');
        // Without an equals sign the position is npos and the name is the whole argument;
        // "--scale=3" gives "--scale".
        const std::string_view name = argument.substr(0, equals);
        const bool takesValue = name == "--scale" || name == "--replay";
        // Checked before the switches are looked up, so that "--window=1" is told about its value
        // instead of being called unknown.
        if (!takesValue && equals != std::string_view::npos && name.starts_with("--")) {
            return fault("option '" + std::string(name) + "' takes no value");
        }
        // Returns at once: "--help --bogus" shows the help, but "--bogus --help" is a fault.
        if (argument == "--help" || argument == "--version") {
            result.action =
                argument == "--help" ? CommandLineAction::help : CommandLineAction::version;
            return result;
        }
        if (readSwitch(argument, result.options)) continue;
        if (!takesValue) {
            if (argument.starts_with("-")) {
                return fault("unknown option '" + std::string(argument) + "'");
            }
            return fault("unexpected argument '" + std::string(argument) + "'");
        }
        std::string value;
        if (equals != std::string_view::npos) {
            // The cut is at the first equals sign, so "--replay=a=b" names the file "a=b".
            value = argument.substr(equals + 1);
        } else if (i + 1 < argc) {
            // Stepping i keeps the loop from reading the value as an option. The next argument is
            // taken whatever it looks like: "--replay --play" names a file "--play".
            value = argv[++i];
        } else {
            return fault("option '" + std::string(name) + "' needs a value");
        }
        if (name == "--replay") {
            // Reached by "--replay=" or by an empty argument after the name.
            if (value.empty()) return fault("option '--replay' needs a file name");
            result.options.replay = value;
            continue;
        }
        long scale = 0;
        // Text such as "2x" is refused as well as a number out of range, and the upper bound keeps
        // the cast to int below from losing anything.
        if (!readNumber(value.c_str(), 1, kLargestScale, scale)) {
            return fault("option '--scale' takes a whole number from 1 to " +
                         std::to_string(kLargestScale) + ", not '" + value + "'");
        }
        result.options.scale = static_cast<int>(scale);
    }
    return result;
}
