// The main menu's pictures, the pointer and the start-up dialog's picture.
#include "content/Content.h"
#include "content/Palette.h"
#include "content/gfx/Emblems.h"
#include "tools/contentgen/Random.h"

#include <numbers>

namespace {

// The game's name in its logo lettering, fitted into the box.
void drawTitle(cairo_t* cr, const Box& box) {
    const Font font{kFontFamily, true, 120};
    cairo_save(cr);
    // The path outlives cairo_restore, because cairo keeps it outside the saved state, so the
    // stroke and fill below still find the letters.
    fittedTextPath(cr, "ORU-VEK", font, box);
    cairo_restore(cr);
    // Stroked before the fill, so the fill hides the inner half of the outline. In the start-up
    // picture's box, 22 high, the line is 1.98 wide and about 1 pixel shows outside the letters.
    strokeWith(cr, rgb(0x2a0e04), box.height() * 0.09);
    fillLinear(cr, 0, box.y1, palette::kAccentLight, 0, box.y2, rgb(0xd8380c));
    cairo_new_path(cr);
    // A highlight across the upper half of the letters.
    cairo_save(cr);
    fittedTextPath(cr, "ORU-VEK", font, box);
    // The letters are set again because the path was just cleared, this time as a clip: the
    // rectangle then tints the letters alone, and the restore lifts the clip. A box from y 40 to
    // 150 gets its highlight down to 40 + 110 x 0.42 = 86.2.
    cairo_clip(cr);
    cairo_rectangle(cr, box.x1, box.y1, box.width(), box.height() * 0.42);
    setColor(cr, rgb(0xffffff, 0.28));
    cairo_fill(cr);
    cairo_restore(cr);
}

bool makePointer(Output& out) {
    Canvas canvas(24, 24);
    cairo_t* cr = canvas.cr();
    // The tip sits on the top-left pixel: that pixel is the hot spot.
    constexpr double kArrow[] = {0.5, 0.5,  0.5,  19, 5.5,  14.5, 9,
                                 22,  12.5, 20.5, 9,  13.5, 16,   13.5};
    // The array holds x, y pairs, so its 14 numbers make 7 points.
    polygonPath(cr, kArrow, std::size(kArrow) / 2);
    fillLinear(cr, 0, 0, rgb(0xffffff), 12, 20, palette::kAccentLight);
    strokeWith(cr, palette::kInk, 1.2);
    return out.picture("gfx/mouse.tga", canvas);
}

bool makeMenuItems(Output& out) {
    // The fourth label, below the first three, is the replays', boxed as Options is.
    Canvas canvas(112, 124);
    cairo_t* cr = canvas.cr();
    setColor(cr, rgb(0xffffff));
    cairo_paint(cr);
    const Font font{kFontFamily, true, 30};
    const struct {
        const char* text;
        Box box;
    } kItems[] = {{"Play", {4, 3, 108, 35}},
                  {"Options", {4, 41, 108, 63}},
                  {"Quit", {4, 68, 108, 95}},
                  {"Replays", {4, 100, 108, 122}}};
    for (const auto& item : kItems) {
        fittedTextPath(cr, item.text, font, item.box);
        // The gradient spans the label's own box, so labels of different heights run through the
        // same two shades. The path survives this fill and has to be cleared, or the next label
        // would be filled together with this one.
        fillLinear(cr, 0, item.box.y1, palette::kInkSoft, 0, item.box.y2, palette::kInk);
        cairo_new_path(cr);
    }
    return out.picture("gfx/plopq.bmp", canvas);
}

bool makeLogo(Output& out) {
    Canvas canvas(480, 200);
    cairo_t* cr = canvas.cr();
    setColor(cr, rgb(0xffffff));
    cairo_paint(cr);
    // A soft sun behind the lettering, kept off the outer border.
    paintGlow(cr, 240, 100, 150, rgb(0xffd9a0, 0.8));
    cairo_set_line_width(cr, 3);
    // Three arcs bulge upward, since y grows downward and the angles run from 1.15 to 1.85 pi.
    // Their tops fall at centre minus radius: 250 - 200 = 50, then 264 - 180 = 84 and 278 - 160 =
    // 118, while the alpha fades from 0.35 to 0.15.
    for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, 240, 250 + i * 14.0, 200 - i * 20.0, std::numbers::pi * 1.15,
                  std::numbers::pi * 1.85);
        setColor(cr, withAlpha(palette::kAccent, 0.35 - i * 0.1));
        cairo_stroke(cr);
    }
    drawTitle(cr, {30, 40, 450, 150});
    const Font small{kFontFamily, false, 14};
    centredTextPath(cr, "a vertical shoot-'em-up", small, 240, 190);
    setColor(cr, palette::kInkSoft);
    cairo_fill(cr);
    return out.picture("gfx/logo1.bmp", canvas);
}

bool makeMakersLogo(Output& out) {
    Canvas canvas(160, 60);
    cairo_t* cr = canvas.cr();
    setColor(cr, rgb(0xffffff));
    cairo_paint(cr);
    ellipsePath(cr, 30, 30, 20, 20);
    // The gradient's centre sits up and left of the disc's centre at (30, 30), which makes the
    // disc look lit from that side.
    fillRadial(cr, 24, 22, 26, palette::kCyan, palette::kNightBlue);
    cairo_new_path(cr);
    constexpr double kWing[] = {18, 34, 30, 16, 42, 34, 30, 28};
    polygonPath(cr, kWing, 4);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
    const Font font{kFontFamily, true, 16};
    fittedTextPath(cr, "ORU-VEK", font, {58, 16, 154, 34});
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    fittedTextPath(cr, "crew", Font{kFontFamily, false, 12}, {58, 38, 154, 50});
    setColor(cr, palette::kInkSoft);
    cairo_fill(cr);
    return out.picture("gfx/morwynd.bmp", canvas);
}

bool makeEngineLogo(Output& out) {
    Canvas canvas(120, 60);
    cairo_t* cr = canvas.cr();
    setColor(cr, rgb(0xffffff));
    cairo_paint(cr);
    roundedRect(cr, 6, 10, 40, 40, 8);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    fittedTextPath(cr, "K", Font{kFontFamily, true, 30}, {12, 16, 40, 44});
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
    fittedTextPath(cr, "2-D", Font{kFontFamily, true, 16}, {52, 12, 114, 30});
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    // No colour is set for this word: it takes the ink that is still cairo's source from the word
    // before.
    fittedTextPath(cr, "engine", Font{kFontFamily, false, 14}, {52, 34, 114, 50});
    cairo_fill(cr);
    return out.picture("gfx/vrx.bmp", canvas);
}

bool makeStartupPicture(Output& out) {
    Canvas canvas(131, 120);
    cairo_t* cr = canvas.cr();
    paintVertical(cr, 120, palette::kNightBlue, palette::kNight);
    // A constant seed, so the star field does not depend on when the picture is made.
    Random stars(7);
    for (int i = 0; i < 40; ++i) {
        cairo_rectangle(cr, stars.range(0, 131), stars.range(0, 120), 1, 1);
        setColor(cr, rgb(0xffffff, stars.range(0.3, 0.9)));
        cairo_fill(cr);
    }
    drawHeroShip(cr, 65, 52, 1.2);
    drawTitle(cr, {8, 92, 123, 114});
    return out.picture("gfx/startup.bmp", canvas);
}

} // namespace

// Nothing is drawn here; the entries hold functions that draw once they are called with an Output.
void addMenuJobs(Jobs& jobs) {
    jobs.push_back({"pointer", 1, makePointer});
    jobs.push_back({"menu items", 1, makeMenuItems});
    jobs.push_back({"logo", 1, makeLogo});
    jobs.push_back({"makers' logo", 1, makeMakersLogo});
    jobs.push_back({"engine logo", 1, makeEngineLogo});
    jobs.push_back({"start-up picture", 1, makeStartupPicture});
}
