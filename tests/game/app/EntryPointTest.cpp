/*
 * Starts the whole program through `oruVekMain` and checks what its arguments, environment and
 * settings file lead to. Cases that should end before a window go through `printed`, which
 * captures the exit code and both streams. The others go through `run`, which scripts the start-up
 * dialog, records the window at its first frame and then asks the display to quit. Both share
 * process-wide state, so the fixture gives each test its own configuration folder and clears the
 * seams, window multiple and program state afterwards.
 */
#include "engine/display/KDisplay.h"
#include "engine/platform/TestSeams.h"
#include "engine/platform/dialog/DialogSeams.h"
#include "engine/platform/video/ScaledFrame.h"
#include "engine/platform/video/Window.h"
#include "game/app/ProgramState.h"
#include "game/app/Startup.h"
#include "tests/game/app/ProgramFolder.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace seams = platform::seams;

namespace {

// The window's width at scale `wanted` on the test's desktop: the largest multiple that fits.
int widthAtScale(int wanted) {
    const platform::DisplayMode desktop = platform::currentDisplayMode();
    // The multiple is at least 1, so this never falls below 800, whatever the desktop.
    return 800 * platform::fittingMultiple(800, 600, desktop.width, desktop.height, wanted);
}

// What the game's window was like at its first frame.
struct FirstFrame {
    // Set by the frame hook together with the fields below, except `dialogShown`. While it is
    // false they hold only their defaults, so tests assert it before reading them.
    bool shown = false;
    bool fullScreen = false;
    bool desktop = false;
    int width = 0;
    int height = 0;
    platform::Scaling scaling;
    bool vsync = true;
    bool dialogShown = false;
};

// Runs the program's entry point with these arguments; the game ends at its first frame.
class EntryPointTest : public ::testing::Test {
protected:
    EntryPointTest() {
        // Settings are read and written under this folder, so the user's own neither affect the
        // tests nor get changed. `setenv` copies the value, so the local string may go.
        const std::string config = folder_.path("config").string();
        setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        // A value inherited from the shell would override the settings file and spoil the checks
        // of the defaults.
        unsetenv("ORUVEK_DISPLAY");
    }
    ~EntryPointTest() override {
        unsetenv("XDG_CONFIG_HOME");
        // `run` clears up after itself, but `printed` does not, so the same state is cleared here
        // as well.
        seams::resetAll();
        seams::setDialogScript(nullptr);
        platform::setWindowMultiple(0);
        resetProgramState();
    }

    int run(std::vector<const char*> arguments, FirstFrame& first) {
        // Comes before the other seams are set, since it would undo them.
        seams::resetAll();
        seams::setProgramFile(folder_.path("oru-vek").string());
        seams::setAlwaysForeground(true);
        seams::setPacingEnabled(false);
        seams::setMessageBoxSink([](const std::string&, const std::string&) {});
        // Return answers the start-up dialog, which would otherwise wait for a user. The flag
        // tells whether it appeared at all, as it must not with `--play`.
        seams::setDialogScript([&first](const platform::DialogDescription&) {
            first.dialogShown = true;
            return seams::DialogInput{seams::DialogInput::Kind::returnKey};
        });
        seams::setFrameHook([&first] {
            // Frames may come before the display exists, and more may follow the quit request;
            // only the first with a display is recorded.
            if (first.shown || !theDisplay) return;
            first.shown = true;
            first.fullScreen = theDisplay->isFullScreen();
            first.desktop = theDisplay->isOnDesktopMode();
            platform::windowSize(first.width, first.height);
            first.scaling = platform::scaling();
            first.vsync = theDisplay->verticalSync();
            theDisplay->requestQuit();
        });
        // The program's name takes the place of `argv[0]`, so cases list only the real arguments.
        arguments.insert(arguments.begin(), "oru-vek");
        const int code = oruVekMain(static_cast<int>(arguments.size()), arguments.data());
        seams::resetAll();
        // The dialog script and frame hook refer to the caller's `first`, so neither may outlive
        // this call.
        seams::setDialogScript(nullptr);
        platform::setWindowMultiple(0);
        resetProgramState();
        return code;
    }

    ProgramFolder folder_;
};

// What printing leaves on a stream, with the exit code.
struct Printed {
    int code;
    std::string out;
    std::string err;
};

// Sets none of the seams that `run` does, so it suits only arguments that end the program before a
// dialog or window.
Printed printed(std::vector<const char*> arguments) {
    arguments.insert(arguments.begin(), "oru-vek");
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = oruVekMain(static_cast<int>(arguments.size()), arguments.data());
    return {code, ::testing::internal::GetCapturedStdout(),
            ::testing::internal::GetCapturedStderr()};
}

TEST_F(EntryPointTest, HelpAndVersionPrintAndEndWithoutAWindow) {
    // `--help` wins although another valid option comes before it.
    const Printed help = printed({"--window", "--help"});
    EXPECT_EQ(help.code, 0);
    // `rfind` with position 0 finds the text only at the very start, so this asks whether the
    // output begins with it.
    EXPECT_EQ(help.out.rfind("Usage: oru-vek [OPTION]...\n", 0), 0u) << help.out;
    for (const char* option :
         {"--window", "--fullscreen", "--desktop", "--scale N", "--integer", "--smooth",
          "--no-vsync", "--replay FILE", "--play", "--challenge", "--version"}) {
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
    }
    const Printed version = printed({"--version"});
    EXPECT_EQ(version.code, 0);
    EXPECT_EQ(version.out, std::string("oru-vek ") + ORUVEK_TEST_VERSION + "\n");
    EXPECT_EQ(theDisplay, nullptr);
    // A normal start creates this folder for its settings file, so its absence shows that the
    // arguments were dealt with first.
    EXPECT_FALSE(std::filesystem::exists(folder_.path("config"))) << "nothing started";
}

TEST_F(EntryPointTest, AFaultNamesItselfOnOneLineAndEndsWithTwo) {
    struct Case {
        std::vector<const char*> arguments;
        const char* line;
    };
    // A missing value and a bad one are told apart: `--scale` alone needs a value, while `2x` is
    // refused whole rather than read as 2. An empty value after `=` counts as missing for
    // `--replay`.
    const Case cases[] = {
        {{"--bogus"}, "oru-vek: unknown option '--bogus'"},
        {{"--window", "-x"}, "oru-vek: unknown option '-x'"},
        {{"now"}, "oru-vek: unexpected argument 'now'"},
        {{"--scale", "0"}, "oru-vek: option '--scale' takes a whole number from 1 to 8, not '0'"},
        {{"--scale=2x"}, "oru-vek: option '--scale' takes a whole number from 1 to 8, not '2x'"},
        {{"--scale"}, "oru-vek: option '--scale' needs a value"},
        {{"--replay="}, "oru-vek: option '--replay' needs a file name"},
        {{"--smooth=yes"}, "oru-vek: option '--smooth' takes no value"},
    };
    for (const Case& c : cases) {
        const Printed fault = printed(c.arguments);
        EXPECT_EQ(fault.code, 2) << c.line;
        EXPECT_EQ(fault.out, "");
        // The usage follows the fault on the error stream, so standard output stays empty.
        EXPECT_EQ(fault.err.rfind(std::string(c.line) + "\nUsage: oru-vek [OPTION]...\n", 0), 0u)
            << fault.err;
    }
    EXPECT_FALSE(std::filesystem::exists(folder_.path("config"))) << "nothing started";
}

TEST_F(EntryPointTest, AChallengeWithoutAScoreServerEndsBeforeAWindow) {
    const Printed challenge = printed({"--challenge"});
    EXPECT_EQ(challenge.code, 2);
    // The whole text is compared: unlike a faulty option, this ends with the same code 2 but
    // prints no usage.
    EXPECT_EQ(challenge.err, "oru-vek: no weekly challenge: the settings name no score server\n");
    EXPECT_EQ(theDisplay, nullptr);
}

TEST_F(EntryPointTest, EachOptionReachesTheGameForThisRunOnly) {
    FirstFrame plain;
    // This run without options fixes the defaults that the cases below depart from, and leaves a
    // settings file that the later runs read.
    ASSERT_EQ(run({}, plain), 0);
    ASSERT_TRUE(plain.shown);
    EXPECT_TRUE(plain.dialogShown);
    EXPECT_FALSE(plain.fullScreen);
    EXPECT_EQ(plain.scaling.filter, platform::ScaleFilter::sharp);
    EXPECT_FALSE(plain.scaling.integerScale);
    EXPECT_TRUE(plain.vsync);
    EXPECT_TRUE(std::filesystem::exists(folder_.path("config/oru-vek/settings.ini")));
    EXPECT_TRUE(folder_.exists("preferences.raw")) << "written beside the program, as ever";

    struct Case {
        std::vector<const char*> arguments;
        std::function<void(const FirstFrame&)> check;
    };
    const Case cases[] = {
        {{"--play"}, [](const FirstFrame& f) { EXPECT_FALSE(f.dialogShown); }},
        {{"--fullscreen"}, [](const FirstFrame& f) { EXPECT_TRUE(f.fullScreen); }},
        {{"--desktop"},
         [](const FirstFrame& f) {
             EXPECT_TRUE(f.fullScreen);
             EXPECT_TRUE(f.desktop);
         }},
        {{"--fullscreen", "--window"}, [](const FirstFrame& f) { EXPECT_FALSE(f.fullScreen); }},
        {{"--scale", "2"},
         [](const FirstFrame& f) {
             EXPECT_EQ(f.width, widthAtScale(2));
             // The frame is 4 to 3, so a width of 1600 goes with a height of 1200.
             EXPECT_EQ(f.height, widthAtScale(2) * 3 / 4);
         }},
        {{"--smooth"},
         [](const FirstFrame& f) { EXPECT_EQ(f.scaling.filter, platform::ScaleFilter::smooth); }},
        {{"--integer"}, [](const FirstFrame& f) { EXPECT_TRUE(f.scaling.integerScale); }},
        {{"--no-vsync"}, [](const FirstFrame& f) { EXPECT_FALSE(f.vsync); }},
    };
    for (const Case& c : cases) {
        FirstFrame first;
        ASSERT_EQ(run(c.arguments, first), 0) << c.arguments[0];
        ASSERT_TRUE(first.shown) << c.arguments[0];
        SCOPED_TRACE(c.arguments[0]);
        c.check(first);
        // With a `std::string` on one side the characters are compared, not the addresses of two
        // literals.
        EXPECT_EQ(first.dialogShown, c.arguments[0] != std::string("--play"));
    }

    // None of them changed the settings file or the start-up choices.
    FirstFrame after;
    // Reads the same folder as the runs before it, so an option saved by one of them would show
    // here.
    ASSERT_EQ(run({"--play"}, after), 0);
    EXPECT_FALSE(after.fullScreen);
    EXPECT_EQ(after.scaling.filter, platform::ScaleFilter::sharp);
    EXPECT_TRUE(after.vsync);
}

TEST_F(EntryPointTest, TheSettingsFileGivesTheDisplayAndTheEnvironmentAndOptionsOverrideIt) {
    std::filesystem::create_directories(folder_.path("config/oru-vek"));
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the program reads it.
    std::ofstream(folder_.path("config/oru-vek/settings.ini"))
        << "[display]\nsmooth=yes\nvsync=no\nscale=2\n";
    FirstFrame fromFile;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(run({"--play"}, fromFile), 0);
    const std::string told = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(fromFile.scaling.filter, platform::ScaleFilter::smooth);
    EXPECT_FALSE(fromFile.vsync);
    EXPECT_EQ(fromFile.width, widthAtScale(2));
    // The message is due only where the desktop cannot hold 1600 x 1200; on a larger one the scale
    // is granted.
    if (widthAtScale(2) < 1600) {
        EXPECT_NE(told.find("a window of scale 2 (1600 x 1200) does not fit"), std::string::npos)
            << told;
    }

    setenv("ORUVEK_DISPLAY", "sharp,integer", 1);
    FirstFrame fromEnvironment;
    // The file still says smooth and scale 2. The environment overrides the first and the option
    // the second, which gives a width of 800.
    ASSERT_EQ(run({"--play", "--scale", "1"}, fromEnvironment), 0);
    EXPECT_EQ(fromEnvironment.scaling.filter, platform::ScaleFilter::sharp);
    EXPECT_TRUE(fromEnvironment.scaling.integerScale);
    EXPECT_EQ(fromEnvironment.width, 800);

    FirstFrame fromOptions;
    // The environment still asks for sharp, so smooth can win only if options rank above it.
    ASSERT_EQ(run({"--play", "--smooth"}, fromOptions), 0);
    EXPECT_EQ(fromOptions.scaling.filter, platform::ScaleFilter::smooth);
    unsetenv("ORUVEK_DISPLAY");
}

// A scale that the desktop cannot hold opens the largest that it can, and says so in one line.
TEST_F(EntryPointTest, AScaleLargerThanTheDesktopOpensTheLargestThatFits) {
    const platform::DisplayMode desktop = platform::currentDisplayMode();
    const int fits = platform::fittingMultiple(800, 600, desktop.width, desktop.height, 8);
    // On a desktop that holds scale 8 nothing is reduced and no message is due, so the test would
    // have nothing to check.
    ASSERT_LT(fits, 8) << "the test display holds 6400 x 4800";
    FirstFrame first;
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(run({"--play", "--scale", "8"}, first), 0);
    const std::string told = ::testing::internal::GetCapturedStderr();
    // A desktop of 1920 x 1200 gives a `fits` of 2 and a window of 1600 x 1200.
    EXPECT_EQ(std::pair(first.width, first.height), std::pair(800 * fits, 600 * fits));
    const std::string line =
        "Oru-Vek: a window of scale 8 (6400 x 4800) does not fit the desktop (" +
        std::to_string(desktop.width) + " x " + std::to_string(desktop.height) +
        "); it opens at scale " + std::to_string(fits) + " (" + std::to_string(800 * fits) + " x " +
        std::to_string(600 * fits) + ")\n";
    EXPECT_NE(told.find(line), std::string::npos) << told;
    // The first and last places where the line is found coincide only if it occurs once.
    EXPECT_EQ(told.find(line), told.rfind(line)) << "said more than once: " << told;
}

} // namespace
