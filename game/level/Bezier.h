#pragma once
// The two curve evaluations shared by level paths, kamikaze paths, the ship and the effects.

struct BezierPoint {
    double x;
    double y;
};

// (1-t)² start + 2t(1-t) control + t² end. Writes nothing when out is null.
void bezierQuadratic(BezierPoint* out, BezierPoint end, BezierPoint control, BezierPoint start,
                     double t);
// (1-t)³ P0 + 3(1-t)²t P1 + 3(1-t)t² P2 + t³ P3; note the order: start, end, then the two
// controls. Writes nothing when out is null.
void bezierCubic(BezierPoint* out, double p0x, double p0y, double p3x, double p3y, double p1x,
                 double p1y, double p2x, double p2y, double t);
