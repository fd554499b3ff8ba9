/*
 * Evaluates quadratic and cubic Bezier curves at t by weighting the points with factors that add
 * up to 1.
 */
#include "game/level/Bezier.h"

void bezierQuadratic(BezierPoint* out, BezierPoint end, BezierPoint control, BezierPoint start,
                     double t) {
    if (!out) return;
    const double u = 1.0 - t;
    // At t = 0.5 the weights are 0.25, 0.5 and 0.25; t = 0 gives start and t = 1 gives end.
    out->x = u * u * start.x + 2.0 * t * u * control.x + t * t * end.x;
    out->y = u * u * start.y + 2.0 * t * u * control.y + t * t * end.y;
}

void bezierCubic(BezierPoint* out, double p0x, double p0y, double p3x, double p3y, double p1x,
                 double p1y, double p2x, double p2y, double t) {
    if (!out) return;
    const double u = 1.0 - t;
    const double a = u * u * u;
    const double b = 3.0 * u * u * t;
    const double c = 3.0 * u * t * t;
    const double d = t * t * t;
    out->x = a * p0x + b * p1x + c * p2x + d * p3x;
    out->y = a * p0y + b * p1y + c * p2y + d * p3y;
}
