#pragma once
// A board's scene, list and skill as the pages and the API name them: "1", "eagle", "normal".
#include "server/Submission.h"

#include <optional>
#include <string>

const char* skillName(int skill);
// "scene 1, eagle, normal".
std::string boardTitle(const BoardKey& key);
// "1/eagle/normal", the end of a board's address.
std::string boardPath(const BoardKey& key);
// The key of a board's address, or nullopt when a part names none.
std::optional<BoardKey> boardFromPath(const std::string& scene, const std::string& list,
                                      const std::string& skill);
