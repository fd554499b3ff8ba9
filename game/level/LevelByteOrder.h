#pragma once
// Level and path files are little-endian. These passes turn the numeric fields the game reads
// into host order; a byte swap is its own inverse, so writers use the same passes.
#include "game/level/LevelRecords.h"

void convertLevelByteOrder(LevelFileRecord& level);
// A kamikaze path file: the layer's header words, its point count and its path.
void convertPathByteOrder(LevelLayer& path);
