#include "tests/support/GameRig.h"

#include "game/app/GameState.h"
#include "game/app/SoundBank.h"
#include "game/fx/FxState.h"
#include "game/level/LevelState.h"
#include "game/level/WaveRuntime.h"
#include "game/level/WaveState.h"
#include "game/ship/ShipState.h"

#include <cstdlib>
#include <cstring>

GameRig::GameRig(unsigned seed) {
    // No level from an earlier test: an empty record, as at program start.
    releaseLayers(true);
    LevelFileRecord& level = levelState.levelFile.record();
    std::memset(&level, 0, sizeof level);
    level.levelLength = kFreshLevelLength;
    game = GameState{};
    waves = WaveState{};
    shipState = ShipState{};
    fxState = FxState{};
    loadSoundBank();
    loadSpriteBank(levelState.spriteBank);
    fx_ = std::make_unique<FxManager>();
    game.fx = fx_.get();
    ship_ = std::make_unique<PlayerShip>();
    game.ship = ship_.get();
    clearFreeAliens();
    std::srand(seed);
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
