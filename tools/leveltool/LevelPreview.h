#pragma once
// PNG pictures of a level's waves or of a dive path, for the designer to look at.
#include "game/level/LevelRecords.h"

#include <string>

// The playfield with each layer's path (arrows give the direction), its formation places and
// a legend of the layers in the order they start.
bool drawLevelPreview(const LevelFileRecord& level, const std::string& pngPath, std::string& error);
// The dive path drawn from a start near the top of the playfield.
bool drawPathPreview(const LevelLayer& path, const std::string& pngPath, std::string& error);

// Where playfield position (0, 0) lies in a preview picture.
inline constexpr int kPreviewMargin = 150;
