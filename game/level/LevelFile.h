#pragma once
// The level record the game plays: read whole from a level file, mended so that no field can
// lead outside its table, and changed in place by the wave runtime. The point lists derived
// from the layers' paths belong to the instance.
#include "game/level/LevelRecords.h"

#include <array>
#include <memory>
#include <span>
#include <vector>

class LevelFile {
public:
    // All bytes zero, no layers, a level length of 480.
    LevelFile();
    ~LevelFile();
    LevelFile(const LevelFile&) = delete;
    LevelFile& operator=(const LevelFile&) = delete;

    // Back to the state of a new instance, its point lists released.
    void clear();
    // Reads the first 238120 bytes of the file; a file that cannot be opened or is shorter
    // shows "error" / "level size is not matching" and returns false.
    bool load(const char* path);

    int layerCount() const;
    int levelLength() const;
    // Layer i, or null when i is not below layerCount().
    LevelLayer* layer(int i);
    const LevelLayer* layer(int i) const;
    // Slot j of layer i, or null.
    AlienRecord* alien(int i, int j);
    const AlienRecord* alien(int i, int j) const;
    // Slots with a kind above 0 whose active byte is exactly 1 (gaps count).
    int presentAlienCount(int i) const;
    int segmentCount(int i) const;
    // The control points of segment k of layer i in the order start, end, first control,
    // second control; each output may be null. False when k lies outside 0..9.
    bool segment(int i, int k, float* p0x, float* p0y, float* p3x, float* p3y, float* p1x,
                 float* p1y, float* p2x, float* p2y) const;

    void buildPath(int i);
    std::span<const PathPoint> pathPoints(int i) const;
    void releasePath(int i);

    // The whole record: its title, and the fields the wave runtime changes in place.
    LevelFileRecord& record() { return *record_; }
    const LevelFileRecord& record() const { return *record_; }

private:
    void releaseAllPaths();

    std::unique_ptr<LevelFileRecord> record_;
    std::array<std::vector<PathPoint>, kMaxLayers> points_;
};
