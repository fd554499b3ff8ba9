#pragma once
// Dive paths: each file is one layer image of which only the path is used; its points are
// offsets from where the dive starts.
#include "game/level/LevelRecords.h"

#include <array>
#include <cstdint>
#include <vector>

inline constexpr int kMaxKamikazePaths = 100;

struct KamikazePath {
    LevelLayer record{};
    std::vector<PathPoint> points;
};

struct KamikazePaths {
    std::array<KamikazePath, kMaxKamikazePaths> paths;
    // Records below this count hold the last load's paths.
    int count = 0;
};

// Loads "data\kamikaze\kami0.spl", kami1, ... up to the first file that cannot be opened.
void loadKamikazePaths(KamikazePaths& table);
// Empties the record, then reads up to 7424 bytes (a shorter file leaves zeros) and derives the
// points. False when the file cannot be opened.
bool loadPath(KamikazePath& path, const char* fileName);
void buildPath(KamikazePath& path);
int pointCount(const KamikazePath& path);
// Point i; false, with the outputs untouched, when i lies outside 0 .. pointCount-1.
bool point(const KamikazePath& path, int i, std::int32_t* x, std::int32_t* y,
           std::int32_t* heading);
void releasePath(KamikazePath& path);
