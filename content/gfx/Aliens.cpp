// The alien pictures of data\sprites and the sprite list that names them. Aliens face up in
// the file; the game turns them by their heading. Features the game fires from (egg vents,
// cannons, launchers, laser emitters) sit at the offsets the behaviours use.
#include "content/Content.h"
#include "content/Palette.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <span>
#include <string>

namespace {

// Draws every alien picture with cairo on a canvas of its own size and writes a sprite list built
// from the same tables. The drawing functions combine a few shared helpers for hulls, lights, eyes
// and barrels, and the picture table binds frame and colours to them. One job writes the list,
// then the pictures in table order, and copies some to the help page. Position carries meaning: a
// picture's number is its index plus 1 and a kind's is its index plus 2, so inserting an entry
// renumbers all that follow.
constexpr double kPi = std::numbers::pi;

// The two ends of the body gradient and an accent for lights, eyes and markings. Functions that
// take a Look can draw several aliens from one shape.
struct Look {
    Color light;
    Color dark;
    Color glow;
};

// Bodies shade from a light tone to a middle one, never to a dark one: with the dark outline
// round them, aliens stand out bright over the dark grounds of every background.
constexpr Look kRed{rgb(0xffc8b8), rgb(0xec7c88), rgb(0xffe040)};
constexpr Look kTeal{rgb(0xb4fff0), rgb(0x34a4a4), rgb(0xff60ff)};
constexpr Look kGreen{rgb(0xf4ff94), rgb(0x94b434), rgb(0xff4060)};
constexpr Look kPurple{rgb(0xfae0ff), rgb(0xc494ee), rgb(0x60ff80)};
constexpr Look kBlue{rgb(0xdcf0ff), rgb(0x80acf4), rgb(0xffe040)};
constexpr Look kOrange{rgb(0xffe8b0), rgb(0xeca454), rgb(0x40e0ff)};
constexpr Look kGold{rgb(0xfff8c4), rgb(0xc89424), rgb(0xffffff)};
constexpr Look kSteel{rgb(0xf4f8fc), rgb(0x8090a8), rgb(0xff3020)};
constexpr Look kCrimson{rgb(0xffd0d0), rgb(0xe27c88), rgb(0x60e0ff)};

// A filled, shaded hull from its right half (x offsets from the axis).
void hull(cairo_t* cr, double axis, const double* half, int count, const Look& look, double top,
          double bottom, double alpha = 1) {
    // half holds x, y pairs and count is the number of pairs, not of doubles. Only x is relative:
    // with axis 16 the pair 4, 10 marks the points (20, 10) and (12, 10). The outlines start and
    // end at x 0, so the two halves meet on the axis.
    symmetricPath(cr, axis, half, count);
    // The gradient runs from upper left to lower right, so hulls look lit from the same side as
    // the round parts, whose bright spot also sits up and to the left.
    fillLinear(cr, axis - 20, top, withAlpha(look.light, alpha), axis + 20, bottom,
               withAlpha(look.dark, alpha));
    // The outline fades with the body: at alpha 0.45 it is drawn at 0.85 * 0.45, about 0.38. At
    // full strength it would give the phased-out alien a hard edge.
    strokeWith(cr, rgb(0x08080c, 0.85 * alpha), 1.2);
    // Filling keeps the path so that the stroke can follow the same shape. It has to be dropped
    // here, or the next shape would be joined to this one.
    cairo_new_path(cr);
}

// A halo with a small ball on top. For r 3 the halo reaches 6.6, and the white spot sits 1 up and
// 1 left of the centre. The path is empty afterwards.
void light(cairo_t* cr, double x, double y, double r, Color color) {
    paintGlow(cr, x, y, r * 2.2, withAlpha(color, 0.8));
    ellipsePath(cr, x, y, r, r);
    fillRadial(cr, x - r / 3, y - r / 3, r * 1.3, rgb(0xffffff), color);
    cairo_new_path(cr);
}

void eye(cairo_t* cr, double x, double y, double r, double open, Color iris) {
    // open scales only the height, 1 being a full circle. The floor of 0.08 leaves a thin slit,
    // since an ellipse of zero height could not be drawn.
    ellipsePath(cr, x, y, r, r * std::max(open, 0.08));
    fillRadial(cr, x, y - r / 3, r * 1.2, rgb(0xffffff), rgb(0xc0c8d0));
    strokeWith(cr, rgb(0x100808), 1);
    cairo_new_path(cr);
    // An almost closed eye has no room for an iris. Returning before cairo_save keeps saves and
    // restores paired.
    if (open < 0.2) return;
    cairo_save(cr);
    ellipsePath(cr, x, y, r, r * open);
    // The iris stays round while the lid closes, so it is cut to the opening. With r 9 and open
    // 0.35 the iris reaches 6.75 above the centre, but the opening only 3.15.
    cairo_clip(cr);
    ellipsePath(cr, x, y - r * 0.2, r * 0.55, r * 0.55);
    fillRadial(cr, x, y - r * 0.3, r * 0.6, mix(iris, rgb(0xffffff), 0.4), scaled(iris, 0.5));
    cairo_new_path(cr);
    ellipsePath(cr, x, y - r * 0.2, r * 0.22, r * 0.22);
    setColor(cr, rgb(0x000000));
    cairo_fill(cr);
    // Lifts the clip again. Without this, everything drawn later on the canvas would be confined
    // to this eye.
    cairo_restore(cr);
}

void cannon(cairo_t* cr, double x, double y, double width, double length, const Look& look) {
    // Barrel ending at (x, y), pointing down the picture.
    roundedRect(cr, x - width / 2, y - length, width, length, width / 3);
    // Both ends have y 0, so the shade changes only across the barrel, which makes it look round.
    fillLinear(cr, x - width / 2, 0, look.light, x + width / 2, 0, look.dark);
    strokeWith(cr, rgb(0x08080c), 1);
    cairo_new_path(cr);
    light(cr, x, y - 2, width / 4, look.glow);
}

// Kinds 11 and 13: small fighters; the frame flaps the wings.
void fighter(cairo_t* cr, int frame, const Look& look, bool swept) {
    // Frame 1 pulls one wing point inward by 2: for the straight shape its offset goes from 15 to
    // 13, so the right tip moves from x 31 to 29.
    const double flap = frame ? 2 : 0;
    const double a[] = {0, 2, 4, 10, 6, 16, 15 - flap, 12, 15, 20, 8, 26, 5, 30, 0, 27};
    const double b[] = {0, 3, 3, 12, 14 - flap, 3, 12, 16, 14, 26, 6, 24, 4, 30, 0, 26};
    // Both outlines have eight points and share the count; a point added to one must be added to
    // the other.
    hull(cr, 16, swept ? b : a, 8, look, 2, 30);
    ellipsePath(cr, 16, 14, 2.5, 5);
    fillLinear(cr, 0, 9, rgb(0xffffff), 0, 19, look.glow);
    cairo_new_path(cr);
    light(cr, 16, 29, frame ? 2.6 : 1.8, look.glow);
}

// Kinds 7 and 20: egg layers; eggs leave the vent at (20, 40). Frames pulse the abdomen.
void eggLayer(cairo_t* cr, int frame, const Look& look, bool spiked) {
    // Over frames 0 to 3 this gives 0, 1.5, 0 and -1.5, so the abdomen's radius runs 12, 13.5, 12,
    // 10.5 and the cycle closes smoothly.
    const double pulse = std::sin(frame * kPi / 2) * 1.5;
    for (double side : {-1.0, 1.0}) {
        for (int leg = 0; leg < 3; ++leg) {
            cairo_move_to(cr, 22 + side * 8, 12 + leg * 6.0);
            // The comparison counts as 0 or 1, so one pair of legs reaches 2 further in each
            // frame: pairs 0, 1, 2, then 0 again. At full reach the feet are at x 2 and 42, inside
            // the width of 44.
            cairo_line_to(cr, 22 + side * (18 + (leg == frame % 3) * 2), 8 + leg * 8.0);
        }
    }
    setColor(cr, scaled(look.dark, 0.8));
    cairo_set_line_width(cr, 1.6);
    cairo_stroke(cr);
    // The abdomen, and then the head, are painted over the legs to hide their inner ends; keep
    // this order.
    ellipsePath(cr, 20, 30, 12 + pulse, 12 + pulse);
    fillRadial(cr, 16, 26, 16, look.light, look.dark);
    strokeWith(cr, rgb(0x08080c), 1.2);
    cairo_new_path(cr);
    const double head[] = {0, 2, 5, 4, 8, 12, 7, 20, 0, 22};
    hull(cr, 22, head, 5, look, 2, 22);
    if (spiked) {
        for (double side : {-1.0, 1.0}) {
            const double spike[] = {22 + side * 3, 4, 22 + side * 8, -1, 22 + side * 6, 8};
            polygonPath(cr, spike, 3);
            setColor(cr, look.glow);
            cairo_fill(cr);
        }
    }
    eye(cr, 19, 10, 2.2, 1, look.glow);
    eye(cr, 25, 10, 2.2, 1, look.glow);
    // Marks the vent, so it must stay where the eggs appear even though the abdomen changes size.
    // Only its radius changes, between 2.5 and 3.5.
    light(cr, 20, 40, 2.5 + frame % 2, look.glow);
}

// Kind 6: an eye on tentacles; spores leave at (10, 30). Frames open the lid.
void eyeAlien(cairo_t* cr, int frame) {
    const Look& look = kPurple;
    for (int t = 0; t < 4; ++t) {
        const double x = 8 + t * 5.5;
        cairo_move_to(cr, x, 24);
        // The tentacles start at x 8, 13.5, 19 and 24.5, and their ends fan out by -3, -1, 1 and
        // 3. The frame moves both bends inward, from 3 to 1, so the curves straighten as the eye
        // opens.
        cairo_curve_to(cr, x - 3 + frame, 30, x + 3 - frame, 34, x + (t - 1.5) * 2, 39);
    }
    setColor(cr, look.dark);
    cairo_set_line_width(cr, 2.2);
    cairo_stroke(cr);
    ellipsePath(cr, 16, 16, 14, 13);
    fillRadial(cr, 12, 11, 18, look.light, look.dark);
    strokeWith(cr, rgb(0x08080c), 1.2);
    cairo_new_path(cr);
    // The lid stands at 0.35, 0.67 and 0.99 for frames 0 to 2. A fourth frame would pass 1 and
    // make the eye taller than a circle.
    eye(cr, 16, 15, 9, 0.35 + frame * 0.32, rgb(0xff3020));
    light(cr, 10, 30, 1.6, rgb(0x80ff60));
}

// Kind 2: the tractor-beam carrier; the beam hangs from x 8.
void tractorCarrier(cairo_t* cr) {
    const Look& look = kSteel;
    ellipsePath(cr, 30, 26, 28, 11);
    fillLinear(cr, 0, 15, look.light, 0, 37, look.dark);
    strokeWith(cr, rgb(0x08080c), 1.2);
    cairo_new_path(cr);
    ellipsePath(cr, 30, 20, 13, 10);
    fillRadial(cr, 26, 14, 16, rgb(0xe0ffe8), rgb(0x208050));
    strokeWith(cr, rgb(0x08080c), 1);
    cairo_new_path(cr);
    for (int i = 0; i < 5; ++i) light(cr, 12 + i * 9.0, 30, 1.5, rgb(0x60ff90));
    // The emitter spans x 3 to 13, which centres it on the beam at x 8; move the box, its gradient
    // and the lamp together.
    roundedRect(cr, 3, 34, 10, 10, 3);
    fillLinear(cr, 3, 0, look.light, 13, 0, look.dark);
    cairo_new_path(cr);
    light(cr, 8, 44, 3, rgb(0x60ff90));
}

// Kinds 3 and 17: turrets that turn toward the ship; barrels point up.
void aimer(cairo_t* cr, const Look& look, bool twin) {
    // One array serves both forms: the first two entries are the twin barrels, 3.5 either side of
    // the axis at 14, and the last is the single barrel on it.
    const double barrels[] = {10.5, 17.5, 14};
    for (const double x : twin ? std::span(barrels, 2) : std::span(barrels + 2, 1)) {
        roundedRect(cr, x - 2, 1, 4, 14, 1.5);
        fillLinear(cr, x - 2, 0, look.light, x + 2, 0, look.dark);
        strokeWith(cr, rgb(0x08080c), 0.8);
        cairo_new_path(cr);
    }
    // Drawn after the barrels so that the base hides their lower ends. The lamp comes last, on top
    // of it.
    const double base[] = {0, 8, 6, 9, 11, 14, 12, 21, 7, 26, 0, 27};
    hull(cr, 14, base, 6, look, 8, 27);
    light(cr, 14, 17, 3.5, look.glow);
}

// Kinds 4, 14 and 15: insects in three colours.
void insect(cairo_t* cr, const Look& look) {
    // Legs and feelers of both sides gather in one path and are stroked once below. The body is
    // painted later and covers where they join it. The feet reach x 2 and 28 in a picture 30 wide.
    for (double side : {-1.0, 1.0}) {
        for (int leg = 0; leg < 3; ++leg) {
            cairo_move_to(cr, 15 + side * 4, 12 + leg * 5.0);
            cairo_line_to(cr, 15 + side * 11, 9 + leg * 7.0);
            cairo_line_to(cr, 15 + side * 13, 12 + leg * 7.0);
        }
        cairo_move_to(cr, 15 + side * 2, 5);
        cairo_curve_to(cr, 15 + side * 4, 1, 15 + side * 7, 1, 15 + side * 8, 3);
    }
    setColor(cr, scaled(look.dark, 0.7));
    cairo_set_line_width(cr, 1.3);
    cairo_stroke(cr);
    ellipsePath(cr, 15, 19, 7, 9);
    fillRadial(cr, 13, 15, 11, look.light, look.dark);
    strokeWith(cr, rgb(0x08080c), 1);
    cairo_new_path(cr);
    cairo_move_to(cr, 15, 11);
    cairo_line_to(cr, 15, 28);
    setColor(cr, rgb(0x08080c, 0.7));
    cairo_set_line_width(cr, 0.8);
    cairo_stroke(cr);
    ellipsePath(cr, 15, 8, 4.5, 4);
    fillRadial(cr, 14, 6, 6, look.light, look.dark);
    cairo_new_path(cr);
    light(cr, 13, 7, 1.1, look.glow);
    light(cr, 17, 7, 1.1, look.glow);
}

// Kind 5: the visitor that drops a bonus: a golden orb in a ring.
void visitor(cairo_t* cr) {
    const Look& look = kGold;
    // The whole ring is stroked before the orb, which then hides its middle: the ring runs from x
    // 1 to 31, the orb from 7 to 25.
    ellipsePath(cr, 16, 16, 15, 5);
    setColor(cr, withAlpha(look.dark, 0.9));
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    ellipsePath(cr, 16, 16, 9, 9);
    fillRadial(cr, 13, 12, 12, look.light, look.dark);
    strokeWith(cr, rgb(0x08080c), 1);
    cairo_new_path(cr);
    // The front half of the ring passes in front of the orb.
    ellipsePath(cr, 16, 16, 15, 5);
    cairo_save(cr);
    cairo_rectangle(cr, 0, 16, 32, 16);
    cairo_clip(cr);
    setColor(cr, look.light);
    cairo_set_line_width(cr, 2.5);
    cairo_stroke(cr);
    cairo_restore(cr);
    cairo_new_path(cr);
    light(cr, 16, 16, 3, rgb(0xffffff));
}

// Kind 10: the sniper; its laser sight starts at (28, 30).
void sniper(cairo_t* cr) {
    const Look& look = kCrimson;
    const double body[] = {0, 2, 5, 8, 8, 20, 26, 30, 27, 40, 14, 44, 10, 56, 0, 58};
    hull(cr, 28, body, 8, look, 2, 58);
    for (double side : {-1.0, 1.0}) {
        // The fins are mirrored by side about the axis at 28. Their outer tips lie at x 1 and 55,
        // so the picture of width 56 leaves no room for wider ones.
        const double fin[] = {28 + side * 18, 30, 28 + side * 27, 52, 28 + side * 14, 44};
        polygonPath(cr, fin, 3);
        fillLinear(cr, 0, 30, look.light, 0, 52, look.dark);
        cairo_new_path(cr);
    }
    roundedRect(cr, 26, 4, 4, 18, 2);
    setColor(cr, rgb(0x20283a));
    cairo_fill(cr);
    light(cr, 28, 30, 5, rgb(0xff2020));
}

// Kind 8: the heavy spinner, spraying from its centre (60, 60).
void spinner(cairo_t* cr) {
    const Look& look = kOrange;
    for (int blade = 0; blade < 6; ++blade) {
        cairo_save(cr);
        cairo_translate(cr, 60, 60);
        cairo_rotate(cr, blade * kPi / 3);
        cairo_move_to(cr, 0, -20);
        cairo_curve_to(cr, 22, -34, 40, -40, 56, -30);
        cairo_curve_to(cr, 40, -20, 26, -8, 18, 4);
        cairo_close_path(cr);
        // Restoring undoes the rotation but not the path, because cairo turns points as they are
        // added. All six blades, 60 degrees apart, thus collect in one path, and one gradient
        // around (60, 60) shades them together.
        cairo_restore(cr);
    }
    fillRadial(cr, 60, 60, 62, look.light, look.dark);
    strokeWith(cr, rgb(0x08080c), 1.5);
    cairo_new_path(cr);
    ellipsePath(cr, 60, 60, 28, 28);
    fillRadial(cr, 52, 50, 36, rgb(0xf4ece0), rgb(0x806858));
    strokeWith(cr, rgb(0x08080c), 1.5);
    cairo_new_path(cr);
    // Eight lamps, 45 degrees apart on a circle of radius 19, well inside the hub's radius of 28.
    for (int i = 0; i < 8; ++i)
        light(cr, 60 + std::cos(i * kPi / 4) * 19, 60 + std::sin(i * kPi / 4) * 19, 2, look.glow);
    light(cr, 60, 60, 8, rgb(0xff6020));
}

// Kind 9: the heavy with twin cannons at (35, 95) and (72, 95).
void heavy(cairo_t* cr) {
    const Look& look = kSteel;
    const double body[] = {0, 6, 14, 10, 30, 24, 50, 40, 54, 66, 44, 80, 30, 86, 0, 90};
    hull(cr, 54, body, 8, look, 6, 90);
    // The muzzles are 19 left and 18 right of the axis at 54. They follow the firing offsets, so
    // do not mirror them to tidy the picture.
    cannon(cr, 35, 95, 10, 30, kSteel);
    cannon(cr, 72, 95, 10, 30, kSteel);
    const double plate[] = {0, 22, 18, 30, 26, 52, 14, 66, 0, 70};
    // The plate is a second, smaller hull in darker colours. hull() reads only light and dark, so
    // the white glow here has no effect.
    hull(cr, 54, plate, 5, Look{rgb(0x8a98b0), rgb(0x1a2030), rgb(0xffffff)}, 22, 70);
    eye(cr, 54, 44, 9, 0.7, rgb(0xff3020));
    for (double side : {-1.0, 1.0}) light(cr, 54 + side * 40, 48, 3, rgb(0xff4020));
}

// Kinds 12 and 21: missile carriers; launchers at (5, 36) and (40, 36).
void missileCarrier(cairo_t* cr, const Look& look, bool second) {
    const double body[] = {0, 2, 7, 6, 12, 18, 14, 32, 9, 44, 0, 46};
    hull(cr, 25, body, 6, look, 2, 46);
    // These positions are the launch points, 20 left and 15 right of the axis at 25, hence listed
    // one by one and not mirrored. Each tube ends at y 36, where the missile leaves.
    for (double x : {5.0, 40.0}) {
        roundedRect(cr, x - 4, 16, 8, 20, 3);
        fillLinear(cr, x - 4, 0, look.light, x + 4, 0, look.dark);
        strokeWith(cr, rgb(0x08080c), 1);
        cairo_new_path(cr);
        const double nose[] = {x - 2.5, 18, x, 12, x + 2.5, 18};
        polygonPath(cr, nose, 3);
        setColor(cr, second ? rgb(0xffe040) : rgb(0xff5030));
        cairo_fill(cr);
        light(cr, x, 35, 2, look.glow);
    }
    eye(cr, 25, 16, 4, 0.8, look.glow);
}

// Kind 16: the gunship; its laser column leaves at x 13, 30 wide. Frames charge the emitter.
void gunship(cairo_t* cr, int frame) {
    const Look& look = kBlue;
    const double body[] = {0, 2, 10, 6, 27, 16, 27, 30, 16, 40, 15, 48, 0, 46};
    hull(cr, 28, body, 7, look, 2, 48);
    // The emitter spans x 13 to 43, exactly the laser column; changing one means changing the
    // other.
    roundedRect(cr, 13, 38, 30, 10, 4);
    fillLinear(cr, 13, 0, rgb(0x303850), 43, 0, rgb(0x101420));
    cairo_new_path(cr);
    // The lamps light up from the left: up to the one numbered frame they have radius 2.7, the
    // others 1.5. Frame 2 has all three charged.
    for (int i = 0; i < 3; ++i)
        light(cr, 18 + i * 10.0, 44, 1.5 + (i <= frame ? 1.2 : 0), rgb(0xff40ff));
    eye(cr, 28, 16, 4, 1, rgb(0x40ff80));
}

// Kinds 18 and 19: the phaser, solid and phased out.
void phaser(cairo_t* cr, double alpha) {
    const Look& look = kTeal;
    const double body[] = {0, 2, 8, 10, 18, 14, 14, 22, 18, 30, 8, 32, 0, 38};
    // The same alpha goes to hull, halo and core, so the phased-out picture is an even, fainter
    // copy. A part added here needs it too.
    hull(cr, 20, body, 7, look, 2, 38, alpha);
    paintGlow(cr, 20, 20, 14, withAlpha(look.glow, 0.6 * alpha));
    ellipsePath(cr, 20, 20, 5, 5);
    setColor(cr, rgb(0xffffff, alpha));
    cairo_fill(cr);
}

// Picture 28: a spare drone.
void drone(cairo_t* cr) {
    ellipsePath(cr, 16, 16, 12, 12);
    fillRadial(cr, 12, 12, 16, kSteel.light, kSteel.dark);
    strokeWith(cr, rgb(0x08080c), 1);
    cairo_new_path(cr);
    eye(cr, 16, 16, 6, 0.8, rgb(0x40e0ff));
}

// Kind 22: the largest alien. Spray centre (90, 90); lasers from (48, 187) and (147, 187).
// Frames 0-1 animate, 2-3 are its weakened phases.
void giant(cairo_t* cr, int frame) {
    // Gives 0, 0, 0.5 and 1 for frames 0 to 3. It blends the green towards a burnt grey and also
    // switches on the cracks and fires below.
    const double damage = frame >= 2 ? (frame - 1) * 0.5 : 0;
    const Look look{mix(rgb(0xb8ff80), rgb(0x807060), damage),
                    mix(rgb(0x4a8a40), rgb(0x605040), damage), rgb(0xff4020)};
    // Frame 1 closes the claws a little.
    const double claw = frame == 1 ? 5 : 0;
    const double body[] = {0,   30, 12,       16, 24,       22,  34,  6,   42,  24,  56,
                           30,  70, 6 + claw, 80, 2 + claw, 97,  20,  96,  52,  84,  46,
                           74,  56, 92,       82, 96,       112, 80,  132, 62,  150, 58,
                           176, 42, 182,      36, 160,      20,  168, 10,  182, 0,   174};
    // Midway between the two lasers, (48 + 147) / 2, so here the cannons do stand evenly about the
    // axis.
    constexpr double kAxis = 97.5;
    // The array holds x, y pairs, so half its size is the point count and points can be added
    // without touching this call.
    hull(cr, kAxis, body, std::size(body) / 2, look, 4, 182);
    cannon(cr, 48, 187, 12, 40, look);
    cannon(cr, 147, 187, 12, 40, look);
    // Armour ridges down the back.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, kAxis + side * 30, 40);
        cairo_curve_to(cr, kAxis + side * 60, 70, kAxis + side * 64, 110, kAxis + side * 46, 150);
    }
    setColor(cr, rgb(0x08080c, 0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    // The armoured core around the spray centre (90, 90).
    ellipsePath(cr, kAxis, 90, 34, 32);
    fillRadial(cr, kAxis - 10, 78, 44, mix(rgb(0xf8f0e4), rgb(0x907860), damage), rgb(0x6a5a48));
    strokeWith(cr, rgb(0x08080c), 2);
    cairo_new_path(cr);
    eye(cr, kAxis, 90, 16, frame == 1 ? 0.6 : 0.85, rgb(0xff3020));
    for (double side : {-1.0, 1.0}) {
        eye(cr, kAxis + side * 40, 52, 7, 0.8, rgb(0xffc020));
        light(cr, kAxis + side * 72, 90, 3 + (frame == 1), rgb(0x60ff90));
    }
    if (damage > 0) {
        // Frame 2 gets 6 cracks and frame 3 gets 9. The first six are the same, so damage grows
        // and does not jump about.
        for (int i = 0; i < frame * 3; ++i) {
            // The remainders scatter the cracks without a random source: i 0 gives (60, 40), i 1
            // (97, 93), i 2 (134, 146). x stays within 60 to 139 and y within 40 to 149, near the
            // middle of the body.
            const double x = 60 + (i * 37) % 80, y = 40 + (i * 53) % 110;
            cairo_move_to(cr, x, y);
            cairo_line_to(cr, x + 8, y + 6);
            cairo_line_to(cr, x + 4, y + 14);
        }
        setColor(cr, rgb(0x100804, 0.9));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
        for (int i = 0; i < frame * 2; ++i)
            paintGlow(cr, 50 + (i * 41) % 100, 50 + (i * 29) % 100, 10, rgb(0xff8020, 0.8));
    }
}

struct AlienPicture {
    const char* file;
    int width, height;
    void (*draw)(cairo_t*);
};

// The order is the numbering used in the sprite list and in kHelpPictures: fighter1.tga is picture
// 1 and giant1.tga is 33. Add new pictures at the end, or correct the help numbers as well.
constexpr AlienPicture kPictures[] = {
    {"fighter1.tga", 32, 32, [](cairo_t* cr) { fighter(cr, 0, kRed, false); }},
    {"fighter2.tga", 32, 32, [](cairo_t* cr) { fighter(cr, 1, kRed, false); }},
    {"egglayer1.tga", 44, 48, [](cairo_t* cr) { eggLayer(cr, 0, kGreen, false); }},
    {"egglayer2.tga", 44, 48, [](cairo_t* cr) { eggLayer(cr, 1, kGreen, false); }},
    {"egglayer3.tga", 44, 48, [](cairo_t* cr) { eggLayer(cr, 2, kGreen, false); }},
    {"egglayer4.tga", 44, 48, [](cairo_t* cr) { eggLayer(cr, 3, kGreen, false); }},
    {"eye1.tga", 32, 40, [](cairo_t* cr) { eyeAlien(cr, 0); }},
    {"eye2.tga", 32, 40, [](cairo_t* cr) { eyeAlien(cr, 1); }},
    {"eye3.tga", 32, 40, [](cairo_t* cr) { eyeAlien(cr, 2); }},
    {"tractor.tga", 60, 48, tractorCarrier},
    {"aimer.tga", 28, 28, [](cairo_t* cr) { aimer(cr, kSteel, false); }},
    {"insect1.tga", 30, 30, [](cairo_t* cr) { insect(cr, kGreen); }},
    {"visitor.tga", 32, 32, visitor},
    {"sniper.tga", 56, 60, sniper},
    {"spinner.tga", 120, 120, spinner},
    {"heavy.tga", 110, 110, heavy},
    {"missiles1.tga", 50, 48, [](cairo_t* cr) { missileCarrier(cr, kSteel, false); }},
    {"insect2.tga", 30, 30, [](cairo_t* cr) { insect(cr, kBlue); }},
    {"insect3.tga", 30, 30, [](cairo_t* cr) { insect(cr, kOrange); }},
    {"fighter3.tga", 32, 32, [](cairo_t* cr) { fighter(cr, 0, kTeal, true); }},
    {"fighter4.tga", 32, 32, [](cairo_t* cr) { fighter(cr, 1, kTeal, true); }},
    {"gunship1.tga", 56, 50, [](cairo_t* cr) { gunship(cr, 0); }},
    {"gunship2.tga", 56, 50, [](cairo_t* cr) { gunship(cr, 1); }},
    {"gunship3.tga", 56, 50, [](cairo_t* cr) { gunship(cr, 2); }},
    {"phaser.tga", 40, 40, [](cairo_t* cr) { phaser(cr, 1); }},
    {"phased.tga", 40, 40, [](cairo_t* cr) { phaser(cr, 0.45); }},
    {"aimer2.tga", 28, 28, [](cairo_t* cr) { aimer(cr, kCrimson, true); }},
    {"drone.tga", 32, 32, drone},
    {"spitter1.tga", 44, 48, [](cairo_t* cr) { eggLayer(cr, 0, kPurple, true); }},
    {"spitter2.tga", 44, 48, [](cairo_t* cr) { eggLayer(cr, 1, kPurple, true); }},
    {"spitter3.tga", 44, 48, [](cairo_t* cr) { eggLayer(cr, 2, kPurple, true); }},
    {"missiles2.tga", 50, 48, [](cairo_t* cr) { missileCarrier(cr, kGold, true); }},
    {"giant1.tga", 200, 190, [](cairo_t* cr) { giant(cr, 0); }},
    {"giant2.tga", 200, 190, [](cairo_t* cr) { giant(cr, 1); }},
    {"giant3.tga", 200, 190, [](cairo_t* cr) { giant(cr, 2); }},
    {"giant4.tga", 200, 190, [](cairo_t* cr) { giant(cr, 3); }},
};

struct Kind {
    const char* description;
    int life;
};

// Kinds 2..22 in order. The big aliens start above their first behaviour threshold
// (kind 8: 600, kind 9: 800, kind 22: 1700).
constexpr Kind kKinds[] = {
    {"tractor-beam carrier", 10},
    {"aimer", 3},
    {"insect", 2},
    {"bonus visitor", 4},
    {"spore eye", 5},
    {"egg layer", 6},
    {"heavy spinner", 700},
    {"twin-cannon heavy", 900},
    {"sniper", 8},
    {"small fighter", 1},
    {"missile carrier", 7},
    {"small fighter, second kind", 2},
    {"insect, second colour", 3},
    {"insect, third colour", 4},
    {"gunship", 10},
    {"aimer, second kind", 4},
    {"phaser", 6},
    {"phaser, phased out", 6},
    {"upward egg layer", 7},
    {"missile carrier, second kind", 9},
    {"giant", 2000},
};

// Turns an index in kKinds into a kind number: entry 0 is kind 2 and the last, entry 20, is kind
// 22.
constexpr int kFirstKind = 2;

// The pictures the help page shows, one per family of aliens.
constexpr int kHelpPictures[] = {1, 12, 3, 7, 11, 14, 10, 17, 22, 25, 15, 16, 33};

// Builds the text in memory from both tables. The first picture becomes A1=fighter1.tga; the first
// kind becomes SP2=tractor-beam carrier and LIFE2=10.
std::string spriteList() {
    // CR LF line ends: the reader ends a value at the first carriage return.
    std::string text = "[ALIENSGFX]\r\n";
    for (std::size_t i = 0; i < std::size(kPictures); ++i)
        text += "A" + std::to_string(i + 1) + "=" + kPictures[i].file + "\r\n";
    text += "\r\n[SPRITES]\r\n";
    for (std::size_t i = 0; i < std::size(kKinds); ++i) {
        const std::string kind = std::to_string(static_cast<int>(i) + kFirstKind);
        text += "SP" + kind + "=" + kKinds[i].description + "\r\n";
        text += "LIFE" + kind + "=" + std::to_string(kKinds[i].life) + "\r\n";
    }
    return text;
}

} // namespace

void addAlienJobs(Jobs& jobs) {
    jobs.push_back(
        {"aliens", 2, [](Output& out) {
             bool ok = out.text("sprites/sprites.ini", spriteList());
             for (const AlienPicture& picture : kPictures) {
                 // A new canvas for each picture, so no clip, path or colour carries over from the
                 // one before.
                 Canvas canvas(picture.width, picture.height);
                 picture.draw(canvas.cr());
                 // The call stands left of && so that it runs even after an earlier failure: one
                 // bad picture does not stop the rest, yet the job still reports false.
                 ok = out.picture(std::string("sprites/") + picture.file, canvas) && ok;
                 // Works only because picture is a reference into kPictures; with a copy the
                 // pointer subtraction would be undefined.
                 const int number = static_cast<int>(&picture - kPictures) + 1;
                 if (std::find(std::begin(kHelpPictures), std::end(kHelpPictures), number) !=
                     std::end(kHelpPictures))
                     ok = out.helpPicture("alien" + std::to_string(number) + ".png", canvas) && ok;
             }
             return ok;
         }});
}
