/*
 * Draws three animal emblems and a ship into the caller's cairo context. Shapes are given in units
 * around (0, 0), then moved to (cx, cy) and scaled. The eagle and the dragon share fillSilhouette,
 * which mirrors half an outline, and add details on top; the tiger is built up from separate
 * shapes, and the ship mirrors its own half outline. Later shapes cover earlier ones, so the order
 * of the calls is part of each picture. Each cairo_save has its cairo_restore, which gives the
 * caller's coordinates back.
 */
#include "content/gfx/Emblems.h"

#include "content/Palette.h"

#include <numbers>

namespace {

// Right halves of the silhouettes, mirrored about the centre line.
constexpr double kEagle[] = {0,   -34, 5,  -33, 8,  -26, 9,  -18, 22, -16, 48, -30, 78, -46,
                             100, -50, 92, -38, 98, -33, 84, -24, 90, -18, 74, -10, 78, -4,
                             58,  -1,  36, 6,   16, 12,  14, 26,  22, 40,  8,  36,  0,  44};
// The list starts and ends at x = 0, so the two mirrored halves meet on the centre line without a
// gap.
constexpr double kDragon[] = {0,  -30, 5,  -34, 12,  -56, 11, -36, 16,  -28, 26, -22,
                              46, -46, 78, -62, 104, -60, 90, -48, 100, -40, 82, -32,
                              92, -22, 72, -18, 80,  -8,  56, -6,  34,  4,   20, 14,
                              14, 34,  8,  52,  18,  62,  4,  58,  0,   64};

void fillSilhouette(cairo_t* cr, double cx, double cy, double scale, const double* half, int count,
                    Color light, Color dark) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    symmetricPath(cr, 0, half, count);
    // Cairo keeps the path through a restore, already placed and scaled. The gradient and the line
    // width that follow are in the caller's units, which is why they are multiplied by scale.
    cairo_restore(cr);
    fillLinear(cr, cx, cy - 60 * scale, light, cx, cy + 60 * scale, dark);
    strokeWith(cr, scaled(dark, 0.4), 2 * scale);
    cairo_new_path(cr);
}

} // namespace

void drawEagle(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark) {
    fillSilhouette(cr, cx, cy, scale, kEagle, std::size(kEagle) / 2, light, dark);
    // The white head and the eye.
    ellipsePath(cr, cx, cy - 26 * scale, 8 * scale, 9 * scale);
    setColor(cr, rgb(0xf4f0e6));
    cairo_fill(cr);
    // The head ellipse ends 17 units above the centre and this triangle's tip lies 12 above it, so
    // the tip shows below the head.
    cairo_move_to(cr, cx - 3 * scale, cy - 22 * scale);
    cairo_line_to(cr, cx, cy - 12 * scale);
    cairo_line_to(cr, cx + 3 * scale, cy - 22 * scale);
    setColor(cr, rgb(0xffb020));
    cairo_fill(cr);
}

void drawTiger(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark) {
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Ears, then the face.
    for (double side : {-1.0, 1.0}) {
        // The multiplication by side mirrors each ear. Its inner corner at (30, -30) lies within
        // the face ellipse, which is painted later and hides it.
        const double ear[] = {side * 30, -30, side * 52, -58, side * 58, -18};
        polygonPath(cr, ear, 3);
    }
    setColor(cr, dark);
    cairo_fill(cr);
    ellipsePath(cr, 0, 0, 60, 52);
    cairo_restore(cr);
    fillRadial(cr, cx, cy - 10 * scale, 70 * scale, light, dark);
    strokeWith(cr, scaled(dark, 0.4), 2 * scale);
    cairo_new_path(cr);
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    // Stripes, eyes and nose.
    setColor(cr, rgb(0x1a1008));
    for (double side : {-1.0, 1.0}) {
        for (int i = 0; i < 3; ++i) {
            const double y = -20 + i * 16.0;
            const double stripe[] = {side * 60, y, side * 34, y + 6, side * 58, y + 8};
            polygonPath(cr, stripe, 3);
        }
        const double brow[] = {side * 4, -48, side * 14, -30, side * 20, -46};
        polygonPath(cr, brow, 3);
    }
    // One fill paints the three stripes and the brow of both sides, eight polygons gathered in a
    // single path.
    cairo_fill(cr);
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, side * 22, -10, 9, 6);
        setColor(cr, rgb(0xfff2a0));
        cairo_fill(cr);
        ellipsePath(cr, side * 22, -10, 2.5, 5);
        setColor(cr, rgb(0x101010));
        cairo_fill(cr);
    }
    // The pale muzzle spans y 6 to 38 and must come before the nose, which lies on it at 10 to 20.
    ellipsePath(cr, 0, 22, 22, 16);
    setColor(cr, rgb(0xfff6e8));
    cairo_fill(cr);
    const double nose[] = {-8, 10, 8, 10, 0, 20};
    polygonPath(cr, nose, 3);
    setColor(cr, rgb(0x3a1a10));
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawDragon(cairo_t* cr, double cx, double cy, double scale, Color light, Color dark) {
    fillSilhouette(cr, cx, cy, scale, kDragon, std::size(kDragon) / 2, light, dark);
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, cx + side * 6 * scale, cy - 26 * scale, 2.5 * scale, 1.6 * scale);
        setColor(cr, rgb(0xffe060));
        cairo_fill(cr);
    }
}

void drawHeroShip(cairo_t* cr, double cx, double cy, double scale) {
    constexpr double kHalf[] = {0, -30, 6, -14, 10, 4, 30, 16, 32, 24, 10, 20, 8, 28, 0, 24};
    cairo_save(cr);
    cairo_translate(cr, cx, cy);
    cairo_scale(cr, scale, scale);
    symmetricPath(cr, 0, kHalf, std::size(kHalf) / 2);
    cairo_restore(cr);
    // The shading runs from left to right, so the two mirrored halves of the hull differ in tone.
    fillLinear(cr, cx - 30 * scale, cy, palette::kHull, cx + 30 * scale, cy, palette::kHullShade);
    strokeWith(cr, palette::kInk, 1.5 * scale);
    cairo_new_path(cr);
    paintGlow(cr, cx, cy + 30 * scale, 10 * scale, withAlpha(palette::kCyan, 0.9));
}
