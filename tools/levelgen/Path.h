#pragma once
// Layer paths as chains of cubic curves, drawn with a pen that carries on from where the last
// piece ended.
#include <initializer_list>
#include <vector>

struct Point {
    double x;
    double y;
};

// In the order the curve is travelled: start, the control leaving it, the control arriving at
// the end, end.
struct Curve {
    Point start;
    Point leave;
    Point arrive;
    Point end;
};

using Path = std::vector<Curve>;

class PathPen {
public:
    explicit PathPen(Point start) : at_(start) {}

    PathPen& curve(Point leave, Point arrive, Point end);
    PathPen& line(Point end);
    // A smooth curve through the waypoints, leaving in the direction the pen travels.
    PathPen& through(std::initializer_list<Point> waypoints);
    // Around the centre, clockwise on screen for positive degrees, a quarter turn a curve.
    PathPen& arc(Point centre, double degrees);

    const Path& path() const { return path_; }

private:
    Point at_;
    Path path_;
};

// The same path flown on the other side of the playfield.
Path mirrored(const Path& path);
