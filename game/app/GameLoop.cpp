/*
 * Runs one game from set-up to clean-up. playGame() owns the ship and the effects and lends them
 * to the rest of the program through the global game state; playFrame() then advances and draws
 * one frame at a time until it returns false. Random numbers drawn here come from the game's own
 * generator, so their number and order are part of what makes a game repeatable.
 */
#include "engine/display/KDisplay.h"
#include "engine/graphics/KGraphic.h"
#include "engine/input/KControls.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/ScreenInput.h"
#include "game/fx/FxManager.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/replay/ReplaySession.h"
#include "game/ship/PlayerShip.h"

#include <cstdio>
#include <memory>

namespace {

constexpr std::uint8_t kKeyT = 44;

// T: a praise word at a random point every frame it is held.
void testKeys() {
    if (KControls::isKeyDown(kKeyT)) {
        const int y = gameRandom() % 600;
        const int x = gameRandom() % 800;
        game.fx->spawnPraise(static_cast<float>(x), static_cast<float>(y));
    }
    if (isPauseHeld()) pauseGame();
    // Giving up only empties the energy; the loop goes on until updateStatus() returns true.
    if (isBackHeld()) game.ship->energy = 0;
}

// Only the background shakes.
void drawShakenBackground() {
    if (game.shakeFrames > 0) {
        game.shakeFrames -= 1;
        // Each offset lies between -4 and 3. Numbers are drawn only while a shake is running.
        const int dx = gameRandom() % 8 - 4;
        const int dy = gameRandom() % 8 - 4;
        KGraphic::setView(static_cast<float>(dx), static_cast<float>(dy), 0, 1, false);
    } else {
        KGraphic::resetView();
    }
    game.ship->drawBackground();
    KGraphic::resetView();
}

// The score fades in once there is one, with a soft shadow one pixel below.
void drawScoreReadout(float& alpha) {
    // Fading in takes about 100 frames, fading out about ten.
    if (game.ship->score > 0) {
        alpha += 0.01f;
        if (alpha > 1) alpha = 1;
    } else {
        alpha -= 0.1f;
        if (alpha < 0) alpha = 0;
    }
    KBitmapFont* font = theApp.gameFont.get();
    if (!font) return;
    char text[32];
    std::snprintf(text, sizeof text, "-%d-", game.ship->score);
    KGraphic::setColor(0, 0, 0, alpha / 2);
    font->drawCentered(text, 0, 799, 3, 1);
    KGraphic::setColor(1, 1, 0.96f, alpha);
    font->drawCentered(text, 0, 800, 2, 1);
    KGraphic::setColor(1, 1, 1, 1);
}

// One frame of play; false once the game has ended.
bool playFrame(float& scoreAlpha) {
    testKeys();
    PlayerShip& ship = *game.ship;
    ship.updateBackground(game.backgroundNumber, game.scrollSpeed);
    ship.update();
    drawShakenBackground();
    ship.draw();
    // A completed game keeps running until its last particles are gone, and only then gives way to
    // the ending.
    if (game.gameComplete && game.fx->particlesAllDead()) {
        showEnding();
        return false;
    }
    waveFrame(static_cast<int>(game.titleX));
    ship.updateShots();
    ship.updateMaxPower();
    drawScoreReadout(scoreAlpha);
    // Leaves before the flip, so the frame in which the game ends isn't presented.
    if (ship.updateStatus()) return false;
    updateLevelTitle();
    theDisplay->flip(true);
    return !theDisplay->isQuitRequested();
}

} // namespace

void playGame(int difficulty) {
    loadSpriteBank(levelState.spriteBank);
    auto fx = std::make_unique<FxManager>();
    // The struct holds plain pointers, while the unique_ptrs here own the objects. The effects are
    // reachable before the ship is constructed.
    game.fx = fx.get();
    auto ship = std::make_unique<PlayerShip>();
    game.ship = ship.get();
    game.titleX = 800;
    ship->resetForNewGame(difficulty);
    clearFreeAliens();
    loadLevel(1);
    float scoreAlpha = 0;
    while (playFrame(scoreAlpha)) {
    }
    noteGameEnd();
    releaseLayers(true);
    freeSpriteBank(levelState.spriteBank);
    // The ship goes before the effects, so game.fx still points to a live object while the ship is
    // destroyed.
    ship.reset();
    game.ship = nullptr;
    fx.reset();
    game.fx = nullptr;
}
