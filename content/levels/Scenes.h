#pragma once
// The shipped level lists, one file per scene: eagle, tiger and dragon in that order.
#include "tools/levelgen/LevelPlan.h"

#include <vector>

std::vector<ListPlan> sceneOneLists();
std::vector<ListPlan> sceneTwoLists();
