/*
 * Runs the program between start-up and exit as a loop around the main menu, which leaves its
 * outcome in theApp for the loop to act on: a due demo or the item chosen. Playing goes through
 * startGame, which asks for the difficulty, records the game as a replay and then saves the
 * preferences.
 */
#include "engine/display/KDisplay.h"
#include "engine/graphics/GlyphTables.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/AttractDemo.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
#include "game/app/Preferences.h"
#include "game/app/Screens.h"
#include "game/level/KamikazePath.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/replay/ReplayArchive.h"
#include "game/replay/ReplaySession.h"

void runScreens() {
    theApp.pointerPicture = std::make_unique<KGraphic>();
    theApp.pointerPicture->loadPicture(makePath("data\\gfx\\mouse.tga"), true, true);
    if (!theApp.gameFont) {
        theApp.gameFont =
            std::make_unique<KBitmapFont>(makePath("data\\gfx\\trebuchet.tga"), kGameFontGlyphs);
    }
    for (;;) {
        runMainMenu();
        if (theDisplay->isQuitRequested()) break;
        // The flag is cleared before the demo so that it runs once, and continue skips the
        // menuItem tests, which could otherwise act on an earlier choice.
        if (theApp.attractDue) {
            theApp.attractDue = false;
            runAttractDemo();
            continue;
        }
        if (theApp.menuItem == 3) break;
        if (theApp.menuItem == 1) startGame();
        if (theApp.menuItem == 4) runTheatre();
    }
    theApp.pointerPicture.reset();
}

void startGame() {
    game.gameComplete = false;
    game.levelNumber = 1;
    clearFreeAliens();
    // Leaving here records nothing and does not clear challengeSeed, which is reset only after a
    // game.
    if (chooseDifficulty()) return;
    if (theDisplay->isQuitRequested()) return;
    loadKamikazePaths(levelState.kamikaze);
    keepReplay(recordGame([] { playGame(theApp.preferences.difficulty); }, theApp.challengeSeed));
    theApp.challengeSeed.reset();
    // Its best score is kept at once, not only at the program's end: a browser tab closed or
    // a crash later loses none of it.
    savePreferences();
}
