/*
 * Loads the numbered dive paths into a table and turns each into a list of points. loadPath
 * empties the old path, reads the record, converts its byte order and only then derives the
 * points, because the sampling needs the control points in host order.
 */
#include "game/level/KamikazePath.h"

#include "engine/system/Paths.h"
#include "game/level/LayerPath.h"
#include "game/level/LevelByteOrder.h"

#include <cstdio>

void loadKamikazePaths(KamikazePaths& table) {
    table.count = 0;
    for (KamikazePath& path : table.paths) {
        char name[64];
        std::snprintf(name, sizeof name, "data\\kamikaze\\kami%d.spl", table.count);
        // The count doubles as the file number, so it stops at the first gap; later records keep
        // what they held.
        if (!loadPath(path, makePath(name))) return;
        ++table.count;
    }
}

bool loadPath(KamikazePath& path, const char* fileName) {
    releasePath(path);
    path.record = {};
    std::FILE* file = std::fopen(fileName, "rb");
    if (!file) return false;
    std::fread(&path.record, 1, sizeof path.record, file);
    std::fclose(file);
    convertPathByteOrder(path.record);
    buildPath(path);
    return true;
}

void buildPath(KamikazePath& path) {
    path.points = derivePathPoints(path.record);
    path.record.pointListHandle = 0;
    path.record.pointCount = static_cast<std::int32_t>(path.points.size());
}

int pointCount(const KamikazePath& path) {
    return static_cast<int>(path.points.size());
}

bool point(const KamikazePath& path, int i, std::int32_t* x, std::int32_t* y,
           std::int32_t* heading) {
    // Callers may pass null for an output they do not need.
    if (i < 0 || i >= pointCount(path)) return false;
    const PathPoint& p = path.points[static_cast<std::size_t>(i)];
    if (x) *x = p.x;
    if (y) *y = p.y;
    if (heading) *heading = p.heading;
    return true;
}

void releasePath(KamikazePath& path) {
    path.points = {};
    path.record.pointCount = 0;
}
