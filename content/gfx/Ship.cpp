// The player's ship: three frames of 46 x 70 (level, banking right, banking left).
#include "content/Content.h"
#include "content/Palette.h"

namespace {

constexpr int kFrameWidth = 46;
constexpr int kFrameHeight = 70;
constexpr double kAxis = 23;

// Right half of the hull, nose at the top; the needles leave at x 13 and 27, y 5, the side
// guns at x 2 and 38, y 26.
constexpr double kHull[] = {0, 2, 3, 7, 5, 14, 7, 22, 9, 30, 9, 44, 7, 54, 5, 60, 0, 58};
constexpr double kWing[] = {6, 24, 10, 27, 21, 39, 22, 47, 14, 46, 8, 52};

// The half outline with its right side squeezed by rightScale and its left by leftScale.
void bankedPath(cairo_t* cr, double top, const double* half, int count, double rightScale,
                double leftScale) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < count; ++i)
        cairo_line_to(cr, kAxis + half[2 * i] * rightScale, top + half[2 * i + 1]);
    for (int i = count - 1; i >= 0; --i)
        cairo_line_to(cr, kAxis - half[2 * i] * leftScale, top + half[2 * i + 1]);
    cairo_close_path(cr);
}

void drawGun(cairo_t* cr, double x, double y1, double y2) {
    cairo_rectangle(cr, x - 1, y1, 2, y2 - y1);
    setColor(cr, palette::kHullShade);
    cairo_fill(cr);
    cairo_rectangle(cr, x - 1, y1, 2, 1.5);
    setColor(cr, palette::kCyan);
    cairo_fill(cr);
}

// bank: 0 level, 1 right, -1 left.
void drawFrame(cairo_t* cr, double top, int bank) {
    const double right = bank > 0 ? 0.78 : 1.0;
    const double left = bank < 0 ? 0.78 : 1.0;
    const double lightX = kAxis - 8 * (bank == 0 ? 1 : bank);

    paintGlow(cr, kAxis, top + 63, 8, withAlpha(palette::kCyan, 0.9));
    paintGlow(cr, kAxis, top + 64, 4, rgb(0xffffff, 0.9));
    // Wings under the hull, wing guns at their tips.
    bankedPath(cr, top, kWing, std::size(kWing) / 2, right, left);
    fillLinear(cr, 0, top + 24, palette::kAccentLight, 0, top + 52, rgb(0x9a3008));
    strokeWith(cr, palette::kInk, 0.8);
    cairo_new_path(cr);
    drawGun(cr, kAxis - 21 * left, top + 22, top + 40);
    drawGun(cr, kAxis + 15 * right, top + 22, top + 40);
    bankedPath(cr, top, kHull, std::size(kHull) / 2, right, left);
    fillLinear(cr, lightX - 12, top, palette::kHull, lightX + 24, top + 20, palette::kHullShade);
    strokeWith(cr, palette::kInk, 1);
    cairo_new_path(cr);
    // Needle guns on their pods, and the canopy.
    for (const double x : {13.0, 27.0}) {
        roundedRect(cr, x - 2.5, top + 9, 5, 20, 2);
        fillLinear(cr, x - 2.5, 0, palette::kHull, x + 2.5, 0, palette::kHullShade);
        strokeWith(cr, palette::kInk, 0.8);
        cairo_new_path(cr);
        drawGun(cr, x, top + 5, top + 10);
    }
    ellipsePath(cr, kAxis + bank * 1.5, top + 26, 3.2, 7);
    fillLinear(cr, 0, top + 19, rgb(0xd0f8ff), 0, top + 33, rgb(0x1878b0));
    cairo_new_path(cr);
}

bool makeShip(Output& out) {
    Canvas canvas(kFrameWidth, 3 * kFrameHeight);
    drawFrame(canvas.cr(), 0, 0);
    drawFrame(canvas.cr(), kFrameHeight, 1);
    drawFrame(canvas.cr(), 2 * kFrameHeight, -1);
    return out.picture("gfx/shippy.tga", canvas);
}

} // namespace

void addShipJobs(Jobs& jobs) {
    jobs.push_back({"ship", 1, makeShip});
}
