#pragma once
// The readable form of level and kamikaze path files (described in docs/level-format.md):
// reading a source into the binary records and writing any record back as a source.
#include "game/level/LevelRecords.h"

#include <memory>
#include <string>

struct LevelContent {
    enum class Kind { level, kamikaze };
    Kind kind = Kind::level;
    // The level, when kind is level.
    std::unique_ptr<LevelFileRecord> level;
    // The path, when kind is kamikaze.
    LevelLayer path{};
};

// Reads a source text; on failure error says where ("line N: ...").
bool parseLevelSource(const std::string& text, LevelContent& source, std::string& error);
std::string writeLevelSource(const LevelFileRecord& level);
std::string writePathSource(const LevelLayer& path);
