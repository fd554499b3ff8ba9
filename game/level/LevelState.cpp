/*
 * Defines the one level state that the wave code shares.
 */
#include "game/level/LevelState.h"

LevelState levelState;
