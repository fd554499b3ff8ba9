// bar1.tga: the energy bar. Rows 20-60 hold the fill, rows 60-120 the empty bar; the game
// draws the fill over the empty bar's groove (fill row r lands on bar row r + 60).
#include "content/Content.h"
#include "content/Palette.h"

namespace {

// Bar values (energy x 8) where the weapon changes; the first is also the low-energy alarm.
constexpr double kWeaponMarks[] = {141, 207, 301, 401, 525, 782};
constexpr double kGrooveTop = 84;
constexpr double kGrooveBottom = 116;
constexpr double kFillShift = 60;

void drawEmptyBar(cairo_t* cr) {
    roundedRect(cr, 0.5, 72.5, 799, 47, 6);
    fillLinear(cr, 0, 72, rgb(0x3a4660, 0.95), 0, 120, rgb(0x0c101a, 0.95));
    strokeWith(cr, rgb(0x8ea0c8), 1);
    cairo_new_path(cr);
    cairo_rectangle(cr, 4, kGrooveTop, 786, kGrooveBottom - kGrooveTop);
    setColor(cr, rgb(0x05070c));
    cairo_fill(cr);
    for (const double x : kWeaponMarks) {
        const bool alarm = x == kWeaponMarks[0];
        const Color color = alarm ? rgb(0xff4030) : palette::kAccentLight;
        const double tip[] = {x - 5, 62, x + 5, 62, x, 72};
        polygonPath(cr, tip, 3);
        setColor(cr, color);
        cairo_fill(cr);
        cairo_rectangle(cr, x - 0.5, 72, 1, kGrooveBottom - 72);
        setColor(cr, withAlpha(color, 0.8));
        cairo_fill(cr);
    }
    centredTextPath(cr, "ENERGY", Font{kFontFamily, true, 9}, 60, 81);
    setColor(cr, rgb(0xb0c0e0));
    cairo_fill(cr);
}

void drawFill(cairo_t* cr) {
    const double top = kGrooveTop - kFillShift + 1;
    const double bottom = kGrooveBottom - kFillShift - 1;
    cairo_pattern_t* pattern = cairo_pattern_create_linear(4, 0, 790, 0);
    addStop(pattern, 0, rgb(0xff2a10));
    addStop(pattern, 141.0 / 790, rgb(0xff8a1f));
    addStop(pattern, 301.0 / 790, rgb(0xffe040));
    addStop(pattern, 525.0 / 790, rgb(0x60e060));
    addStop(pattern, 1, rgb(0x46d8ff));
    cairo_rectangle(cr, 4, top, 786, bottom - top);
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    cairo_pattern_destroy(pattern);
    // A gloss on the upper half.
    cairo_rectangle(cr, 4, top, 786, (bottom - top) / 2);
    fillLinear(cr, 0, top, rgb(0xffffff, 0.55), 0, (top + bottom) / 2, rgb(0xffffff, 0.05));
    cairo_new_path(cr);
    for (const double x : kWeaponMarks) {
        cairo_rectangle(cr, x - 0.5, top, 1, bottom - top);
        setColor(cr, rgb(0x000000, 0.35));
        cairo_fill(cr);
    }
}

bool makeEnergyBar(Output& out) {
    Canvas canvas(800, 120);
    drawFill(canvas.cr());
    drawEmptyBar(canvas.cr());
    return out.picture("gfx/bar1.tga", canvas);
}

} // namespace

void addHudJobs(Jobs& jobs) {
    jobs.push_back({"energy bar", 1, makeEnergyBar});
}
