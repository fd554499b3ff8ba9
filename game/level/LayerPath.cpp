/*
 * Turns a layer's cubic Bezier segments into a list of pixel points with headings. samplePath
 * walks the segments in small steps of t and reports each change of whole pixel; derivePathPoints
 * runs it twice, first to count and then to fill. Control points pass through readSegment, whose
 * limits keep the casts to int valid.
 */
#include "game/level/LayerPath.h"

#include "game/app/GameMath.h"
#include "game/level/Bezier.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

// The first sample is compared with this place, and its heading is reckoned from here too.
constexpr float kStartX = -1000.0f;
constexpr float kStartY = -1000.0f;
constexpr float kStep = 0.002f;
// The game's own angle constants: a turn is 6.28 and a radian 57.32484 degrees.
constexpr float kTurn = 6.28f;
constexpr float kDegreesPerRadian = 57.32484f;

float safeCoordinate(double value) {
    // Tested before the clamp, which would let a NaN through; infinities become 0 as well, not the
    // limit.
    if (!std::isfinite(value)) return 0.0f;
    return static_cast<float>(std::clamp(value, -kMaxPathCoordinate, kMaxPathCoordinate));
}

// Calls onPoint(previousX, previousY, x, y) for every sample that lands on a new pixel.
template <typename OnPoint> void samplePath(const LevelLayer& layer, OnPoint onPoint) {
    // Carried across segments, so one that begins on the pixel where the last ended adds no second
    // point there.
    float previousX = kStartX;
    float previousY = kStartY;
    const int count = std::clamp(layer.segmentCount, 0, kMaxSegments);
    for (int k = 0; k < count; ++k) {
        SegmentControlPoints s;
        if (!readSegment(layer, k, s)) continue;
        for (float t = 0.0f; t < 1.0f; t += kStep) {
            BezierPoint p;
            bezierCubic(&p, s.p0x, s.p0y, s.p3x, s.p3y, s.p1x, s.p1y, s.p2x, s.p2y, t);
            const auto x = static_cast<float>(p.x);
            const auto y = static_cast<float>(p.y);
            // The casts cut off the fraction: 10.2 and 10.9 are the same pixel.
            if (static_cast<int>(x) == static_cast<int>(previousX) &&
                static_cast<int>(y) == static_cast<int>(previousY)) {
                continue;
            }
            onPoint(previousX, previousY, x, y);
            previousX = x;
            previousY = y;
        }
    }
}

std::int32_t headingOf(float dx, float dy) {
    return static_cast<std::int32_t>(headingDegrees(dx, dy));
}

} // namespace

float headingDegrees(float dx, float dy) {
    float d = std::sqrt(dx * dx + dy * dy);
    // A zero move has no direction; dividing by 1 avoids 0 / 0.
    if (d == 0.0f) d = 1.0f;
    // Rounding may carry the cosine a hair past 1.
    const float angle = gameAcos(std::clamp(dy / d, -1.0f, 1.0f));
    // The arc cosine cannot tell left from right, so the sign of dx decides: a move left (dx 1, dy
    // 0) gives about 90.05, a move right about 269.95, which headingOf cuts to 90 and 269.
    const float radians = dx > 0.0f ? angle : kTurn - angle;
    return radians * kDegreesPerRadian;
}

bool readSegment(const LevelLayer& layer, int k, SegmentControlPoints& out) {
    if (k < 0 || k >= kMaxSegments) return false;
    const PathSegment& s = layer.segments[k];
    out = {safeCoordinate(s.p0x), safeCoordinate(s.p0y), safeCoordinate(s.p3x),
           safeCoordinate(s.p3y), safeCoordinate(s.p1x), safeCoordinate(s.p1y),
           safeCoordinate(s.p2x), safeCoordinate(s.p2y)};
    return true;
}

std::vector<PathPoint> derivePathPoints(const LevelLayer& layer) {
    std::size_t counted = 0;
    samplePath(layer, [&](float, float, float, float) { ++counted; });
    std::vector<PathPoint> points;
    points.reserve(counted);
    samplePath(layer, [&](float previousX, float previousY, float x, float y) {
        if (points.size() == counted) return;
        points.push_back({static_cast<std::int32_t>(x), static_cast<std::int32_t>(y),
                          headingOf(previousX - x, previousY - y)});
    });
    return points;
}
