#include "game/app/Startup.h"

#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/platform/Process.h"
#include "engine/system/KLog.h"
#include "engine/system/Paths.h"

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

    theDisplay = new KDisplay;
    theDisplay->createWindow(800, 600, 16, true, "Oru-Vek");
    KGraphic::setSmoothing(true);

    runScreens();

    delete theDisplay;
    theDisplay = nullptr;
    return 0;
}
