#pragma once
// A level file may hold any bytes. Mending brings every field that the game later uses as an
// index, a count, a divisor or a whole number back into the range where that use is safe,
// and leaves the values of well-formed files as they are.
#include "game/level/LevelRecords.h"

// Picture numbers and alien kinds index the sprite bank's tables of this size.
inline constexpr int kSpriteBankSize = 150;
inline constexpr int kMaxLevelLength = 1000000;
inline constexpr int kMaxTrigger = 1000000;
inline constexpr float kMaxAlienValue = 1000000.0f;
// Formation places are drawn with gameRandom() % (780 - width), which needs a width below 780.
inline constexpr float kMaxAlienWidth = 779.0f;

void mendLevelRecord(LevelFileRecord& level);
void mendAlienRecord(AlienRecord& alien);
