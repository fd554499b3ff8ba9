// The program's icon for the desktop: the player's ship climbing out of a night sky, at every
// size the desktop's icon theme asks for.
#include "content/Content.h"
#include "content/Palette.h"
#include "content/gfx/Emblems.h"

#include <string>

namespace {

bool makeIcon(Output& out, int size) {
    Canvas canvas(size, size);
    cairo_t* cr = canvas.cr();
    const double inset = size / 32.0;
    roundedRect(cr, inset, inset, size - 2 * inset, size - 2 * inset, size * 0.18);
    cairo_clip_preserve(cr); // the glow stays inside the rounded corners
    fillLinear(cr, 0, 0, palette::kNightBlue, 0, size, palette::kNight);
    paintGlow(cr, size * 0.5, size * 0.86, size * 0.3, withAlpha(palette::kAccentLight, 0.5));
    drawHeroShip(cr, size * 0.5, size * 0.5, size / 80.0);
    return out.picture("icons/oru-vek-" + std::to_string(size) + ".png", canvas);
}

} // namespace

void addIconJobs(Jobs& jobs) {
    for (const int size : kIconSizes) {
        jobs.push_back({"icon " + std::to_string(size), 1,
                        [size](Output& out) { return makeIcon(out, size); }});
    }
}
