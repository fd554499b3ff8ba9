#pragma once
// A replay's story as a picture: the levels in turn along the time, the ship's energy over
// them and a mark at every death.
#include "game/replay/ReplayStory.h"

#include <string>

// Writes the PNG; false with `error` saying why not.
bool drawTimeline(const ReplayStory& story, const std::string& caption, const std::string& path,
                  std::string& error);
