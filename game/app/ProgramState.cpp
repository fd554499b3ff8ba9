/*
 * Assigns freshly constructed values to the shared state objects, reseeds the generator with 1 and
 * quiets the sounds. Of levelState only levelFile is cleared; its other members stay.
 */
#include "game/app/ProgramState.h"

#include "engine/audio/KSample.h"
#include "game/app/AppState.h"
#include "game/app/GameRandom.h"
#include "game/app/GameState.h"
#include "game/app/Music.h"
#include "game/app/SoundBank.h"
#include "game/fx/FxState.h"
#include "game/level/LevelState.h"
#include "game/level/WaveState.h"
#include "game/ship/ShipState.h"

void resetProgramState() {
    theApp = AppState{};
    game = GameState{};
    waves = WaveState{};
    shipState = ShipState{};
    fxState = FxState{};
    levelState.levelFile.clear();
    seedGameRandom(1);
    stopMusic();
    quietSoundBank();
    KSample::setMasterVolumes(100, 100);
}
