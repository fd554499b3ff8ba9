/*
 * Closes a completed game: the last frame of play fades out, then a picture for the difficulty is
 * shown with music until the player dismisses it. It runs inside the game loop while the ship
 * still exists, because the ship is asked whether fire is held.
 */
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/KeysLine.h"
#include "game/app/Music.h"
#include "game/app/ScreenInput.h"
#include "game/ship/PlayerShip.h"

namespace {

// Null for any other difficulty; showEnding() then loads no background picture.
const char* endingPicture(int difficulty) {
    switch (difficulty) {
    case 1:
        return "data\\gfx\\eagle.bmp";
    case 2:
        return "data\\gfx\\tiger.bmp";
    case 3:
        return "data\\gfx\\dragon.bmp";
    default:
        return nullptr;
    }
}

// The last frame of play fades to black over 100 frames.
void fadeOutLastFrame() {
    KGraphic last;
    // The fade redraws this copy in every frame, so it must be taken before anything new is drawn.
    last.grabScreen();
    float alpha = 1;
    while (true) {
        KGraphic::setClearColor(0, 0, 0, 1);
        KGraphic::setView(0, 0, 0, 1, true);
        // Lowered before drawing, so the first faded frame has an alpha of 0.99 and none is drawn
        // at 0 or below.
        alpha -= 0.01f;
        if (alpha <= 0) break;
        last.blitEx(0, 0, 800, 600, 0, 0, 0, 1, alpha);
        theDisplay->flip(true);
        if (theDisplay->isQuitRequested()) break;
    }
}

bool fireHeld() {
    return game.ship && game.ship->isFireHeld();
}

} // namespace

void showEnding() {
    fadeOutLastFrame();
    game.gameComplete = true;
    playMusic(makePath("data\\audio\\congrats.ogg"));
    const int difficulty = theApp.preferences.difficulty;
    KGraphic background;
    if (const char* name = endingPicture(difficulty)) {
        background.loadPicture(makePath(name), true, true);
    }
    KGraphic text;
    text.loadPicture(makePath("data\\gfx\\congratext.tga"), true, true);
    // The picture shows at once; a fire button still held from the last level must be let go
    // before fire closes it. Escape or Back closes it at any time.
    bool waitingForRelease = true;
    while (true) {
        if (isBackHeld()) break;
        // With fire held on entry neither branch acts. The first frame without fire clears the
        // flag, and the next press closes the screen.
        if (!fireHeld()) {
            waitingForRelease = false;
        } else if (!waitingForRelease) {
            break;
        }
        KGraphic::resetView();
        background.blitOpaque(0, 0, 800, 600, 0, 0);
        text.blit(0, 0, text.getWidth(), text.getHeight(), difficulty == 1 ? 280 : 20, 10);
        drawKeysLine(waitingForRelease ? "Let go of fire, then fire or Escape for the menu"
                                       : "Fire or Escape for the menu",
                     KeysLineGround::dark);
        theDisplay->flip(true);
        if (theDisplay->isQuitRequested()) break;
    }
    // Each way out of the loop is a break, so the music stops after a quit request too.
    stopMusic();
}
