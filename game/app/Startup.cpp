#include "game/app/Startup.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/platform/Process.h"
#include "engine/system/KLog.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/StartupDialog.h"

namespace {

// Until the screens exist: clear and show paced frames until a quit is requested.
void runScreens() {
    while (!theDisplay->isQuitRequested()) {
        KGraphic::setView(0, 0, 0, 1, true);
        theDisplay->flip(true);
    }
}

} // namespace

int runOruVek() {
    KLog log(2);
    platform::installQuitSignals();
    findExecutableFolder();
    if (!runStartupDialog()) return 0;

    theDisplay = new KDisplay;
    theDisplay->createWindow(800, 600, 16, theApp.settings.windowed != 0, "Oru-Vek");
    KGraphic::setSmoothing(true);

    runScreens();

    delete theDisplay;
    theDisplay = nullptr;
    return 0;
}
