#pragma once
// A layer's Bezier segments sampled into whole-pixel points; shared by level layers and
// kamikaze paths.
#include "game/level/LevelRecords.h"

#include <vector>

// Control points further out than this are brought back to it (and non-numbers to 0), so
// that every sample stays a valid whole number of pixels.
inline constexpr double kMaxPathCoordinate = 100000.0;

struct SegmentControlPoints {
    float p0x, p0y, p3x, p3y, p1x, p1y, p2x, p2y;
};

// Segment k of the layer in single precision; false when k lies outside 0..9.
bool readSegment(const LevelLayer& layer, int k, SegmentControlPoints& out);
// The points of the layer's path: a new point wherever a sample's whole-pixel position
// changes, each with the heading it was reached with.
std::vector<PathPoint> derivePathPoints(const LevelLayer& layer);
// The heading of a move by (-dx, -dy) in degrees, 0 up the screen and growing to the left, as
// paths, dives and aimers reckon it (6.28 and 57.32484, not 2 pi and 180 / pi).
float headingDegrees(float dx, float dy);
