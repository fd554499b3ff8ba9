// The eight falling bonuses: a glowing capsule each, told apart by colour and symbol.
#include "content/Content.h"
#include "content/Palette.h"

#include <numbers>
#include <string>

namespace {

constexpr int kSize = 32;
constexpr double kCentre = 16;

// Lays down the glow and disc behind a symbol, so a draw function calls it first or the disc would
// cover the symbol. The disc has radius 12.5 and half the 1.3 line lies outside it, which puts the
// rim 13.15 pixels from the centre.
void capsule(cairo_t* cr, Color color) {
    paintGlow(cr, kCentre, kCentre, 16, withAlpha(color, 0.7));
    ellipsePath(cr, kCentre, kCentre, 12.5, 12.5);
    fillRadial(cr, 12, 11, 17, mix(color, rgb(0xffffff), 0.6), scaled(color, 0.45));
    strokeWith(cr, rgb(0xffffff, 0.9), 1.3);
    // The disc's path outlives the fill and the stroke. Left in place, it would join the symbol's
    // path and be painted again with it.
    cairo_new_path(cr);
}

void symbolText(cairo_t* cr, const char* text, Box box) {
    fittedTextPath(cr, text, Font{kFontFamily, true, 16}, box);
    strokeWith(cr, rgb(0x000000, 0.6), 1.6);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

// The count is in points, not doubles: the 12 numbers of the shield are passed as 6. The outline
// goes first and the white fill covers its inner half, leaving about 0.7 of the 1.4 visible.
void whiteShape(cairo_t* cr, const double* points, int count) {
    polygonPath(cr, points, count);
    strokeWith(cr, rgb(0x000000, 0.6), 1.4);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

void shield(cairo_t* cr) {
    capsule(cr, rgb(0x3a7aff));
    constexpr double kShape[] = {16, 8, 23, 10, 22, 18, 16, 24, 10, 18, 9, 10};
    whiteShape(cr, kShape, 6);
}
void speedUp(cairo_t* cr) {
    capsule(cr, rgb(0x30c050));
    // The second chevron sits 7 lower and each is 5 thick along the centre line, so a gap of 2
    // stays between them.
    for (double y : {8.0, 15.0}) {
        const double chevron[] = {16, y, 23, y + 7, 20, y + 9, 16, y + 5, 12, y + 9, 9, y + 7};
        whiteShape(cr, chevron, 6);
    }
}
void powerUp(cairo_t* cr) {
    capsule(cr, rgb(0xff8a1f));
    symbolText(cr, "P", {9, 8, 23, 24});
}
void bonus1000(cairo_t* cr) {
    capsule(cr, rgb(0xe0b020));
    symbolText(cr, "1000", {6, 11, 26, 21});
}
void maxPower(cairo_t* cr) {
    capsule(cr, rgb(0xe02020));
    symbolText(cr, "MAX", {6, 11, 26, 21});
}
void smartBomb(cairo_t* cr) {
    capsule(cr, rgb(0x9030d0));
    ellipsePath(cr, 15, 18, 6.5, 6.5);
    strokeWith(cr, rgb(0x000000, 0.6), 1.4);
    setColor(cr, rgb(0x202028));
    cairo_fill(cr);
    // The fuse starts 6.4 from the bomb's centre, just inside its 6.5 radius, so the two touch. It
    // ends at (24, 8), where the spark is painted over it.
    cairo_move_to(cr, 19, 13);
    cairo_curve_to(cr, 21, 9, 23, 9, 24, 8);
    setColor(cr, rgb(0xffffff));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    paintGlow(cr, 24, 8, 4, rgb(0xffe040));
}
void autoFire(cairo_t* cr) {
    capsule(cr, rgb(0x20b0c0));
    for (double x : {11.0, 16.0, 21.0}) {
        roundedRect(cr, x - 1.5, 8, 3, 16, 1.5);
        strokeWith(cr, rgb(0x000000, 0.5), 1);
        setColor(cr, rgb(0xffffff));
        cairo_fill(cr);
    }
}
void electro(cairo_t* cr) {
    capsule(cr, rgb(0xf0e020));
    constexpr double kBolt[] = {18, 6, 10, 18, 15, 18, 13, 26, 22, 13, 17, 13};
    whiteShape(cr, kBolt, 6);
}

struct Bonus {
    const char* name;
    void (*draw)(cairo_t*);
};

constexpr Bonus kBonuses[] = {
    {"shield", shield},       {"speedup", speedUp},   {"powerup", powerUp},
    {"bonus1000", bonus1000}, {"maxpower", maxPower}, {"smartbomb", smartBomb},
    {"autofire", autoFire},   {"electro", electro},
};

} // namespace

void addBonusJobs(Jobs& jobs) {
    jobs.push_back({"bonuses", 1, [](Output& out) {
                        bool ok = true;
                        for (const Bonus& bonus : kBonuses) {
                            Canvas canvas(kSize, kSize);
                            bonus.draw(canvas.cr());
                            const std::string name = bonus.name;
                            // The write stands left of && so that it still runs after an earlier
                            // failure; one failed picture makes the job fail but stops none of the
                            // others.
                            ok = out.picture("gfx/bonus/" + name + ".tga", canvas) && ok;
                            ok = out.helpPicture("bonus-" + name + ".png", canvas) && ok;
                        }
                        return ok;
                    }});
}
