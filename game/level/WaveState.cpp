/*
 * Holds the single wave state that every frame step shares.
 */
#include "game/level/WaveState.h"

WaveState waves;
