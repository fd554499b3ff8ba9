#pragma once
// Drawing helpers shared by every picture: colours, gradients, glows and common shapes.
#include "tools/contentgen/Canvas.h"

#include <cstdint>

constexpr Color rgb(std::uint32_t hex, double alpha = 1) {
    return {static_cast<double>((hex >> 16) & 0xff) / 255.0,
            static_cast<double>((hex >> 8) & 0xff) / 255.0, static_cast<double>(hex & 0xff) / 255.0,
            alpha};
}
Color mix(Color from, Color to, double t);
Color withAlpha(Color color, double alpha);
Color scaled(Color color, double brightness);

void setColor(cairo_t* cr, Color color);
void addStop(cairo_pattern_t* pattern, double offset, Color color);
// Fills the current path with a gradient from one point to another, keeping the path.
void fillLinear(cairo_t* cr, double x0, double y0, Color from, double x1, double y1, Color to);
// Fills the current path with a radial gradient from (cx, cy) outward.
void fillRadial(cairo_t* cr, double cx, double cy, double radius, Color inner, Color outer);
// A soft round light fading to transparent at radius.
void paintGlow(cairo_t* cr, double cx, double cy, double radius, Color centre);
// Paints the whole canvas with a vertical gradient.
void paintVertical(cairo_t* cr, double height, Color top, Color bottom);
void strokeWith(cairo_t* cr, Color color, double width);

void roundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry);
// A closed path through the points (x, y pairs).
void polygonPath(cairo_t* cr, const double* points, int count);
// A shape given as its right half (x offsets from the axis, y), mirrored to the left.
void symmetricPath(cairo_t* cr, double axis, const double* halfPoints, int count);
