/*
 * Builds layer paths out of cubic curves and mirrors finished ones. PathPen keeps the end of the
 * last piece in at_, and line, through and arc add their pieces by way of curve, so each curve
 * starts exactly where the one before it ended.
 */
#include "tools/levelgen/Path.h"

#include "game/level/LevelRecords.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

Point operator+(Point a, Point b) {
    return {a.x + b.x, a.y + b.y};
}
Point operator-(Point a, Point b) {
    return {a.x - b.x, a.y - b.y};
}
Point operator*(Point a, double f) {
    return {a.x * f, a.y * f};
}
double length(Point a) {
    return std::hypot(a.x, a.y);
}
Point unit(Point a) {
    const double d = length(a);
    return d > 0 ? a * (1 / d) : Point{0, 0};
}

Point mirrored(Point p) {
    return {kPlayfieldWidth - p.x, p.y};
}

} // namespace

PathPen& PathPen::curve(Point leave, Point arrive, Point end) {
    path_.push_back({at_, leave, arrive, end});
    at_ = end;
    return *this;
}

// Controls at one and two thirds of the way make the cubic a straight run at even speed.
PathPen& PathPen::line(Point end) {
    const Point step = (end - at_) * (1.0 / 3);
    return curve(at_ + step, end - step, end);
}

PathPen& PathPen::through(std::initializer_list<Point> waypoints) {
    std::vector<Point> points{at_};
    points.insert(points.end(), waypoints.begin(), waypoints.end());
    // Catmull-Rom tangents; the first follows the pen's own direction when it has one.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point from = points[i];
        const Point to = points[i + 1];
        const double third = length(to - from) / 3;
        const Point inDirection = i == 0 && !path_.empty() ? unit(from - path_.back().arrive)
                                                           : unit(to - points[i == 0 ? 0 : i - 1]);
        // The direction at a waypoint runs from its predecessor to its successor, and both curves
        // meeting there use it. The last waypoint has no successor and takes the direction of its
        // own stretch.
        const Point outDirection = unit(points[std::min(i + 2, points.size() - 1)] - from);
        curve(from + inDirection * third, to - outDirection * third, to);
    }
    return *this;
}

PathPen& PathPen::arc(Point centre, double degrees) {
    const Point offset = at_ - centre;
    const double radius = length(offset);
    double angle = std::atan2(offset.y, offset.x);
    // The small deduction keeps a rounding error from adding a piece: 270 degrees make 3 pieces of
    // 90, 100 make 2 of 50.
    const int pieces = std::max(1, static_cast<int>(std::ceil(std::abs(degrees) / 90 - 1e-9)));
    const double step = degrees / pieces * std::numbers::pi / 180;
    // The control distance that fits a cubic to a circular arc, about 0.552 of the radius for a
    // quarter turn. It is negative for negative degrees, which turns the controls round as well.
    const double reach = 4.0 / 3 * std::tan(step / 4) * radius;
    for (int n = 0; n < pieces; ++n) {
        const double next = angle + step;
        const Point end = centre + Point{std::cos(next), std::sin(next)} * radius;
        const Point leave = at_ + Point{-std::sin(angle), std::cos(angle)} * reach;
        const Point arrive = end - Point{-std::sin(next), std::cos(next)} * reach;
        curve(leave, arrive, end);
        angle = next;
    }
    return *this;
}

Path mirrored(const Path& path) {
    Path out;
    for (const Curve& c : path) {
        out.push_back({mirrored(c.start), mirrored(c.leave), mirrored(c.arrive), mirrored(c.end)});
    }
    return out;
}
