/*
 * Turns a level number into a prepared level. loadLevel picks the list by scene and difficulty,
 * reads keys made of a letter and the number, opens the level file and fills the shared game
 * state; when the L key is missing it completes the game instead. nextLevel raises the number and
 * loads again. game.ship must be set before a level is loaded.
 */
#include "engine/system/Paths.h"
#include "game/app/AppState.h"
#include "game/app/Game.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/LevelLists.h"
#include "game/app/Music.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/replay/ReplaySession.h"
#include "game/ship/PlayerShip.h"

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* kSection = "DATA";

// Corrects the stored preference itself, so a scene of 0 becomes 1 and one of 5 becomes 2 before
// the list's path is built.
void clampScene() {
    std::int16_t& scene = theApp.preferences.scene;
    if (scene < 1) scene = 1;
    if (scene > 2) scene = 2;
}

void openLevelList() {
    char name[64];
    std::snprintf(name, sizeof name, "data\\levels\\scene%d\\%s\\levels.ini",
                  theApp.preferences.scene, levelListFolder(theApp.preferences.difficulty));
    game.levelList.open(makePath(name));
}

bool readString(char letter, int n, char (&out)[KIniFile::kPathSize]) {
    char key[16];
    // The letter 'L' with level 3 gives the key "L3".
    std::snprintf(key, sizeof key, "%c%d", letter, n);
    return game.levelList.getString(kSection, key, out, sizeof out);
}

std::int32_t readInt(char letter, int n) {
    char key[16];
    std::snprintf(key, sizeof key, "%c%d", letter, n);
    return game.levelList.getInt(kSection, key);
}

// The range check comes before the skill adjustment: 3000 is replaced by 500, which becomes 900 at
// skill 1 or 350 at skill 3.
std::int32_t fireDivisorFor(std::int32_t value) {
    if (value < 0 || value > 2000) value = 500;
    if (theApp.preferences.skill == 1) value += 400;
    if (theApp.preferences.skill == 3) value -= 150;
    return value;
}

void completeGame() {
    PlayerShip& ship = *game.ship;
    ship.scrollMode = 0;
    game.gameComplete = true;
    // Added before recordBestScore, so that the bonus counts towards the best score.
    ship.score += 50000;
    ship.recordBestScore();
}

void formatTitle() {
    // A level file's title need not end inside its field.
    const char* title = levelState.levelFile.record().title;
    const int length = static_cast<int>(strnlen(title, sizeof levelState.levelFile.record().title));
    std::snprintf(game.titleText, sizeof game.titleText, "Level %d - %.*s", game.levelNumber,
                  length, title);
    game.titleX = 800;
    game.titlePhase = 0;
    game.titleAngle = 0;
}

} // namespace

const char* levelListFolder(int difficulty) {
    if (difficulty == 1) return "eagle";
    if (difficulty == 2) return "tiger";
    return "dragon";
}

bool loadLevel(int n) {
    clampScene();
    // Once the game is complete, later calls stop here, so the bonus in completeGame is not given
    // again.
    if (game.gameComplete) return false;
    carryOverAliens();
    // Seeding at each load makes a level's random numbers independent of how many were drawn in
    // the levels before.
    seedGameRandom(levelSeed());
    openLevelList();
    char value[KIniFile::kPathSize];
    if (!readString('L', n, value)) {
        completeGame();
        return false;
    }
    openLevel(makePath(value));
    game.enemyFireDivisor = fireDivisorFor(readInt('D', n));
    game.kamikazeLimit = readInt('K', n);
    if (game.kamikazeLimit < 0 || game.kamikazeLimit > 100) game.kamikazeLimit = 6;
    game.backgroundNumber = readInt('B', n);
    PlayerShip& ship = *game.ship;
    // An unchanged background keeps its state. A new one starts again from 0, which also holds
    // back the level title, since updateLevelTitle waits for state 2.
    if (game.backgroundNumber != ship.bgCurrent) ship.bgState = 0;
    game.scrollSpeed = readInt('S', n);
    ship.updateBackground(game.backgroundNumber, game.scrollSpeed);
    // A level without an M entry leaves the current music playing.
    if (readString('M', n, value)) playMusic(makePath(value));
    formatTitle();
    return true;
}

void nextLevel() {
    // Raised before loading, because formatTitle prints game.levelNumber and not loadLevel's
    // argument.
    game.levelNumber += 1;
    loadLevel(game.levelNumber);
}
