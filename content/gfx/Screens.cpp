// The full-screen pictures: difficulty and options screens, the continue screen, the endings
// with their text, and the driver notice.
#include "content/Content.h"
#include "content/Palette.h"
#include "content/gfx/Emblems.h"
#include "tools/contentgen/Random.h"

#include <cmath>
#include <numbers>
#include <span>

namespace {

// Scatters small white dots over the area from (0, 0) to (width, height). The random values are
// taken in a fixed order, x, y, size, alpha, so adding or moving a draw changes the sky from there
// on. A count of 0 leaves the picture as it was, as two of the endings want.
void drawStars(cairo_t* cr, int count, double width, double height, std::uint64_t seed) {
    Random random(seed);
    for (int i = 0; i < count; ++i) {
        const double x = random.range(0, width), y = random.range(0, height);
        const double size = random.range(0.6, 1.8);
        cairo_arc(cr, x, y, size, 0, 2 * std::numbers::pi);
        setColor(cr, rgb(0xffffff, random.range(0.25, 0.9)));
        cairo_fill(cr);
    }
}

// Fits the letters into the box and shades them from its top edge to its bottom one. The outline
// goes under the fill, which covers its inner half: an outline of 3 shows about 1.5 pixels, and 0
// leaves it out. The path ends empty, so callers can start the next shape at once.
void fillText(cairo_t* cr, const char* text, const Font& font, const Box& box, Color top,
              Color bottom, double outline = 0) {
    fittedTextPath(cr, text, font, box);
    if (outline > 0) strokeWith(cr, rgb(0x000000, 0.75), outline);
    fillLinear(cr, 0, box.y1, top, 0, box.y2, bottom);
    cairo_new_path(cr);
}

// The difficulty screen; the three labels lie in the rectangles the game blacks out.
void drawDifficulties(cairo_t* cr) {
    paintVertical(cr, 600, palette::kNightBlue, palette::kNight);
    drawStars(cr, 140, 800, 600, 11);
    // The labels stand on a black band, so the two the game blacks out vanish into it.
    cairo_rectangle(cr, 0, 446, 800, 154);
    // The black fades in from clear at y 446 to full at 490, above the highest label box, which
    // starts at 501, so the labels have plain black behind them.
    fillLinear(cr, 0, 446, rgb(0x000000, 0), 0, 490, rgb(0x000000));
    cairo_new_path(cr);
    // The score strip along the top.
    cairo_rectangle(cr, 0, 0, 800, 34);
    setColor(cr, rgb(0x000000, 0.75));
    cairo_fill(cr);
    const Font small{kFontFamily, true, 11};
    for (const double x : {117.0, 366.0, 663.0}) {
        textPath(cr, "BEST", small, x - 40, 21);
        setColor(cr, palette::kInkSoft);
        cairo_fill(cr);
    }
    // Columns as the pointer picks them: x < 247, 247..543, > 543.
    for (const double x : {247.0, 543.0}) {
        cairo_move_to(cr, x, 60);
        cairo_line_to(cr, x, 580);
        setColor(cr, rgb(0xffffff, 0.12));
        cairo_set_line_width(cr, 2);
        cairo_stroke(cr);
    }
    paintGlow(cr, 123, 300, 130, rgb(0x8fc8ff, 0.25));
    paintGlow(cr, 395, 300, 130, rgb(0xffa040, 0.25));
    paintGlow(cr, 671, 300, 130, rgb(0xff4020, 0.25));
    drawEagle(cr, 123, 290, 1.05, rgb(0xc89a5a), rgb(0x5a3412));
    drawTiger(cr, 395, 290, 1.2, rgb(0xffb040), rgb(0xb04a08));
    drawDragon(cr, 671, 290, 1.15, rgb(0xe0402a), rgb(0x3a0a08));
    const Font caption{kFontFamily, false, 16};
    const struct {
        double cx;
        const char* text;
    } kHints[] = {{123, "a gentle flight"}, {395, "a real fight"}, {671, "no mercy"}};
    for (const auto& hint : kHints) {
        centredTextPath(cr, hint.text, caption, hint.cx, 430);
        setColor(cr, rgb(0xc8d0e0, 0.8));
        cairo_fill(cr);
    }
    const Font label{kFontFamily, true, 60};
    // The label boxes stay inside the pointer's columns: 33 to 206 is left of 247, 329 to 492 lies
    // between the dividers, and 569 to 784 is right of 543.
    fillText(cr, "EAGLE", label, {33, 505, 206, 580}, rgb(0xe8f4ff), rgb(0x7ab0e8), 3);
    fillText(cr, "TIGER", label, {329, 503, 492, 566}, palette::kAccentLight, palette::kAccent, 3);
    fillText(cr, "DRAGON", label, {569, 501, 784, 566}, rgb(0xffa080), rgb(0xe02810), 3);
}

// Draws the same screen twice, with the same star seed, and dims the second copy. Black at alpha
// 0.6 leaves 40% of the light, a channel of 200 becoming 80. The second file is not attempted when
// the first one fails.
bool makeDifficultyScreens(Output& out) {
    Canvas ways(800, 600);
    drawDifficulties(ways.cr());
    Canvas dark(800, 600);
    drawDifficulties(dark.cr());
    setColor(dark.cr(), rgb(0x000000, 0.6));
    cairo_paint(dark.cr());
    return out.picture("gfx/ways.bmp", ways) && out.picture("gfx/waysblack.bmp", dark);
}

void drawPanel(cairo_t* cr, const Box& box) {
    roundedRect(cr, box.x1, box.y1, box.width(), box.height(), 8);
    setColor(cr, rgb(0x203058, 0.7));
    cairo_fill_preserve(cr);
    strokeWith(cr, rgb(0x6f8ac0, 0.8), 1.5);
    cairo_new_path(cr);
}

// An empty square where the game draws its grey 10 x 10 marker.
void drawMarkerSocket(cairo_t* cr, double x, double y) {
    // The marker's 10 pixels plus 2.5 on both sides make 15. For x = 359 the socket runs from
    // 356.5 to 371.5 around a marker at 359 to 369.
    cairo_rectangle(cr, x - 2.5, y - 2.5, 15, 15);
    setColor(cr, rgb(0x0a0f1c));
    cairo_fill_preserve(cr);
    strokeWith(cr, rgb(0xb0c4ea), 1);
    cairo_new_path(cr);
}

// The panel hangs from top, while the name, groove and ticks hang from knobTop. They are separate
// because the gap differs: 5 pixels for Music (167, 172) and 6 for Effects (228, 234). Music's
// groove thus covers y 174 to 180 and its ticks 184 to 188.
void drawSlider(cairo_t* cr, const char* name, double top, double knobTop) {
    const Font label{kFontFamily, true, 20};
    textPath(cr, name, label, 190, knobTop + 12);
    setColor(cr, palette::kCream);
    cairo_fill(cr);
    drawPanel(cr, {345, top - 3, 562, top + 27});
    // An empty groove: the game shows the value only by the knob it draws along it.
    roundedRect(cr, 351, knobTop + 2, 204, 6, 3);
    setColor(cr, rgb(0x0a0f1c));
    cairo_fill_preserve(cr);
    strokeWith(cr, rgb(0x6f8ac0, 0.8), 1);
    cairo_new_path(cr);
    // Eleven ticks, both ends included: x runs from 352 to 552 in steps of 20, within the groove's
    // 351 to 555.
    for (int i = 0; i <= 10; ++i) {
        cairo_rectangle(cr, 352 + i * 20.0, knobTop + 12, 1, 4);
        setColor(cr, rgb(0xb0c4ea, 0.7));
        cairo_fill(cr);
    }
}

// A click area of the options screen with its label and the socket of its marker.
struct ChoiceButton {
    Box area;
    const char* text;
    // Left edge of the marker, given by hand since it need not be centred: scene "one" has its
    // marker at 390 to 400, middle 395, in an area whose middle is 393.5.
    double markerX;
};

// The name stands on baseline, and the row's sockets share markerY. The text box begins 6 pixels
// below the area's top and is 1.1 text sizes high: for Skill, 351 + 6 = 357 to 357 + 37.4 = 394.4,
// clear of the sockets, which start at 403.5.
void drawChoiceRow(cairo_t* cr, const char* name, double baseline,
                   std::span<const ChoiceButton> choices, double markerY, double textSize) {
    textPath(cr, name, Font{kFontFamily, true, 20}, 190, baseline);
    setColor(cr, palette::kCream);
    cairo_fill(cr);
    for (const ChoiceButton& choice : choices) {
        const Box& area = choice.area;
        drawPanel(cr, area);
        fillText(cr, choice.text, Font{kFontFamily, true, textSize},
                 {area.x1 + 4, area.y1 + 6, area.x2 - 4, area.y1 + 6 + textSize * 1.1},
                 rgb(0xffffff), palette::kAccentLight);
        drawMarkerSocket(cr, choice.markerX, markerY);
    }
}

bool makeOptionsScreen(Output& out) {
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.cr();
    paintVertical(cr, 600, palette::kNightBlue, palette::kNight);
    drawStars(cr, 90, 800, 600, 23);
    fillText(cr, "OPTIONS", Font{kFontFamily, true, 60}, {250, 40, 550, 110}, palette::kAccentLight,
             palette::kAccent, 3);
    drawSlider(cr, "Music", 167, 172);
    drawSlider(cr, "Effects", 228, 234);

    const ChoiceButton kSkills[] = {{{345, 351, 384, 413}, "1", 359},
                                    {{435, 351, 480, 413}, "2", 452},
                                    {{532, 351, 574, 413}, "3", 548}};
    drawChoiceRow(cr, "Skill", 390, kSkills, 406, 34);
    const Font small{kFontFamily, false, 12};
    // The captions stand under the first and third markers, whose middles are 359 + 5 = 364 and
    // 548 + 5 = 553. A single fill paints both.
    centredTextPath(cr, "gentle", small, 364, 440);
    centredTextPath(cr, "tough", small, 553, 440);
    setColor(cr, rgb(0xb0c4ea));
    cairo_fill(cr);
    const ChoiceButton kScenes[] = {{{343, 472, 444, 520}, "one", 390},
                                    {{467, 472, 574, 520}, "two", 510}};
    drawChoiceRow(cr, "Scene", 502, kScenes, 515, 22);

    // The way back, bottom right.
    drawPanel(cr, {680, 506, 795, 595});
    constexpr double kArrow[] = {700, 550, 730, 526, 730, 540, 775,
                                 540, 775, 560, 730, 560, 730, 574};
    polygonPath(cr, kArrow, std::size(kArrow) / 2);
    fillLinear(cr, 0, 526, palette::kAccentLight, 0, 574, palette::kAccent);
    cairo_new_path(cr);
    centredTextPath(cr, "BACK", Font{kFontFamily, true, 13}, 737, 590);
    setColor(cr, palette::kCream);
    cairo_fill(cr);
    return out.picture("gfx/options.bmp", canvas);
}

bool makeContinueScreen(Output& out) {
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.cr();
    paintVertical(cr, 600, rgb(0x2a0608), rgb(0x080204));
    paintGlow(cr, 400, 250, 330, rgb(0xff3010, 0.35));
    fillText(cr, "GAME OVER", Font{kFontFamily, true, 90}, {120, 170, 680, 280}, rgb(0xffe0c0),
             rgb(0xe02810), 4);
    const Font line{kFontFamily, true, 28};
    centredTextPath(cr, "Press fire to continue", line, 400, 370);
    setColor(cr, palette::kCream);
    cairo_fill(cr);
    centredTextPath(cr, "Escape or Back to give up", Font{kFontFamily, false, 20}, 400, 410);
    setColor(cr, rgb(0xd0a8a0));
    cairo_fill(cr);
    // A light box, whole on the screen, for the countdown the game prints at (786, 586).
    roundedRect(cr, 777, 578, 21, 21, 5);
    // The radius of 16 reaches past the farthest corner: from (788, 589) to (777, 578) is about
    // 15.6, so the whole box lies within the gradient.
    fillRadial(cr, 788, 589, 16, palette::kCream, rgb(0xffd8b0));
    cairo_new_path(cr);
    return out.picture("gfx/gameover.bmp", canvas);
}

// Fills one ridge from its skyline down to the bottom edge. The two sine weights add up to 1, so
// the skyline keeps within amplitude of baseY, and subtracting lifts it because y grows downward.
// At x = 0 with baseY 470, amplitude 40 and phase 0.3 the sum is about 0.403, so the ridge starts
// near y 454.
void drawHills(cairo_t* cr, double baseY, double amplitude, double phase, Color color) {
    cairo_move_to(cr, 0, 600);
    for (int x = 0; x <= 800; x += 8) {
        const double t = x / 800.0 * 2 * std::numbers::pi;
        cairo_line_to(cr, x,
                      baseY - amplitude * (0.6 * std::sin(t * 1.5 + phase) +
                                           0.4 * std::sin(t * 3.7 + phase * 2)));
    }
    cairo_line_to(cr, 800, 600);
    cairo_close_path(cr);
    setColor(cr, color);
    cairo_fill(cr);
}

struct Hills {
    double baseY, amplitude, phase;
    Color color;
};

// One ending background: a sky, its sun, two ridges of hills, the emblem and the ship.
struct Ending {
    // Names both the picture written and the job that makes it. The entries of kEndings are filled
    // in by position, so a field added or moved here has to be matched there.
    const char* file;
    Color skyTop, skyBottom;
    double sunX, sunY, sunRadius;
    Color sun;
    int stars;
    Hills far, near;
    void (*emblem)(cairo_t*, double, double, double, Color, Color);
    double emblemX, emblemY, emblemScale;
    Color emblemLight, emblemDark;
    double shipX, shipY;
};

// The congratulations text goes at (280, 10) over the eagle and at (20, 10) over the others:
// the emblems keep clear of it.
constexpr Ending kEndings[] = {
    {"gfx/eagle.bmp",
     rgb(0x3c78c8),
     rgb(0xffd0a0),
     160,
     380,
     260,
     rgb(0xfff0c0, 0.9),
     0,
     {470, 40, 0.3, rgb(0x6a7a9a)},
     {520, 30, 1.7, rgb(0x3a4a6a)},
     drawEagle,
     170,
     300,
     1.6,
     rgb(0xc89a5a),
     rgb(0x5a3412),
     560,
     390},
    {"gfx/tiger.bmp",
     rgb(0x401a50),
     rgb(0xff9040),
     620,
     420,
     240,
     rgb(0xffe080, 0.9),
     0,
     {480, 50, 2.1, rgb(0x1f4a20)},
     {540, 30, 0.6, rgb(0x0f2a12)},
     drawTiger,
     600,
     360,
     1.6,
     rgb(0xffb040),
     rgb(0xb04a08),
     260,
     360},
    {"gfx/dragon.bmp",
     rgb(0x0a0610),
     rgb(0x601008),
     560,
     560,
     320,
     rgb(0xff5010, 0.8),
     120,
     {500, 70, 1.1, rgb(0x1a0c0a)},
     {560, 20, 2.4, rgb(0x0c0604)},
     drawDragon,
     580,
     320,
     2.0,
     rgb(0xe0402a),
     rgb(0x3a0a08),
     200,
     340},
};

// Paints from back to front, later layers covering earlier ones, so the ridges hide the lower part
// of the sun's glow. The stars get a height of 300, which keeps their centres in the upper half of
// the picture.
bool makeEnding(Output& out, const Ending& ending) {
    Canvas canvas(800, 600);
    cairo_t* cr = canvas.cr();
    paintVertical(cr, 600, ending.skyTop, ending.skyBottom);
    drawStars(cr, ending.stars, 800, 300, 31);
    paintGlow(cr, ending.sunX, ending.sunY, ending.sunRadius, ending.sun);
    for (const Hills& hills : {ending.far, ending.near})
        drawHills(cr, hills.baseY, hills.amplitude, hills.phase, hills.color);
    ending.emblem(cr, ending.emblemX, ending.emblemY, ending.emblemScale, ending.emblemLight,
                  ending.emblemDark);
    drawHeroShip(cr, ending.shipX, ending.shipY, 1.4);
    return out.picture(ending.file, canvas);
}

bool makeCongratulations(Output& out) {
    Canvas canvas(500, 150);
    cairo_t* cr = canvas.cr();
    const Box title{14, 14, 486, 80};
    fittedTextPath(cr, "CONGRATULATIONS!", Font{kFontFamily, true, 60}, title);
    strokeWith(cr, rgb(0x3a1000, 0.85), 5);
    fillLinear(cr, 0, title.y1, rgb(0xfff8d0), 0, title.y2, palette::kAccent);
    cairo_new_path(cr);
    const Font line{kFontFamily, true, 22};
    const char* lines[] = {"The swarm is broken and the skies are yours.",
                           "Thank you for playing!"};
    for (int i = 0; i < 2; ++i) {
        // The boxes are 22 high and 28 apart: y 92 to 114, then 120 to 142, inside the 150 of the
        // canvas.
        fittedTextPath(cr, lines[i], line, {20, 92 + i * 28.0, 480, 114 + i * 28.0});
        strokeWith(cr, rgb(0x000000, 0.7), 3);
        setColor(cr, palette::kCream);
        cairo_fill(cr);
    }
    return out.picture("gfx/congratext.tga", canvas);
}

// The body is inset by 4 pixels from the box: {334, 362, 460, 480} gives 338 to 456 by 366 to 476.
// The path must be cleared before the text, or the white fill would cover the body too.
void drawButton(cairo_t* cr, const Box& box, const char* text, Color top, Color bottom) {
    roundedRect(cr, box.x1 + 4, box.y1 + 4, box.width() - 8, box.height() - 8, 14);
    fillLinear(cr, 0, box.y1, top, 0, box.y2, bottom);
    strokeWith(cr, palette::kInk, 2);
    cairo_new_path(cr);
    fittedTextPath(cr, text, Font{kFontFamily, true, 22},
                   {box.x1 + 12, box.y1 + 30, box.x2 - 12, box.y2 - 30});
    setColor(cr, rgb(0xffffff));
    cairo_fill(cr);
}

bool makeDriverNotice(Output& out) {
    Canvas canvas(640, 480);
    cairo_t* cr = canvas.cr();
    paintVertical(cr, 480, rgb(0xf4f6fa), rgb(0xd8dee8));
    fillText(cr, "ORU-VEK", Font{kFontFamily, true, 40}, {30, 24, 260, 70}, palette::kAccentLight,
             rgb(0xd8380c), 2);
    const Font heading{kFontFamily, true, 22};
    textPath(cr, "Your graphics run in software", heading, 30, 120);
    setColor(cr, palette::kInk);
    cairo_fill(cr);
    const Font body{kFontFamily, false, 15};
    const char* lines[] = {"OpenGL on this computer is drawn by a software renderer,",
                           "so the game may run slowly.",
                           "Installing the graphics drivers of your video card",
                           "usually gives full speed.",
                           "",
                           "Click \"continue\" or press Return to play anyway,",
                           "or click \"get drivers\" to look for drivers."};
    // The count has to match the array. Baselines go from 160 to 160 + 6 x 24 = 304, above the
    // buttons, whose boxes begin at 362.
    for (int i = 0; i < 7; ++i) {
        textPath(cr, lines[i], body, 30, 160 + i * 24.0);
        setColor(cr, palette::kInkSoft);
        cairo_fill(cr);
    }
    textPath(cr, "Return or fire: continue      Escape or Back: quit", Font{kFontFamily, false, 12},
             30, 466);
    setColor(cr, palette::kInkSoft);
    cairo_fill(cr);
    drawButton(cr, {334, 362, 460, 480}, "continue", rgb(0x7ad060), rgb(0x2a8a30));
    drawButton(cr, {504, 362, 639, 480}, "get drivers", palette::kAccentLight, palette::kAccent);
    return out.picture("page1.jpg", canvas);
}

} // namespace

void addScreenJobs(Jobs& jobs) {
    jobs.push_back({"difficulty screens", 3, makeDifficultyScreens});
    jobs.push_back({"options screen", 2, makeOptionsScreen});
    jobs.push_back({"continue screen", 2, makeContinueScreen});
    // The lambda keeps a reference to the array element, which stays valid after this function
    // returns because kEndings has static storage. Looping by value would leave the job with a
    // dead local.
    for (const Ending& ending : kEndings)
        jobs.push_back(
            {ending.file, 2, [&ending](Output& out) { return makeEnding(out, ending); }});
    jobs.push_back({"congratulations", 1, makeCongratulations});
    jobs.push_back({"driver notice", 2, makeDriverNotice});
}
