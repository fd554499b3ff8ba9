/*
 * Owns one level record and the path points derived from its layers. load reads, converts and
 * mends the record but builds no points; buildPath has to run for a layer before pathPoints
 * returns any. Access by layer or alien index gives null or an empty result outside the valid
 * range.
 */
#include "game/level/LevelFile.h"

#include "engine/system/MessageBox.h"
#include "game/level/LayerPath.h"
#include "game/level/LevelByteOrder.h"
#include "game/level/LevelLimits.h"

#include <algorithm>
#include <cstdio>

namespace {

void setIfWanted(float* out, float value) {
    if (out) *out = value;
}

} // namespace

// The record must exist before clear runs, since releasing the paths already writes to it.
LevelFile::LevelFile() : record_(std::make_unique<LevelFileRecord>()) {
    clear();
}

LevelFile::~LevelFile() {
    releaseAllPaths();
}

void LevelFile::clear() {
    releaseAllPaths();
    *record_ = LevelFileRecord{};
    record_->levelLength = kFreshLevelLength;
}

// Paths are released before reading, so no old points stay beside new records. If the file cannot
// be opened, the earlier record remains, mended but without points.
bool LevelFile::load(const char* path) {
    releaseAllPaths();
    std::size_t got = 0;
    if (std::FILE* file = std::fopen(path, "rb")) {
        got = std::fread(record_.get(), 1, sizeof(LevelFileRecord), file);
        std::fclose(file);
    }
    if (got < sizeof(LevelFileRecord)) {
        // A partly read record still has to be safe to look at.
        mendLevelRecord(*record_);
        showMessageBox("error", "level size is not matching");
        return false;
    }
    // Mending looks at the numbers, so they must be in host order first.
    convertLevelByteOrder(*record_);
    mendLevelRecord(*record_);
    return true;
}

int LevelFile::layerCount() const {
    return std::clamp<int>(record_->layerCount, 0, kMaxLayers);
}

int LevelFile::levelLength() const {
    return record_->levelLength;
}

LevelLayer* LevelFile::layer(int i) {
    return i >= 0 && i < layerCount() ? &record_->layers[i] : nullptr;
}

const LevelLayer* LevelFile::layer(int i) const {
    return i >= 0 && i < layerCount() ? &record_->layers[i] : nullptr;
}

AlienRecord* LevelFile::alien(int i, int j) {
    LevelLayer* l = layer(i);
    return l && j >= 0 && j < kAliensPerLayer ? &l->aliens[j] : nullptr;
}

const AlienRecord* LevelFile::alien(int i, int j) const {
    const LevelLayer* l = layer(i);
    return l && j >= 0 && j < kAliensPerLayer ? &l->aliens[j] : nullptr;
}

int LevelFile::presentAlienCount(int i) const {
    const LevelLayer* l = layer(i);
    if (!l) return 0;
    return static_cast<int>(
        std::count_if(std::begin(l->aliens), std::end(l->aliens),
                      [](const AlienRecord& a) { return a.kind > 0 && a.active == 1; }));
}

int LevelFile::segmentCount(int i) const {
    const LevelLayer* l = layer(i);
    return l ? l->segmentCount : 0;
}

bool LevelFile::segment(int i, int k, float* p0x, float* p0y, float* p3x, float* p3y, float* p1x,
                        float* p1y, float* p2x, float* p2y) const {
    const LevelLayer* l = layer(i);
    SegmentControlPoints s;
    // On false none of the outputs has been written.
    if (!l || !readSegment(*l, k, s)) return false;
    setIfWanted(p0x, s.p0x);
    setIfWanted(p0y, s.p0y);
    setIfWanted(p3x, s.p3x);
    setIfWanted(p3y, s.p3y);
    setIfWanted(p1x, s.p1x);
    setIfWanted(p1y, s.p1y);
    setIfWanted(p2x, s.p2x);
    setIfWanted(p2y, s.p2y);
    return true;
}

// Releasing first means that an index without a layer ends up with no points.
void LevelFile::buildPath(int i) {
    releasePath(i);
    LevelLayer* l = layer(i);
    if (!l) return;
    points_[i] = derivePathPoints(*l);
    l->pointCount = static_cast<std::int32_t>(points_[i].size());
}

// The span looks into points_, so building or releasing this path, loading or clearing makes it
// invalid.
std::span<const PathPoint> LevelFile::pathPoints(int i) const {
    if (!layer(i)) return {};
    return points_[i];
}

void LevelFile::releasePath(int i) {
    // Checked against kMaxLayers, not layerCount, so that paths can be released whatever count the
    // record holds.
    if (i < 0 || i >= kMaxLayers) return;
    points_[i] = {};
    record_->layers[i].pointCount = 0;
}

void LevelFile::releaseAllPaths() {
    for (int i = 0; i < kMaxLayers; ++i) releasePath(i);
}
