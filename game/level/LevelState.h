#pragma once
// The level data that lives for the whole run: the level being played, the alien pictures
// and lives of the current game, and the dive paths.
#include "game/level/KamikazePath.h"
#include "game/level/LevelFile.h"
#include "game/level/SpriteBank.h"

struct LevelState {
    LevelFile levelFile;
    SpriteBank spriteBank;
    KamikazePaths kamikaze;
};

extern LevelState levelState;
