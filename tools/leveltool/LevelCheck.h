#pragma once
// What a designer wants to know about a level or a path before playing it: fields the game
// will read otherwise than written, and waves that will not play as they look.
#include "game/level/LevelRecords.h"

#include <string>
#include <vector>

std::vector<std::string> checkLevel(const LevelFileRecord& level);
std::vector<std::string> checkPath(const LevelLayer& path);
