// A level file: loading with its byte-order pass and mending, then every query and path
// derivation the wave runtime makes, inside and just outside the tables.
#include "fuzz/FuzzInput.h"
#include "game/level/LevelFile.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    silenceMessageBoxes();
    const std::string path = writeScratch("level.lvl", {data, size});
    LevelFile level;
    if (!level.load(path.c_str())) return 0;
    const int layers = level.layerCount();
    if (layers < 0 || layers > kMaxLayers) std::abort(); // the mending keeps the count in range
    (void)level.levelLength();
    for (int i = -1; i <= layers; ++i) {
        for (int j = -1; j <= kAliensPerLayer; ++j) (void)level.alien(i, j);
        (void)level.presentAlienCount(i);
        float x = 0, y = 0;
        for (int k = -1; k <= kMaxSegments; ++k)
            level.segment(i, k, &x, &y, &x, &y, &x, &y, &x, &y);
        level.buildPath(i);
        volatile std::int64_t sum = 0;
        for (const PathPoint& point : level.pathPoints(i))
            sum = sum + point.x + point.y + point.heading;
        level.releasePath(i);
    }
    return 0;
}
