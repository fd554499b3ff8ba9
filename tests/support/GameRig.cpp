/*
 * Builds the global state of a running game for a test and takes it down again. The rig owns the
 * effects manager and the ship, while `game` only borrows pointers to them, cleared once the
 * objects are gone.
 */
#include "tests/support/GameRig.h"

#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/ProgramState.h"
#include "game/app/SoundBank.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"

#include <cstdlib>

GameRig::GameRig(unsigned seed) {
    // Nothing from an earlier test: the state of a new process, the level record empty.
    resetProgramState();
    loadSoundBank();
    loadSpriteBank(levelState.spriteBank);
    fx_ = std::make_unique<FxManager>();
    game.fx = fx_.get();
    ship_ = std::make_unique<PlayerShip>();
    game.ship = ship_.get();
    clearFreeAliens();
    // Seeded last, so numbers drawn during the setup cannot shift a test's sequence.
    seedGameRandom(seed);
}

GameRig::~GameRig() {
    releaseLayers(true);
    freeSpriteBank(levelState.spriteBank);
    ship_.reset();
    game.ship = nullptr;
    fx_.reset();
    game.fx = nullptr;
    freeSoundBank();
}
