#include "game/app/Startup.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/GlyphTables.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/platform/system/Process.h"
#include "engine/platform/video/Window.h"
#include "engine/system/KLog.h"
#include "engine/system/MessageBox.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/DriverPage.h"
#include "game/app/Preferences.h"
#include "game/app/ReplayWatch.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/app/SettingsFile.h"
#include "game/app/SoundBank.h"
#include "game/app/StartupDialog.h"
#include "game/replay/ReplayFile.h"
#include "game/replay/ReplaySession.h"
#include "game/scores/WeeklyChallenge.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Everything start-up created, in the reverse order. The preferences are saved before it
// on a normal end only.
void releaseResources() {
    if (gamepadEnabled()) KControls::releaseJoystick(0);
    freeSoundBank();
    KControls::showMouse();
    // The font's texture belongs to the context that goes with the display.
    theApp.gameFont.reset();
    delete theDisplay;
    theDisplay = nullptr;
}

// The settings file's display choices, then the environment's words, then the command line.
void chooseDisplay(KDisplay& display, const ProgramOptions& options) {
    const DisplaySettings& file = theApp.player.display;
    display.setScaling(
        {file.smooth ? platform::ScaleFilter::smooth : platform::ScaleFilter::sharp, file.integer});
    display.setDesktopFullScreen(file.desktop);
    display.setWindowMultiple(options.scale > 0 ? options.scale : file.scale);
    display.setVerticalSync(file.vsync && !options.noVsync);
    display.applyDisplayChoices(std::getenv("ORUVEK_DISPLAY"));
    std::string words;
    if (options.smooth) words += "smooth ";
    if (options.integer) words += "integer ";
    if (options.desktop) words += "desktop";
    display.applyDisplayChoices(words.c_str());
}

// The start-up dialog, or with --play the choices it saved; false when the player quit.
bool chooseStart(const ProgramOptions& options) {
    if (options.play) {
        readSettingsFiles(theApp.settings);
        if (!platform::startVideo()) return false;
    } else if (!runStartupDialog()) {
        return false;
    }
    if (options.windowed) theApp.settings.windowed = *options.windowed ? 1 : 0;
    return true;
}

// The display, the sound bank, the preferences and the pad, in that order.
void bringUp(const ProgramOptions& options) {
    const bool windowed = theApp.settings.windowed != 0;
    theDisplay = new KDisplay;
    chooseDisplay(*theDisplay, options);
    theDisplay->createWindow(800, 600, 16, windowed, "Oru-Vek");
    theApp.fullScreenToggle = !windowed;
    KGraphic::setSmoothing(true);
    KControls::hideMouse();
    loadSoundBank();
    loadPreferences();
    if (gamepadEnabled()) KControls::captureJoystick(0);
}

} // namespace

int oruVekMain(int argc, const char* const* argv) {
    const CommandLine line = readCommandLine(argc, argv);
    switch (line.action) {
    case CommandLineAction::help:
        std::fputs(usageText().c_str(), stdout);
        return 0;
    case CommandLineAction::version:
        std::printf("oru-vek %s\n", ORUVEK_VERSION);
        return 0;
    case CommandLineAction::error:
        std::fprintf(stderr, "oru-vek: %s\n%sTry 'oru-vek --help' for the options.\n",
                     line.error.c_str(), usageLine());
        return 2;
    case CommandLineAction::run:
        break;
    }
    if (!line.options.replay.empty()) return watchReplay(line.options.replay.c_str(), line.options);
    return runOruVek(line.options);
}

int runOruVek(const ProgramOptions& options) {
    KLog log(2);
    platform::installQuitSignals();
    findExecutableFolder();
    theApp.player = loadSettingsFile(settingsFilePath(), stderr);
    std::string error;
    if (options.challenge && !fetchWeeklyChallenge(error)) {
        std::fprintf(stderr, "oru-vek: no weekly challenge: %s\n", error.c_str());
        return 2;
    }
    if (!chooseStart(options)) return 0;
    bringUp(options);

    // Leaving for the driver download saves nothing, but the display mode and the sound
    // device are still handed back: this platform does neither by itself.
    if (showDriverPage()) {
        releaseResources();
        return 0;
    }
    // Escape on the notice, or a window closed there, asked to quit: the menu never opens.
    if (!theDisplay->isQuitRequested()) runScreens();
    savePreferences();
    releaseResources();
    return 0;
}

int watchReplay(const char* path, const ProgramOptions& options) {
    KLog log(2);
    platform::installQuitSignals();
    findExecutableFolder();
    std::string error;
    const auto replay = readReplayFile(path, error);
    // A file that cannot be read is told on the terminal at once, with a display or without.
    if (!replay) std::fprintf(stderr, "oru-vek: %s: %s\n", path, error.c_str());
    theApp.player = loadSettingsFile(settingsFilePath(), stderr);
    // No start-up dialog: the choices it saved, as with --play.
    ProgramOptions watching = options;
    watching.play = true;
    if (!chooseStart(watching)) return replay ? 0 : 2;
    bringUp(watching);
    if (replay) error = replayMismatch(*replay);
    if (!error.empty()) {
        const std::string text = std::string(path) + ": " + error;
        if (replay) std::fprintf(stderr, "oru-vek: %s\n", text.c_str());
        showMessageBox("This replay cannot be played", text.c_str());
        releaseResources();
        return 2;
    }
    theApp.gameFont =
        std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
    theApp.pointerPicture = std::make_unique<KGraphic>();
    theApp.pointerPicture->loadPicture(makePath("data\\gfx\\mouse.tga"), true, true);
    watchWithControls(*replay, replayFileIdentity(path));
    theApp.pointerPicture.reset();
    releaseResources();
    return 0;
}
