#include "engine/display/KDisplay.h"
#include "engine/graphics/GlyphTables.h"
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameState.h"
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
    do {
        runMainMenu();
        if (theApp.menuItem == 1 && !theDisplay->isQuitRequested()) startGame();
    } while (!theDisplay->isQuitRequested() && theApp.menuItem != 3);
    theApp.pointerPicture.reset();
}

void startGame() {
    game.gameComplete = false;
    game.levelNumber = 1;
    clearFreeAliens();
    if (chooseDifficulty()) return;
    if (theDisplay->isQuitRequested()) return;
    loadKamikazePaths(levelState.kamikaze);
    saveReplay(recordGame([] { playGame(theApp.preferences.difficulty); }));
}
