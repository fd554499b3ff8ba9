/*
 * Wraps cairo in small steps that build a shape, fill it and outline it. The path helpers only
 * append a closed subpath to the current path, and the fill and stroke helpers keep that path, so
 * one shape can be filled and then stroked without being rebuilt. Callers must start a new path
 * before an unrelated shape. The source colour and line width set here stay in effect afterwards.
 */
#include "tools/contentgen/Paint.h"

#include <cmath>
#include <numbers>

// Blends alpha too and does not clamp t: 0 gives from, 1 gives to, and going from 0.2 to 0.6 at
// 0.25 gives 0.3.
Color mix(Color from, Color to, double t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

Color withAlpha(Color color, double alpha) {
    color.a = alpha;
    return color;
}

// Brightness above 1 can push channels past 1, which cairo clamps when the colour is used.
Color scaled(Color color, double brightness) {
    return {color.r * brightness, color.g * brightness, color.b * brightness, color.a};
}

void setColor(cairo_t* cr, Color color) {
    cairo_set_source_rgba(cr, color.r, color.g, color.b, color.a);
}

void addStop(cairo_pattern_t* pattern, double offset, Color color) {
    cairo_pattern_add_color_stop_rgba(pattern, offset, color.r, color.g, color.b, color.a);
}

// Beyond the two points the end colours continue, as cairo pads gradients by default.
void fillLinear(cairo_t* cr, double x0, double y0, Color from, double x1, double y1, Color to) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(x0, y0, x1, y1);
    addStop(pattern, 0, from);
    addStop(pattern, 1, to);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so ours can be dropped here.
    cairo_pattern_destroy(pattern);
}

void fillRadial(cairo_t* cr, double cx, double cy, double radius, Color inner, Color outer) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(pattern, 0, inner);
    addStop(pattern, 1, outer);
    cairo_set_source(cr, pattern);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(pattern);
}

void paintGlow(cairo_t* cr, double cx, double cy, double radius, Color centre) {
    cairo_pattern_t* pattern = cairo_pattern_create_radial(cx, cy, 0, cx, cy, radius);
    addStop(pattern, 0, centre);
    // Falls quickly at first and then slowly, for a bright core with a wide halo: alpha 0.8 is
    // down to 0.36 at 35% of the radius. The colour stays the same in all stops and only alpha
    // changes.
    addStop(pattern, 0.35, withAlpha(centre, centre.a * 0.45));
    addStop(pattern, 1, withAlpha(centre, 0));
    cairo_set_source(cr, pattern);
    // Discards whatever path the caller had, and the fill below leaves it empty.
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * std::numbers::pi);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
}

void paintVertical(cairo_t* cr, double height, Color top, Color bottom) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, 0, 0, height);
    addStop(pattern, 0, top);
    addStop(pattern, 1, bottom);
    cairo_set_source(cr, pattern);
    // Ignores the current path and covers everything inside the clip.
    cairo_paint(cr);
    cairo_pattern_destroy(pattern);
}

void strokeWith(cairo_t* cr, Color color, double width) {
    setColor(cr, color);
    cairo_set_line_width(cr, width);
    cairo_stroke_preserve(cr);
}

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double pi = std::numbers::pi;
    // Prevents a line from an earlier shape to the first arc. Cairo joins the arcs with straight
    // edges and closing adds the left one; the radius should be at most half the shorter side.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -pi / 2, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, pi / 2);
    cairo_arc(cr, x + radius, y + h - radius, radius, pi / 2, pi);
    cairo_arc(cr, x + radius, y + radius, radius, pi, 3 * pi / 2);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, rx, ry);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 1, 0, 2 * std::numbers::pi);
    // The path survives the restore, but the scaling does not, so a later stroke has even width
    // all round. Neither radius may be zero, since cairo rejects that scale.
    cairo_restore(cr);
}

void polygonPath(cairo_t* cr, const double* points, int count) {
    cairo_new_sub_path(cr);
    // After a new subpath the first line only moves to its point.
    for (int i = 0; i < count; ++i) cairo_line_to(cr, points[2 * i], points[2 * i + 1]);
    cairo_close_path(cr);
}

void symmetricPath(cairo_t* cr, double axis, const double* halfPoints, int count) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < count; ++i)
        cairo_line_to(cr, axis + halfPoints[2 * i], halfPoints[2 * i + 1]);
    // Returns in reverse order so that the outline does not cross itself: with axis 50, an offset
    // of 10 gives x = 60 on the way out and 40 on the way back.
    for (int i = count - 1; i >= 0; --i)
        cairo_line_to(cr, axis - halfPoints[2 * i], halfPoints[2 * i + 1]);
    cairo_close_path(cr);
}
