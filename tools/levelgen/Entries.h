#pragma once
// The paths waves fly in on: each starts off screen and ends on it, where the aliens leave it
// for their formation places.
#include "tools/levelgen/LevelPlan.h"
#include "tools/levelgen/Path.h"

Path entryPath(Entry entry, Side side);
