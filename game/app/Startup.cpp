#include "game/app/Startup.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "engine/platform/system/Process.h"
#include "engine/system/KLog.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/DriverPage.h"
#include "game/app/Preferences.h"
#include "game/app/ScreenInput.h"
#include "game/app/Screens.h"
#include "game/app/SoundBank.h"
#include "game/app/StartupDialog.h"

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

} // namespace

int runOruVek() {
    KLog log(2);
    platform::installQuitSignals();
    findExecutableFolder();
    if (!runStartupDialog()) return 0;

    const bool windowed = theApp.settings.windowed != 0;
    theDisplay = new KDisplay;
    theDisplay->createWindow(800, 600, 16, windowed, "Oru-Vek");
    theApp.fullScreenToggle = !windowed;
    KGraphic::setSmoothing(true);
    KControls::hideMouse();
    loadSoundBank();
    loadPreferences();
    if (gamepadEnabled()) KControls::captureJoystick(0);

    // Leaving for the driver download saves nothing, but the display mode and the sound
    // device are still handed back: this platform does neither by itself.
    if (showDriverPage()) {
        releaseResources();
        return 0;
    }
    runScreens();
    savePreferences();
    releaseResources();
    return 0;
}
