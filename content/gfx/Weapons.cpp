// weapons.tga: every shot, shield, arc and effect sprite inside the rectangle the game reads.
// The sheet is drawn additively (alpha weights the colour added), so most sprites are bright
// light on transparent black; the egg, its shadow, shot 14 and the wreck use normal blending.
#include "content/Content.h"
#include "content/Palette.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;

// Box edges are sheet pixels, so the centre may fall between them: "bolt" spans x 189 to 196 and
// centres on 192.5.
double cx(const Box& b) {
    return (b.x1 + b.x2) / 2;
}
double cy(const Box& b) {
    return (b.y1 + b.y2) / 2;
}
// Half the shorter side, so a circle of this radius fits inside a box that isn't square: "laser",
// 10 by 171, gives 5.
double radius(const Box& b) {
    return std::min(b.width(), b.height()) / 2;
}

// Paints a glow of radius 1 at the origin of a space scaled by half the box's size, which
// stretches the round glow into an ellipse that fits the box. The box needs a width and height
// above zero, since a zero scale puts the cairo context into an error state. The restore keeps the
// scaling away from whatever is drawn next.
void glowIn(cairo_t* cr, const Box& b, Color color) {
    cairo_save(cr);
    cairo_translate(cr, cx(b), cy(b));
    cairo_scale(cr, b.width() / 2, b.height() / 2);
    paintGlow(cr, 0, 0, 1, color);
    cairo_restore(cr);
}

// The ellipse follows both sides of the box while the gradient's radius follows the shorter one.
// For p9, 19 by 20 with fraction 0.55, the ellipse has half axes 5.225 and 5.5 and the gradient a
// radius of 5.225.
void coreIn(cairo_t* cr, const Box& b, double fraction, Color color) {
    ellipsePath(cr, cx(b), cy(b), b.width() / 2 * fraction, b.height() / 2 * fraction);
    fillRadial(cr, cx(b), cy(b), radius(b) * fraction, rgb(0xffffff), withAlpha(color, 0.9));
    // The fill helpers leave the path in place, which drawEgg relies on when it strokes the shape
    // it has just filled. Without this line the next shape would be added to the old path and
    // painted along with it.
    cairo_new_path(cr);
}

void orb(cairo_t* cr, const Box& b, Color color) {
    glowIn(cr, b, color);
    coreIn(cr, b, 0.45, color);
}

// Strokes a wide, half transparent band and then a thin, paler line along the same circle. Setting
// r back by width makes the band, 2 * width thick, end exactly at radius(b): for p14, 39 by 39
// with width 3, r is 16.5 and the band runs from 13.5 to 19.5. The width must stay below
// radius(b), or r is no longer positive.
void ring(cairo_t* cr, const Box& b, Color color, double width) {
    const double r = radius(b) - width;
    // cairo_arc draws a line from the current point if there is one, so callers must come here
    // with an empty path.
    cairo_arc(cr, cx(b), cy(b), r, 0, 2 * kPi);
    setColor(cr, withAlpha(color, 0.5));
    cairo_set_line_width(cr, width * 2);
    cairo_stroke(cr);
    // cairo_stroke has consumed the path, so the circle is traced again for the second pass.
    cairo_arc(cr, cx(b), cy(b), r, 0, 2 * kPi);
    setColor(cr, mix(color, rgb(0xffffff), 0.6));
    cairo_set_line_width(cr, width * 0.7);
    cairo_stroke(cr);
}

// A vertical streak: bright core fading to the colour at its edges.
void streak(cairo_t* cr, const Box& b, Color color, double coreWidth) {
    glowIn(cr, b, withAlpha(color, 0.7));
    // A corner radius of half the width gives round ends. The core stops one pixel short of the
    // box at top and bottom: for "needle" it covers x 7 to 9 and y 34 to 42.
    roundedRect(cr, cx(b) - coreWidth / 2, b.y1 + 1, coreWidth, b.height() - 2, coreWidth / 2);
    fillLinear(cr, 0, b.y1, rgb(0xffffff), 0, b.y2, withAlpha(color, 0.6));
    cairo_new_path(cr);
}

// Fire: a tongue of flame pointing up.
void flame(cairo_t* cr, const Box& b, Color outer, Color inner) {
    // w is half the width but h the full height. The outline runs from the tip at the top down the
    // right side to the bottom centre and back up the left. A Bézier curve only approaches its
    // control points, so each side bulges to about 0.52 of w and the tongue takes up roughly half
    // the box's width.
    const double w = b.width() / 2, h = b.height();
    cairo_move_to(cr, cx(b), b.y1);
    cairo_curve_to(cr, cx(b) + w * 0.3, b.y1 + h * 0.35, cx(b) + w, b.y1 + h * 0.55, cx(b), b.y2);
    cairo_curve_to(cr, cx(b) - w, b.y1 + h * 0.55, cx(b) - w * 0.3, b.y1 + h * 0.35, cx(b), b.y1);
    fillLinear(cr, 0, b.y1, withAlpha(outer, 0.2), 0, b.y2, outer);
    cairo_new_path(cr);
    // Since w is already half the width, w * 0.5 trims a quarter from each side. For p10, x 21 to
    // 32 and y 5 to 21, the inner glow covers x 23.75 to 29.25 and y 11.4 to 21.
    const Box core{b.x1 + w * 0.5, b.y1 + h * 0.4, b.x2 - w * 0.5, b.y2};
    glowIn(cr, core, inner);
}

void verticalBeam(cairo_t* cr, const Box& b, Color color) {
    // Both ends of the gradient have y 0, so the colour changes across the beam but not along it,
    // which lets the sprite repeat downward without a seam. For "column", x 222 to 252, the white
    // line falls on x 237 and the 0.7 stops on 231 and 243.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(b.x1, 0, b.x2, 0);
    addStop(pattern, 0, withAlpha(color, 0));
    addStop(pattern, 0.3, withAlpha(color, 0.7));
    addStop(pattern, 0.5, rgb(0xffffff));
    addStop(pattern, 0.7, withAlpha(color, 0.7));
    addStop(pattern, 1, withAlpha(color, 0));
    cairo_rectangle(cr, b.x1, b.y1, b.width(), b.height());
    cairo_set_source(cr, pattern);
    cairo_fill(cr);
    // The context holds its own reference to the pattern once it is set as the source, so this
    // gives up just the one taken on creation.
    cairo_pattern_destroy(pattern);
}

// Enemy shots wear colours that no background uses (magentas, pinks, violets) around a white
// core, and fill the box they hit with, so that they read over any ground at a glance.
constexpr Color kShotMagenta = rgb(0xff3cd2);
constexpr Color kShotPink = rgb(0xff6eb4);
constexpr Color kShotViolet = rgb(0xb46eff);
// The dark rim of the shots that are drawn covering rather than adding light.
constexpr Color kShotRim = rgb(0x200418);

// A disk of the rim colour filling the box, with a white core of `core` its size.
void shotOrb(cairo_t* cr, const Box& b, Color rim, double core) {
    // The disk stops 0.2 pixels inside the box, and the core is then painted over it. Because core
    // is a share of the half size, small shots pass a larger value to keep a visible centre: e7, 6
    // by 7, uses 0.65 and gets half axes of 1.95 and 2.275.
    ellipsePath(cr, cx(b), cy(b), b.width() / 2 - 0.2, b.height() / 2 - 0.2);
    fillRadial(cr, cx(b), cy(b), radius(b), rim, withAlpha(rim, 0.85));
    cairo_new_path(cr);
    ellipsePath(cr, cx(b), cy(b), b.width() / 2 * core, b.height() / 2 * core);
    fillRadial(cr, cx(b), cy(b), radius(b) * core, rgb(0xffffff), mix(rim, rgb(0xffffff), 0.6));
    cairo_new_path(cr);
}

// A closed star of `points` points reaching the box's edge, its valleys at `inner` of that.
void starPath(cairo_t* cr, const Box& b, int points, double inner) {
    // Clears leftovers, so that the first cairo_line_to has no current point and acts as a move to
    // the first tip.
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Even steps are tips and odd steps valleys, starting at -90 degrees, which is straight up
        // because y grows downward. With 5 points a step is 36 degrees, so the first valley lies
        // at -54. The expression starts with kPi, so i / points is never an integer division.
        const double a = kPi * i / points - kPi / 2;
        const double r = i % 2 ? inner : 1.0;
        cairo_line_to(cr, cx(b) + std::cos(a) * r * (b.width() / 2 - 0.3),
                      cy(b) + std::sin(a) * r * (b.height() / 2 - 0.3));
    }
    cairo_close_path(cr);
}

// The valleys at 0.22 make thin spikes, and the glow goes down first so that they stand out on top
// of it.
void star(cairo_t* cr, const Box& b, Color color, int points) {
    glowIn(cr, b, withAlpha(color, 0.6));
    starPath(cr, b, points, 0.22);
    fillRadial(cr, cx(b), cy(b), radius(b), rgb(0xffffff), color);
    cairo_new_path(cr);
}

// A star of light: pale points over a disk of the rim colour that, turning with it, fills
// nearly the whole box, and a white core.
void shotStar(cairo_t* cr, const Box& b, Color rim, int points, double inner) {
    // These factors apply to the full width, so 0.45 means 90 percent of the half width. For e3,
    // 22 by 22, the disk has radius 9.9, the tips reach 10.7, the valleys at 0.6 lie at 6.42 and
    // the core has radius 3.96.
    ellipsePath(cr, cx(b), cy(b), b.width() * 0.45, b.height() * 0.45);
    setColor(cr, withAlpha(rim, 0.9));
    cairo_fill(cr);
    starPath(cr, b, points, inner);
    fillRadial(cr, cx(b), cy(b), radius(b), rgb(0xffffff), mix(rim, rgb(0xffffff), 0.45));
    cairo_new_path(cr);
    ellipsePath(cr, cx(b), cy(b), b.width() * 0.18, b.height() * 0.18);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

void drawNeedle(cairo_t* cr, const Box& b) {
    streak(cr, b, palette::kCyan, 2);
}
void drawDart(cairo_t* cr, const Box& b) {
    glowIn(cr, b, withAlpha(palette::kCyan, 0.6));
    // Nose, right shoulder, the two ends of a tail 2 pixels wide, then the left shoulder. The
    // count given to polygonPath is in points, not in array values, so it must change with the
    // list.
    const double pts[] = {cx(b),    b.y1 + 1,  b.x2 - 1, b.y1 + 8, cx(b) + 1,
                          b.y2 - 1, cx(b) - 1, b.y2 - 1, b.x1 + 1, b.y1 + 8};
    polygonPath(cr, pts, 5);
    fillLinear(cr, 0, b.y1, rgb(0xffffff), 0, b.y2, withAlpha(rgb(0x40a0ff), 0.4));
    cairo_new_path(cr);
}
void drawBlast(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0x60a0ff, 0.7));
    flame(cr, {b.x1 + 4, b.y1 + 2, b.x2 - 4, b.y2 - 4}, rgb(0x80c0ff), rgb(0xffffff));
}
void drawFireball(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0xff7010, 0.9));
    flame(cr, {b.x1 + 3, b.y1, b.x2 - 3, b.y2 - 2}, rgb(0xffa020), rgb(0xffff80));
}
void drawLaserBeam(cairo_t* cr, const Box& b) {
    verticalBeam(cr, b, rgb(0xff3050));
    // Cut at the ship's nose: the bottom end is a bright flare.
    glowIn(cr, {b.x1 - 2, b.y2 - 12, b.x2 + 2, b.y2}, rgb(0xffffff));
}
void drawLaserBolt(cairo_t* cr, const Box& b) {
    streak(cr, b, rgb(0xff4060), 3);
}
void drawOuterShield(cairo_t* cr, const Box& b) {
    for (int i = 0; i < 6; ++i) {
        // Six arcs start 60 degrees apart and each spans 40 (kPi / 4.5), leaving gaps of 20.
        // Stroking inside the loop empties the path each time; otherwise cairo would join one arc
        // to the next with a straight line.
        cairo_arc(cr, cx(b), cy(b), radius(b) - 4, i * kPi / 3, i * kPi / 3 + kPi / 4.5);
        setColor(cr, rgb(0x60c0ff, 0.45));
        cairo_set_line_width(cr, 5);
        cairo_stroke(cr);
    }
    ring(cr, {b.x1 + 6, b.y1 + 6, b.x2 - 6, b.y2 - 6}, rgb(0x3080ff, 0.5), 1.5);
}
void drawInnerShield(cairo_t* cr, const Box& b) {
    ring(cr, b, rgb(0x80e0ff), 3);
    for (int i = 0; i < 3; ++i) {
        // Three arcs of 60 degrees with gaps of 60 between them. In the 80 by 81 box they run from
        // radius 29.75 to 32.25, clear of the ring outside, which covers 34 to 40.
        cairo_arc(cr, cx(b), cy(b), radius(b) - 9, i * 2 * kPi / 3, i * 2 * kPi / 3 + kPi / 3);
        setColor(cr, rgb(0xffffff, 0.8));
        cairo_set_line_width(cr, 2.5);
        cairo_stroke(cr);
    }
}
void drawArcBead(cairo_t* cr, const Box& b) {
    orb(cr, b, rgb(0x90b0ff));
}
void drawTractor(cairo_t* cr, const Box& b) {
    cairo_pattern_t* pattern = cairo_pattern_create_linear(b.x1, 0, b.x2, 0);
    addStop(pattern, 0, rgb(0x40ff90, 0));
    addStop(pattern, 0.5, rgb(0x80ffc0, 0.8));
    addStop(pattern, 1, rgb(0x40ff90, 0));
    cairo_set_source(cr, pattern);
    for (int i = 0; i < 3; ++i) {
        // The source is set once before the loop, because cairo_fill consumes the path but keeps
        // the source. In the 25 pixel high box the bars cover rows 2 to 8, 10 to 16 and 18 to 24,
        // so a change to the spacing or the half height of 3 must still fit the box.
        ellipsePath(cr, cx(b), b.y1 + 5 + i * 8.0, b.width() / 2 - 1, 3);
        cairo_fill(cr);
    }
    cairo_pattern_destroy(pattern);
}
void drawDebris(cairo_t* cr, const Box& b) {
    const double pts[] = {b.x1 + 1, b.y1 + 3, b.x1 + 5, b.y1,     b.x2,
                          b.y1 + 4, b.x2 - 2, b.y2,     b.x1 + 2, b.y2 - 1};
    polygonPath(cr, pts, 5);
    fillLinear(cr, b.x1, b.y1, rgb(0xffd0a0), b.x2, b.y2, rgb(0x804020));
    cairo_new_path(cr);
}
void drawSpinGlow(cairo_t* cr, const Box& b) {
    star(cr, b, rgb(0xffa040), 6);
}
// Also enemy shot 2, the worms' spit.
void drawSpark(cairo_t* cr, const Box& b) {
    shotOrb(cr, b, kShotPink, 0.65);
}
void drawPuff(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0xff8030, 0.8));
    // The insets are uneven on purpose of shape: in the 26 by 24 box this glow centres one pixel
    // left of and two above the middle, and the next one three right and three below, which gives
    // the puff a lumpy outline.
    glowIn(cr, {b.x1 + 5, b.y1 + 4, b.x2 - 7, b.y2 - 8}, rgb(0xffd060, 0.7));
    glowIn(cr, {b.x1 + 9, b.y1 + 9, b.x2 - 3, b.y2 - 3}, rgb(0xffb040, 0.6));
}
void drawWhiteSpark(cairo_t* cr, const Box& b) {
    orb(cr, b, rgb(0xfff0c0));
}
void drawTinySpark(cairo_t* cr, const Box& b) {
    cairo_rectangle(cr, b.x1, b.y1, b.width(), b.height());
    // The factor 1.4 is just under the square root of 2, so in a square box the gradient ends
    // almost exactly at the corners: here a half side of 1.5 gives radius 2.1 against a corner
    // distance of about 2.12.
    fillRadial(cr, cx(b), cy(b), radius(b) * 1.4, rgb(0xffffff), rgb(0xffe080, 0.6));
    cairo_new_path(cr);
}
void drawDot(cairo_t* cr, const Box& b) {
    cairo_rectangle(cr, b.x1, b.y1, b.width(), b.height());
    fillRadial(cr, cx(b), cy(b), radius(b) * 1.4, rgb(0xffffff), rgb(0xffa040, 0.5));
    cairo_new_path(cr);
}
void drawStar(cairo_t* cr, const Box& b) {
    star(cr, b, rgb(0xfff080), 4);
}
void drawParticleFireball(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0xff5010, 0.9));
    coreIn(cr, b, 0.55, rgb(0xffc030));
}
void drawFlameTongue(cairo_t* cr, const Box& b) {
    flame(cr, b, rgb(0xff6010), rgb(0xffe070));
}
void drawTallGlow(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0xff9040, 0.7));
    glowIn(cr, {cx(b) - 4, b.y1 + 4, cx(b) + 4, b.y2 - 4}, rgb(0xfff0c0, 0.9));
}
void drawShard(cairo_t* cr, const Box& b) {
    const double pts[] = {b.x1 + 2, b.y2 - 2, cx(b) + 2, b.y1 + 1, b.x2 - 1, cy(b) + 3};
    polygonPath(cr, pts, 3);
    fillLinear(cr, b.x1, b.y2, rgb(0x8080ff), b.x2, b.y1, rgb(0xffffff));
    cairo_new_path(cr);
}
void drawShockRing(cairo_t* cr, const Box& b) {
    ring(cr, b, rgb(0xa0d0ff), 3);
}
void drawShellBit(cairo_t* cr, const Box& b) {
    cairo_rectangle(cr, b.x1, b.y1, b.width(), b.height());
    setColor(cr, rgb(0xfff8e0, 0.9));
    cairo_fill(cr);
}
void drawParticleRing(cairo_t* cr, const Box& b) {
    ring(cr, b, rgb(0xffb050), 2.5);
}
// Also enemy shot 12, the cannons' fireball: a ball of plasma as large as its hit box.
void drawFlame(cairo_t* cr, const Box& b) {
    shotOrb(cr, {b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1}, kShotMagenta, 0.55);
    // The ring's band runs from radius 11 to 15 in this 38 by 39 box, while the white core ends
    // near 10, so a strip of the rim colour stays visible between them.
    ring(cr, {b.x1 + 4, b.y1 + 4, b.x2 - 4, b.y2 - 4}, kShotPink, 2);
}
void drawTeleportRing(cairo_t* cr, const Box& b) {
    ring(cr, b, rgb(0x80a0ff), 6);
    // The outer band covers radius 58 to 70 and this one 48 to 52. An inset much below 18 would
    // make the two run together.
    ring(cr, {b.x1 + 18, b.y1 + 18, b.x2 - 18, b.y2 - 18}, rgb(0xc080ff, 0.6), 2);
}
void drawMuzzle(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0xffc060, 0.9));
    // star fits its tips to both sides of the box, so the same function serves both muzzle
    // entries: m10, 17 by 28, comes out taller and narrower than m12, 19 by 22.
    star(cr, {b.x1 + 2, b.y1 + 2, b.x2 - 2, b.y2 - 2}, rgb(0xffe0a0), 4);
}
void drawWideMuzzle(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0xffc060, 0.9));
    glowIn(cr, {cx(b) - 5, b.y1, cx(b) + 5, b.y2}, rgb(0xffffff));
}
void drawShotOne(cairo_t* cr, const Box& b) {
    shotOrb(cr, b, kShotMagenta, 0.55);
}
void drawShotSpin(cairo_t* cr, const Box& b) {
    shotStar(cr, b, kShotMagenta, 5, 0.6);
}
void drawShotFour(cairo_t* cr, const Box& b) {
    shotOrb(cr, b, kShotViolet, 0.55);
}
void drawShotTriple(cairo_t* cr, const Box& b) {
    // With three points the tips lie straight up and 30 degrees below the horizontal on either
    // side, so a valley faces down. In the 14 by 16 box that valley ends 5 pixels below the
    // centre, and the rim disk, reaching 7.2, fills out the bottom.
    shotStar(cr, b, kShotViolet, 3, 0.65);
}
void drawMissile(cairo_t* cr, const Box& b) {
    // Nose up; the game mirrors it so that it flies down.
    glowIn(cr, {b.x1, b.y2 - 9, b.x2, b.y2}, kShotPink);
    // The body covers the upper part of the exhaust glow: in the 28 pixel high box it runs from
    // 0.5 to 21.5, while the glow starts at 19. The nose and fins come later because they are
    // painted over the body.
    roundedRect(cr, b.x1 + 2, b.y1 + 0.5, b.width() - 4, b.height() - 7, 2);
    fillLinear(cr, b.x1, 0, rgb(0xffffff), b.x2, 0, rgb(0xffb0e8));
    cairo_new_path(cr);
    const double nose[] = {b.x1 + 2, b.y1 + 6, cx(b), b.y1, b.x2 - 2, b.y1 + 6};
    polygonPath(cr, nose, 3);
    setColor(cr, kShotMagenta);
    cairo_fill(cr);
    // The fins are one trapezoid, 5 pixels wide at its top and 9 at its bottom, so it also colours
    // the body between them.
    const double fins[] = {b.x1,     b.y2 - 6,  b.x1 + 2, b.y2 - 14,
                           b.x2 - 2, b.y2 - 14, b.x2,     b.y2 - 6};
    polygonPath(cr, fins, 4);
    setColor(cr, kShotMagenta);
    cairo_fill(cr);
}
void drawShotSeven(cairo_t* cr, const Box& b) {
    shotOrb(cr, b, kShotPink, 0.65);
}
// The egg covers the ground: a pale shell with a dark rim reads over light and dark alike.
void drawEgg(cairo_t* cr, const Box& b) {
    // The inset leaves room for half of the 1.4 rim: sideways 6.7 + 0.7 stays within the half
    // width of 7.5, and downward the rim ends at 23.9 of 24 rows.
    ellipsePath(cr, cx(b), cy(b) + 1, b.width() / 2 - 0.8, b.height() / 2 - 1.8);
    fillRadial(cr, cx(b) - 2, cy(b) - 4, b.height() * 0.6, rgb(0xfff4ff), rgb(0xe090d0));
    strokeWith(cr, kShotRim, 1.4);
    cairo_new_path(cr);
    for (int i = 0; i < 3; ++i) {
        ellipsePath(cr, cx(b) - 3 + i * 3.0, b.y1 + 8 + i * 5.0, 1.5, 1.2);
        setColor(cr, rgb(0xa03890));
        cairo_fill(cr);
    }
}
// Has the egg's box size and the same offset of one pixel down, with half axes 0.3 larger than the
// egg's fill. If the egg's outline changes, this must change with it to keep matching.
void drawEggShadow(cairo_t* cr, const Box& b) {
    ellipsePath(cr, cx(b), cy(b) + 1, b.width() / 2 - 0.5, b.height() / 2 - 1.5);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}
void drawSpore(cairo_t* cr, const Box& b) {
    shotOrb(cr, b, kShotMagenta, 0.5);
    for (int i = 0; i < 6; ++i) {
        const double a = i * kPi / 3;
        // Each move starts a separate line, so the six spokes gather in one path and are stroked
        // together after the loop. At 6 pixels long they stay inside the 13 pixel box, whose half
        // width is 6.5.
        cairo_move_to(cr, cx(b), cy(b));
        cairo_line_to(cr, cx(b) + std::cos(a) * 6, cy(b) + std::sin(a) * 6);
    }
    setColor(cr, rgb(0xffffff));
    cairo_set_line_width(cr, 1.2);
    cairo_stroke(cr);
}
void drawMortar(cairo_t* cr, const Box& b) {
    shotOrb(cr, b, kShotViolet, 0.5);
    ring(cr, {b.x1 + 1, b.y1 + 1, b.x2 - 1, b.y2 - 1}, kShotPink, 1.2);
}
void drawEnemyRing(cairo_t* cr, const Box& b) {
    ring(cr, b, rgb(0xff60a0), 2.5);
}
void drawWreck(cairo_t* cr, const Box& b) {
    const double pts[] = {cx(b),     b.y1 + 6,  cx(b) + 16, b.y1 + 30, b.x2 - 4,   b.y1 + 58,
                          b.x2 - 14, b.y1 + 66, cx(b) + 18, b.y1 + 60, cx(b) + 12, b.y2 - 6,
                          cx(b) - 4, b.y2 - 14, cx(b) - 14, b.y2 - 4,  cx(b) - 18, b.y1 + 64,
                          b.x1 + 6,  b.y1 + 72, b.x1 + 12,  b.y1 + 50, cx(b) - 16, b.y1 + 28};
    // The point count comes from the array, so points can be added in pairs of values without
    // touching this call.
    polygonPath(cr, pts, std::size(pts) / 2);
    fillLinear(cr, b.x1, b.y1, rgb(0x9098a8, 0.85), b.x2, b.y2, rgb(0x30343c, 0.85));
    strokeWith(cr, rgb(0x101014, 0.9), 1.5);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) {
        // The start moves 6 pixels right per step and the end just 4, so the marks turn as they go
        // down: the first leans 8 pixels to the right over its 12 rows and the fifth is vertical.
        cairo_move_to(cr, cx(b) - 10 + i * 6.0, b.y1 + 40 + i * 9.0);
        cairo_line_to(cr, cx(b) - 2 + i * 4.0, b.y1 + 52 + i * 9.0);
    }
    setColor(cr, rgb(0x181a20, 0.8));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    paintGlow(cr, cx(b) + 6, cy(b) + 10, 14, rgb(0xff7020, 0.6));
}
// Shot 14 covers the ground: pale spikes with a dark rim round a white core.
void drawSpikeBall(cairo_t* cr, const Box& b) {
    starPath(cr, b, 8, 0.62);
    fillRadial(cr, cx(b), cy(b), radius(b), rgb(0xffffff), rgb(0xff80d8));
    strokeWith(cr, kShotRim, 1.2);
    cairo_new_path(cr);
    // The fixed radius of 3.5 must stay below the valleys, which lie at about 5.1 in this 17 pixel
    // box, or the white would swallow the pink between the spikes.
    ellipsePath(cr, cx(b), cy(b), 3.5, 3.5);
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}
void drawExhaust(cairo_t* cr, const Box& b) {
    glowIn(cr, b, rgb(0x40a0ff, 0.8));
    flame(cr, {b.x1 + 10, b.y1 + 2, b.x2 - 10, b.y2 - 2}, rgb(0x80d0ff), rgb(0xffffff));
}
void drawLaserColumn(cairo_t* cr, const Box& b) {
    // Tiled downward: the same across every row.
    verticalBeam(cr, b, rgb(0xff40ff));
}

void wormSegment(cairo_t* cr, const Box& b, Color color) {
    ellipsePath(cr, cx(b), cy(b), b.width() / 2 - 3, b.height() / 2 - 3);
    // The highlight sits 6 pixels up and left of the centre, and the factor 1.3 makes up for that
    // shift: on the body segment the far edge is about 33.7 pixels from the highlight and the
    // gradient reaches 34.45.
    fillRadial(cr, cx(b) - 6, cy(b) - 6, radius(b) * 1.3, rgb(0xffffff), withAlpha(color, 0.7));
    cairo_new_path(cr);
}
// The worm swims along its curve mouth first: the first segment is its rear end and the
// last one, drawn open while it spits, its head. Segments face up in the sheet and are turned
// to point back along the way they came, so a head's front is the bottom of its sprite.
void drawWormRear(cairo_t* cr, const Box& b) {
    ellipsePath(cr, cx(b), cy(b) + 4, b.width() / 2 - 10, b.height() / 2 - 10);
    fillRadial(cr, cx(b) - 4, cy(b), radius(b), rgb(0xffffff), withAlpha(rgb(0x30ffb0), 0.7));
    cairo_new_path(cr);
}
void drawWormBody(cairo_t* cr, const Box& b) {
    wormSegment(cr, b, rgb(0x20c090));
    ring(cr, {b.x1 + 8, b.y1 + 8, b.x2 - 8, b.y2 - 8}, rgb(0x60ffc0, 0.6), 1.5);
}
// Both heads share the steps up to the early return, and their boxes are both 55 by 64, so skull
// and eyes stay in place when one sprite replaces the other. The open one adds the mouth over
// them.
void drawWormHead(cairo_t* cr, const Box& b, bool open) {
    wormSegment(cr, b, rgb(0x20a080));
    for (double side : {-1.0, 1.0}) {
        ellipsePath(cr, cx(b) + side * 11, cy(b) - 4, 5, 6);
        setColor(cr, rgb(0xff4020));
        cairo_fill(cr);
    }
    if (!open) return;
    ellipsePath(cr, cx(b), cy(b) + 12, 12, 8);
    setColor(cr, rgb(0xff3060));
    cairo_fill(cr);
    paintGlow(cr, cx(b), cy(b) + 12, 10, rgb(0xffe040));
}
// The table stores plain function pointers that take a context and a box, so the open flag has to
// be bound by a small function for each state.
void drawHeadClosed(cairo_t* cr, const Box& b) {
    drawWormHead(cr, b, false);
}
void drawHeadOpen(cairo_t* cr, const Box& b) {
    drawWormHead(cr, b, true);
}

struct Sprite {
    Box box;
    // Used as the label on the sheet. An empty string means no label, but it must not be null
    // because makeWeapons reads its first character.
    const char* name;
    // Called with the clip already set to box. It may change colour, line width or transform,
    // which makeWeapons restores, but it must leave no path behind: cairo's save and restore don't
    // cover the path, and the remains would become part of the next sprite's clip.
    void (*draw)(cairo_t*, const Box&);
};

// The rectangles the game reads. The flame and particle 17 share one sprite where their
// rectangles overlap; particle 11 sits inside particle 5 and particle 3 is enemy shot 2.
constexpr Sprite kSprites[] = {
    {{5, 33, 11, 43}, "needle", drawNeedle},
    {{23, 31, 31, 50}, "dart", drawDart},
    {{88, 7, 119, 77}, "blast", drawBlast},
    {{60, 156, 76, 187}, "fireball", drawFireball},
    {{166, 4, 176, 175}, "laser", drawLaserBeam},
    {{189, 17, 196, 76}, "bolt", drawLaserBolt},
    {{313, 89, 381, 161}, "shield out", drawOuterShield},
    {{397, 20, 477, 101}, "shield in", drawInnerShield},
    {{21, 235, 41, 257}, "arc", drawArcBead},
    {{45, 467, 89, 492}, "tractor", drawTractor},
    {{60, 374, 69, 383}, "p0", drawDebris},
    {{16, 359, 50, 392}, "p1", drawSpinGlow},
    {{72, 376, 78, 383}, "p3/e2", drawSpark},
    {{18, 267, 44, 291}, "p4 puff", drawPuff},
    {{97, 254, 105, 262}, "p5", drawWhiteSpark},
    {{99, 256, 102, 259}, "", drawTinySpark},
    {{25, 405, 28, 408}, "p7", drawDot},
    {{92, 213, 99, 220}, "p8", drawStar},
    {{17, 128, 36, 148}, "p9", drawParticleFireball},
    {{21, 5, 32, 21}, "p10", drawFlameTongue},
    {{110, 134, 143, 196}, "p12", drawTallGlow},
    {{108, 376, 125, 394}, "p13", drawShard},
    {{116, 448, 155, 487}, "p14", drawShockRing},
    {{152, 224, 155, 227}, "p15", drawShellBit},
    {{174, 204, 213, 245}, "p16", drawParticleRing},
    {{118, 78, 156, 117}, "flame/p17", drawFlame},
    {{211, 340, 354, 480}, "p18 teleport", drawTeleportRing},
    {{59, 425, 76, 453}, "m10", drawMuzzle},
    {{22, 430, 41, 452}, "m12", drawMuzzle},
    {{169, 423, 202, 435}, "m16", drawWideMuzzle},
    {{142, 363, 153, 374}, "e1", drawShotOne},
    {{183, 300, 205, 322}, "e3", drawShotSpin},
    {{162, 283, 177, 297}, "e4", drawShotFour},
    {{134, 418, 148, 434}, "e5", drawShotTriple},
    {{158, 382, 167, 410}, "e6", drawMissile},
    {{163, 362, 169, 369}, "e7", drawShotSeven},
    {{119, 211, 134, 235}, "e8 egg", drawEgg},
    {{144, 211, 159, 235}, "shadow", drawEggShadow},
    {{59, 313, 72, 326}, "e9", drawSpore},
    {{42, 97, 57, 112}, "e10", drawMortar},
    {{21, 304, 42, 328}, "e11", drawEnemyRing},
    {{229, 192, 337, 321}, "e13 wreck", drawWreck},
    {{63, 259, 80, 276}, "e14", drawSpikeBall},
    {{204, 132, 241, 170}, "exhaust", drawExhaust},
    {{222, 20, 252, 71}, "column", drawLaserColumn},
    {{363, 168, 418, 231}, "worm rear", drawWormRear},
    {{363, 250, 416, 309}, "worm body", drawWormBody},
    {{363, 327, 418, 391}, "worm head", drawHeadClosed},
    {{418, 327, 473, 391}, "head open", drawHeadOpen},
};

// Draws the table in order on one canvas, so where boxes overlap the later entry lands on top; the
// small unnamed spark must therefore follow "p5", whose box contains it.
bool makeWeapons(Output& out) {
    Canvas canvas(512, 512);
    cairo_t* cr = canvas.cr();
    std::vector<SheetLabel> labels;
    for (const Sprite& sprite : kSprites) {
        const Box& b = sprite.box;
        // A cairo clip can only shrink, so each sprite's clip has to be undone by the restore
        // below. Without the pair, the second sprite would be limited to the overlap with the
        // first and vanish.
        cairo_save(cr);
        cairo_rectangle(cr, b.x1, b.y1, b.width(), b.height());
        cairo_clip(cr);
        sprite.draw(cr, b);
        cairo_restore(cr);
        if (*sprite.name) labels.push_back({b, sprite.name});
    }
    return out.picture("gfx/weapons.tga", canvas, std::move(labels));
}

} // namespace

// Just queues the job; the sheet is drawn when makeWeapons is called through it. Calling this
// twice on the same list would queue the sheet twice.
void addWeaponsJobs(Jobs& jobs) {
    jobs.push_back({"weapons sheet", 2, makeWeapons});
}
