#pragma once
// What an "alien" or "gap" line of a level source starts from before its own fields.
#include "game/level/LevelRecords.h"

// An alien of the kind: present, sized as the kind's pictures are drawn, hit insets 2.
AlienRecord defaultAlien(std::int32_t kind);
// A gap: kind 1, present, nothing else.
AlienRecord defaultGap();
