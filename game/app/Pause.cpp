#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/PlayKeys.h"
#include "game/app/ScreenInput.h"

namespace {

bool pauseKeyHeld() {
    return isActionHeld(PlayAction::pause);
}

} // namespace

// The frozen last frame with a blinking "Paused": nothing of the game advances, the music
// and the looping sounds play on.
void pauseGame() {
    waitWhile(pauseKeyHeld);
    KGraphic frozen;
    frozen.grabScreen();
    int blink = 0;
    while (true) {
        KGraphic::resetView();
        frozen.blitOpaque(0, 0, 800, 600, 0, 0);
        blink += 1;
        if (blink > 50 && theApp.gameFont) theApp.gameFont->drawCentered("Paused", 0, 800, 20, 0);
        if (blink > 100) blink = 0;
        if (pauseKeyHeld()) break;
        theDisplay->flip(true);
        if (theDisplay->isQuitRequested()) break;
    }
    frozen.freePicture();
    waitWhile(pauseKeyHeld);
}
