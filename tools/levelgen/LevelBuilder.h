#pragma once
// A level plan made into the level record the level tool writes, and a list made into its
// level list.
#include "game/level/LevelRecords.h"
#include "tools/levelgen/LevelPlan.h"

#include <string>
#include <vector>

// The waves become the layers in order, one tempo apart: the first starts with the level, the
// last 80 frames before the scroll counter runs out. False, with the reason, when the plan
// does not fit the record or the formation area.
bool buildLevel(const LevelPlan& plan, LevelFileRecord& level, std::string& error);

// "data\levels\scene1\eagle\level3.lvl" for level 3 of that list.
std::string levelFileName(const ListPlan& list, int number);
// The music of each level: the background's piece, 1 and 2 taking turns each time the list
// comes back to that background (scene 2 starting with 2).
std::vector<std::string> listMusic(const ListPlan& list);
// levels.ini: section DATA with L, D, K, B, S and M for every level, CR LF line ends.
std::string levelListText(const ListPlan& list);
